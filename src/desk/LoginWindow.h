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

private:
    std::unique_ptr<Ui::LoginWindow> ui;
    RecordsetPtr m_recordset;
};
