#pragma once

#include "data/Recordset.h"
#include "desk/DeskWindow.h"

#include <memory>

namespace Ui {
class MainWindow;
}
class QButtonGroup;
class QTimer;
class xpcmdbutton;

// The window a desk user works in: a grid over one table, tabs and table
// commands to switch it, row navigation, the command bar and the search bar.
class MainWindow : public DeskWindow
{
    Q_OBJECT

public:
    static constexpr int kSearchTextLimit = 16000;

    MainWindow();
    ~MainWindow() override;

    void load() override;

    xpcmdbutton* gatedButton(int number) const;
    void setWelcome(const QString& name);

    // The grid shows this recordset (or nothing), which becomes the window's.
    void bindGrid(const RecordsetPtr& recordset);
    RecordsetPtr windowRecordset() const { return m_recordset; }

    void logOut();

    // Opens the rows of the table whose field matches the search box into a
    // fresh CurrentRecordset: equal to the trimmed text while "出版社" is
    // selected, otherwise by pattern around the text as typed. 1 when it
    // found rows, 0 when none.
    qint16 open_seach(const QString& table_name, const QString& sfield, const QString& seachtext);

    // The field the options last chose, e.g. "[图书名称]"; empty until then.
    // It belongs to the program, not to one loading of the window: a log-out
    // and a new login keep it.
    static QString searchField();
    // Back to no field chosen, as when the program starts.
    static void resetSearchField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTable(const QString& table);
    void tabClick();
    QString selectedTabCaption() const;
    void previousRow();
    void nextRow();
    void showClock();
    void optionClick(int option);
    void searchClick();
    void clearStripOptions();
    void setNavigationEnabled(bool enabled);

    std::unique_ptr<Ui::MainWindow> ui;
    QTimer* Timer1;
    QButtonGroup* m_stripOptions;
    QButtonGroup* m_panelOptions;
    RecordsetPtr m_recordset;
    QString m_searchText; // SearchText
};
