#pragma once

#include "data/Recordset.h"
#include "desk/DeskWindow.h"

#include <memory>

namespace Ui {
class LoginWindow;
}

// The login window: an account name and password checked against user_table.
class LoginWindow : public DeskWindow
{
    Q_OBJECT

public:
    LoginWindow();
    ~LoginWindow() override;

    void load() override;
    QString nameText() const;
    void CheckLogin();
    // "注销" and the close button end the program at once, and so does a
    // close from the window system: the main window is loaded but hidden, and
    // nothing would be left on screen to work with or to end it.
    void closeWindow() override;

private:
    std::unique_ptr<Ui::LoginWindow> ui;
    RecordsetPtr m_recordset;
};
