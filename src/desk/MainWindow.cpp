#include "desk/MainWindow.h"

#include "data/Database.h"
#include "data/RecordsetModel.h"
#include "desk/AboutWindow.h"
#include "desk/AccountWindow.h"
#include "desk/BookRecordWindow.h"
#include "desk/Forms.h"
#include "desk/HelpWindow.h"
#include "desk/LendingWindow.h"
#include "desk/LoginWindow.h"
#include "desk/ReturnsWindow.h"
#include "desk/StaffRecordWindow.h"
#include "ui_MainWindow.h"

#include <QHeaderView>
#include <QTimer>

MainWindow::MainWindow()
    : ui(std::make_unique<Ui::MainWindow>())
    , m_model(new RecordsetModel(this))
    , Timer1(new QTimer(this))
{
    ui->setupUi(this);
    makeBorderless();
    setFixedSize(size());

    QFont barFont(QStringLiteral("宋体"));
    barFont.setPointSizeF(7.5);
    for (int n = 1; n <= 14; ++n) {
        if (auto* button = findChild<xpcmdbutton*>(QStringLiteral("xpcmdbutton%1").arg(n)))
            button->setFont(barFont);
    }

    ui->TabStrip1->addTab(QStringLiteral("图书信息浏览"));
    ui->TabStrip1->addTab(QStringLiteral("员工信息浏览"));
    ui->TabStrip1->addTab(QStringLiteral("图书借阅情况浏览"));

    ui->DataGrid1->setModel(m_model);
    ui->DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->DataGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->DataGrid1->verticalHeader()->setDefaultSectionSize(ui->DataGrid1->fontMetrics().height() + 6);
    ui->DataGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffc0; }"));

    connect(ui->xpcmdbutton14, &xpcmdbutton::Click, this, &MainWindow::logOut);
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &DeskWindow::unload);
    connect(ui->xptopbuttons2, &xptopbuttons::Click, this, &DeskWindow::minimise);
}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    ui->Option1->setText(QStringLiteral("书号"));
    ui->Option2->setText(QStringLiteral("书名"));
    ui->Option3->setText(QStringLiteral("出版社"));
    ui->Option4->setText(QStringLiteral("作者"));
    LoginWindow& login = Forms::get<LoginWindow>();
    ui->Label2->setText(login.nameText());
    Timer1->setInterval(1000);
    Timer1->start();
    Database::CurrentTable = QStringLiteral("book");
    Database::OpenTable(QStringLiteral("book"));
    bindGrid(Database::CurrentRecordset);
    ui->TabStrip1->setTabText(0, QStringLiteral("图书信息浏览"));
    ui->TabStrip1->setTabText(1, QStringLiteral("员工信息浏览"));
    ui->TabStrip1->setTabText(2, QStringLiteral("图书借阅情况浏览"));
    ui->Text1->clear();
    login.showInFront();
}

xpcmdbutton* MainWindow::gatedButton(int number) const
{
    return findChild<xpcmdbutton*>(QStringLiteral("xpcmdbutton%1").arg(number));
}

void MainWindow::setWelcome(const QString& name)
{
    ui->Label2->setText(name);
}

void MainWindow::bindGrid(const RecordsetPtr& recordset)
{
    m_recordset = recordset;
    m_model->setRecordset(recordset);
}

void MainWindow::logOut()
{
    Forms::KeepRunning stay;
    unload();
    Forms::unloadIfLoaded<LendingWindow>();
    Forms::unloadIfLoaded<ReturnsWindow>();
    Forms::unloadIfLoaded<BookRecordWindow>();
    Forms::unloadIfLoaded<StaffRecordWindow>();
    Forms::unloadIfLoaded<AccountWindow>();
    Forms::unloadIfLoaded<HelpWindow>();
    Forms::unloadIfLoaded<AboutWindow>();
    Forms::show<LoginWindow>();
}
