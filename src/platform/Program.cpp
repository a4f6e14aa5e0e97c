/*
 * Reports an unexpected failure in a critical box titled with the application name, then asks the
 * Program seam to quit with status 1.
 */
#include "platform/Program.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>

template <>
Program& Seam<Program>::real()
{
    static QtProgram real;
    return real;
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
