#include "desk/MainWindow.h"

#include "data/Blanks.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "desk/AboutWindow.h"
#include "desk/AccountWindow.h"
#include "desk/BookRecordWindow.h"
#include "desk/Forms.h"
#include "desk/HelpWindow.h"
#include "desk/LendingWindow.h"
#include "desk/LoginWindow.h"
#include "desk/MessageWindow.h"
#include "desk/RowNavigation.h"
#include "desk/ReturnsWindow.h"
#include "desk/StaffRecordWindow.h"
#include "ui_MainWindow.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kSearchCaption = QStringLiteral("查  询");
const QString kConfirmCaption = QStringLiteral("确  定");

// One tab of the strip: the table it shows, the captions it gives the first
// two options, and the field each option chooses on it (the publisher and
// author options choose a field on the book tab only). The fields a tab
// offers are also the fields a search of its table accepts.
struct BrowseTab
{
    QString caption;
    QString table;
    QString option1Caption;
    QString option2Caption;
    QStringList fields; // by option, first to fourth
    bool refusedToViewers;
};

const QList<BrowseTab>& browseTabs()
{
    static const QList<BrowseTab> tabs = {
        {QStringLiteral("图书信息浏览"), QStringLiteral("book"), QStringLiteral("书号"), QStringLiteral("书名"),
         {QStringLiteral("[图书编码]"), QStringLiteral("[图书名称]"), QStringLiteral("[出版社]"), QStringLiteral("[作者]")},
         false},
        {QStringLiteral("员工信息浏览"), QStringLiteral("worker"), QStringLiteral("工号"), QStringLiteral("姓名"),
         {QStringLiteral("[工号]"), QStringLiteral("[姓名]")},
         true},
        {QStringLiteral("图书借阅情况浏览"), QStringLiteral("record"), QStringLiteral("书号"), QStringLiteral("工号"),
         {QStringLiteral("[图书编码]"), QStringLiteral("[工号]")},
         false},
    };
    return tabs;
}

const BrowseTab* tabWithCaption(const QString& caption)
{
    for (const BrowseTab& tab : browseTabs()) {
        if (tab.caption == caption)
            return &tab;
    }
    return nullptr;
}

// The fields a search of the table accepts; none for reader or any other name.
QStringList searchableFields(const QString& table)
{
    for (const BrowseTab& tab : browseTabs()) {
        if (tab.table == table)
            return tab.fields;
    }
    return {};
}

// A time format without its time zone: the "t" field, with any bracket
// around it and the blanks before it.
QString withoutTimeZone(const QString& format)
{
    static const QRegularExpression zone(QStringLiteral(R"(\s*[(\[]?\bt+\b[)\]]?)"));
    return QString(format).remove(zone).trimmed();
}

// The locale's default form of a date with a time of day: the short date and
// the full time, so the seconds show as the clock ticks each second; the time
// zone only takes room.
QString clockFormat(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat) + u' ' + withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
}

// SearchField: the program's, so that it outlives each loading of the window.
QString g_searchField;

} // namespace

