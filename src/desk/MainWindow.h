#pragma once

#include "data/Recordset.h"
#include "desk/DeskWindow.h"

#include <memory>

namespace Ui {
class MainWindow;
}
class RecordsetModel;
class QTimer;
class xpcmdbutton;

// The window a desk user works in: a grid over one table, tabs and table
// commands to switch it, row navigation, the command bar and the search bar.
class MainWindow : public DeskWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    void load() override;

    xpcmdbutton* gatedButton(int number) const;
    void setWelcome(const QString& name);

    // The grid shows this recordset (or nothing), which becomes the window's.
    void bindGrid(const RecordsetPtr& recordset);
    RecordsetPtr windowRecordset() const { return m_recordset; }

    void logOut();

private:
    std::unique_ptr<Ui::MainWindow> ui;
    RecordsetModel* m_model;
    QTimer* Timer1;
    RecordsetPtr m_recordset;
};
