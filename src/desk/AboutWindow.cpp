/*
 * Shows the about window and starts the system information program from it. The program's location
 * comes from the registry in one of two ways: a value holding its full path, or a folder value to
 * which the program's file name is appended. In the second case the resulting path must exist as a
 * file. Any failure or exception ends in one message.
 */
#include "desk/AboutWindow.h"

#include "platform/Dialogs.h"
#include "platform/FileProbe.h"
#include "platform/ProgramStarter.h"
#include "platform/Registry.h"
#include "ui_AboutWindow.h"

#include <QCoreApplication>

namespace {
const QString kMsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kMsinfoPathValue = QStringLiteral("PATH");
const QString kSharedToolsKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kMsinfoFolderValue = QStringLiteral("MSINFO");
const QString kMsinfoProgram = QStringLiteral("\\MSINFO32.EXE");

// Finds and starts the program; false when there is none or it will not start.
bool startSystemInformation()
{
    QString sysInfoPath;
    // A full path found here is started as it is, without the existence check that the folder
    // route makes.
    if (GetKeyValue(Registry::LocalMachine, kMsinfoKey, kMsinfoPathValue, sysInfoPath))
        return ProgramStarter::current().startDetached(sysInfoPath);
    if (GetKeyValue(Registry::LocalMachine, kSharedToolsKey, kMsinfoFolderValue, sysInfoPath)) {
        const QString program = sysInfoPath + kMsinfoProgram;
        return FileProbe::current().exists(program) && ProgramStarter::current().startDetached(program);
    }
    return false;
}
} // namespace

AboutWindow::AboutWindow()
    : ui(std::make_unique<Ui::AboutWindow>())
{
    ui->setupUi(this);
    makeBorderless();
    // The form's own size becomes fixed, so the borderless window cannot be resized.
    setFixedSize(size());
    move(232, 230);
    // The system's own window background colour.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(ui->cmdOK, &xpcmdbutton::Click, this, &DeskWindow::unload);
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &DeskWindow::unload);
    connect(ui->cmdSysInfo, &xpcmdbutton::Click, this, &AboutWindow::StartSysInfo);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::load()
{
    ui->cmdOK->setCaption(QStringLiteral("确定"));
    ui->cmdSysInfo->setCaption(QStringLiteral("系统信息"));
}

void AboutWindow::StartSysInfo()
{
    // Any failure on the way, thrown ones too, ends in the one message.
    try {
        if (startSystemInformation())
            return;
    } catch (...) {
    }
    // Reached on every failure: no registry entry, a missing file, a start that fails or an
    // exception.
    Dialogs::current().ask(this, QStringLiteral("此时系统信息不可用"), QCoreApplication::applicationName(),
                           Dialogs::Buttons::Ok, Dialogs::Icon::None);
}