MainWindow::MainWindow()
    : ui(std::make_unique<Ui::MainWindow>())
    , Timer1(new QTimer(this))
    , m_stripOptions(new QButtonGroup(this))
    , m_panelOptions(new QButtonGroup(this))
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

    for (const BrowseTab& tab : browseTabs())
        ui->TabStrip1->addTab(tab.caption);
    // The captions must show whole: widen the strip to its tabs where the
    // installed font needs more room than the layout gives.
    ui->TabStrip1->setElideMode(Qt::ElideNone);
    ui->TabStrip1->resize(qMax(ui->TabStrip1->width(), ui->TabStrip1->sizeHint().width()), ui->TabStrip1->height());
    ui->DataGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffc0; }"));
    // The engine refuses a pattern over 50,000 bytes; a search box of at most
    // 16,000 characters (3 bytes each at most in UTF-8, 4 only for a pair
    // that counts as two) keeps every pattern within that.
    ui->Text1->setMaxLength(kSearchTextLimit);

    // Two exclusive pairs: the options in the strip and the two on the panel,
    // so that one of each pair can be selected at once.
    m_stripOptions->addButton(ui->Option1, 1);
    m_stripOptions->addButton(ui->Option2, 2);
    m_panelOptions->addButton(ui->Option3, 3);
    m_panelOptions->addButton(ui->Option4, 4);
    connect(m_stripOptions, &QButtonGroup::idClicked, this, &MainWindow::optionClick);
    connect(m_panelOptions, &QButtonGroup::idClicked, this, &MainWindow::optionClick);
    connect(ui->Command4, &xpcmdbutton::Click, this, &MainWindow::searchClick);

    // A click selects the tab before the window looks at it; a click on the
    // tab already selected selects nothing new but is a click all the same.
    connect(ui->TabStrip1, &QTabBar::currentChanged, this, &MainWindow::tabClick);
    ui->TabStrip1->installEventFilter(this);
    connect(ui->TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == ui->TabStrip1->currentIndex())
            tabClick();
    });

    connect(ui->Command1, &xpcmdbutton::Click, this, &MainWindow::previousRow);
    connect(ui->Command2, &xpcmdbutton::Click, this, &MainWindow::nextRow);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::showClock);

    connect(ui->xpcmdbutton1, &xpcmdbutton::Click, this, [] { Forms::show<LendingWindow>(); });
    connect(ui->xpcmdbutton2, &xpcmdbutton::Click, this, [] { Forms::show<ReturnsWindow>(); });
    connect(ui->xpcmdbutton3, &xpcmdbutton::Click, this, [] { Forms::show<BookRecordWindow>(); });
    connect(ui->xpcmdbutton4, &xpcmdbutton::Click, this, [] { Forms::show<StaffRecordWindow>(); });
    connect(ui->xpcmdbutton8, &xpcmdbutton::Click, this, [] { Forms::show<AccountWindow>(); });
    connect(ui->xpcmdbutton12, &xpcmdbutton::Click, this, [] { Forms::show<HelpWindow>(); });
    connect(ui->xpcmdbutton13, &xpcmdbutton::Click, this, [] { Forms::show<AboutWindow>(); });

    connect(ui->xpcmdbutton5, &xpcmdbutton::Click, this, [this] { loadTable(QStringLiteral("book")); });
    connect(ui->xpcmdbutton6, &xpcmdbutton::Click, this, [this] { loadTable(QStringLiteral("record")); });
    connect(ui->xpcmdbutton7, &xpcmdbutton::Click, this, [this] { loadTable(QStringLiteral("worker")); });
    connect(ui->xpcmdbutton15, &xpcmdbutton::Click, this, [this] { loadTable(QStringLiteral("reader")); });

    connect(ui->xpcmdbutton14, &xpcmdbutton::Click, this, &MainWindow::logOut);
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &DeskWindow::unload);
    connect(ui->xptopbuttons2, &xptopbuttons::Click, this, &DeskWindow::minimise);
}

MainWindow::~MainWindow() = default;

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every tab click reloads a whole table, and a tab click is one press of
    // the left button. The strip would take more: the wheel switches tabs, a
    // press of any button counts as a click, and the second press of a
    // double-click arrives again as a press.
    if (watched == ui->TabStrip1) {
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonPress:
            return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
        default:
            break;
        }
    }
    return DeskWindow::eventFilter(watched, event);
}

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
    for (int i = 0; i < browseTabs().size(); ++i)
        ui->TabStrip1->setTabText(i, browseTabs().at(i).caption);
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
    ui->DataGrid1->setRecordset(recordset);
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

// A table command: the grid, its recordset and CurrentTable change, nothing else.
void MainWindow::loadTable(const QString& table)
{
    Database::OpenTable(table);
    Database::CurrentTable = table;
    bindGrid(Database::CurrentRecordset);
}

QString MainWindow::selectedTabCaption() const
{
    return ui->TabStrip1->tabText(ui->TabStrip1->currentIndex());
}

void MainWindow::tabClick()
{
    Database::OpenConnection();
    const BrowseTab* tab = tabWithCaption(selectedTabCaption());
    if (!tab)
        return;
    if (tab->refusedToViewers && Database::UserRights == 1) {
        ShowMessage(MessageIcon::error, QStringLiteral("对不起，您没有查阅的权限！"));
        return;
    }
    Database::OpenTable(tab->table);
    Database::CurrentTable = tab->table;
    ui->Option1->setText(tab->option1Caption);
    ui->Option2->setText(tab->option2Caption);
    bindGrid(Database::CurrentRecordset);
}

