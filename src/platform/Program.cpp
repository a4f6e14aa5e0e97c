#include "platform/Program.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>

namespace {
Program* g_installed = nullptr;
}

Program& Program::current()
{
    static QtProgram real;
    return g_installed ? *g_installed : real;
}

void Program::install(Program* program)
{
    g_installed = program;
}

void Program::fail(const QString& description)
{
    Dialogs::current().ask(nullptr, description, QCoreApplication::applicationName(), Dialogs::Buttons::Ok,
                           Dialogs::Icon::Critical);
    current().quit(1);
}

void QtProgram::quit(int status)
{
    QCoreApplication::exit(status);
}
