/*
 * Enables the main window's eight gated buttons according to a rights level, then hands over from
 * the login window to the main window, which shows the login name as its welcome.
 */
#include "desk/RightsGate.h"

#include "controls/xpcmdbutton.h"

#include "desk/Forms.h"
#include "desk/LoginWindow.h"
#include "desk/MainWindow.h"

namespace {

// Rows: levels 1 to 4; columns: xpcmdbutton1 to xpcmdbutton8
// (借书, 还书, 图书录入, 职工录入, 图书查询, 借阅查询, 职工查询, 账号设置).
constexpr bool kGate[4][8] = {
    {false, false, false, false, true, true, false, false},
    {true, false, false, false, true, true, true, false},
    {false, true, false, false, true, true, true, false},
    {true, true, true, true, true, true, true, true},
};

} // namespace

bool gateAllows(qint16 level, int button)
{
    // A level or button outside the table answers false instead of indexing past kGate.
    if (level < 1 || level > 4 || button < 1 || button > 8)
        return false;
    // Both numbers count from 1: level 2, button 1 reads kGate[1][0], which is true.
    return kGate[level - 1][button - 1];
}

void ApplyRights(qint16 level)
{
    if (level < 1 || level > 4)
        return;
    MainWindow& main = Forms::get<MainWindow>();
    for (int button = 1; button <= 8; ++button)
        main.gatedButton(button)->setEnabled(gateAllows(level, button));
    main.setWelcome(Forms::get<LoginWindow>().nameText());
    main.showInFront();
    Forms::unloadIfLoaded<LoginWindow>();
}