// The navigation buttons are disabled while the window has no recordset; the
// test for none only guards against acting on nothing.
void MainWindow::previousRow()
{
    if (m_recordset)
        stepBack(*m_recordset, QStringLiteral("已经到达第一条记录了！"));
}

void MainWindow::nextRow()
{
    if (m_recordset)
        stepOn(*m_recordset, QStringLiteral("已经到达最后一条记录了！"));
}

void MainWindow::showClock()
{
    // The default locale is the system's: the program never sets another.
    const QLocale locale;
    ui->Label3->setText(locale.toString(QDateTime::currentDateTime(), clockFormat(locale)));
}

QString MainWindow::searchField()
{
    return g_searchField;
}

void MainWindow::resetSearchField()
{
    g_searchField.clear();
}

void MainWindow::optionClick(int option)
{
    const BrowseTab* tab = tabWithCaption(selectedTabCaption());
    if (tab && option <= tab->fields.size())
        g_searchField = tab->fields.at(option - 1);
}

void MainWindow::searchClick()
{
    if (ui->Command4->Caption() == kSearchCaption) {
        ui->Command4->setCaption(kConfirmCaption);
        return;
    }
    const bool optionChosen = m_stripOptions->checkedButton() || m_panelOptions->checkedButton();
    if (!optionChosen || !searchableFields(Database::CurrentTable).contains(g_searchField)) {
        ShowMessage(MessageIcon::notice, QStringLiteral("请选择查询项!"));
        return;
    }
    if (ui->Text1->text().isEmpty()) {
        ShowMessage(MessageIcon::notice, QStringLiteral("请输入查询内容！"));
        ui->Text1->setFocus();
        return;
    }
    m_searchText = trimBlanks(ui->Text1->text());
    if (open_seach(Database::CurrentTable, g_searchField, m_searchText) != 0) {
        setNavigationEnabled(true);
        bindGrid(Database::CurrentRecordset);
        ui->Text1->clear();
        clearStripOptions();
    } else {
        ShowMessage(MessageIcon::error, QStringLiteral("对不起，没有你要的记录!"));
        clearStripOptions();
        ui->Text1->clear();
        Database::CurrentRecordset->close();
        Database::CurrentRecordset.reset();
        bindGrid(nullptr);
        setNavigationEnabled(false);
    }
    ui->Command4->setCaption(kSearchCaption);
}

qint16 MainWindow::open_seach(const QString& table_name, const QString& sfield, const QString& seachtext)
{
    // The names become part of the SQL text, so only the desk's own table and
    // field names get that far; what the user typed is only ever a parameter.
    if (!searchableFields(table_name).contains(sfield))
        throw DbError(QStringLiteral("表 %1 不能按 %2 查询").arg(table_name, sfield));

    Database::OpenConnection();
    Database::CurrentRecordset = std::make_shared<Recordset>();
    const QString select = QStringLiteral("select * from ") + table_name + QStringLiteral(" where ") + sfield;
    if (ui->Option3->isChecked()) {
        Database::CurrentRecordset->open(select + QStringLiteral(" = ?"), Database::DbConnection, {seachtext});
    } else {
        // The text as typed: blanks at its ends stay, and a typed % or _ keeps
        // its pattern meaning.
        const QString pattern = QLatin1Char('%') + ui->Text1->text() + QLatin1Char('%');
        Database::CurrentRecordset->open(select + QStringLiteral(" like ?"), Database::DbConnection, {pattern});
    }
    return Database::CurrentRecordset->recordCount() > 0 ? 1 : 0;
}

void MainWindow::clearStripOptions()
{
    // A selected option of an exclusive pair cannot be cleared while the pair is exclusive.
    m_stripOptions->setExclusive(false);
    ui->Option1->setChecked(false);
    ui->Option2->setChecked(false);
    m_stripOptions->setExclusive(true);
}

void MainWindow::setNavigationEnabled(bool enabled)
{
    ui->Command1->setEnabled(enabled);
    ui->Command2->setEnabled(enabled);
}
