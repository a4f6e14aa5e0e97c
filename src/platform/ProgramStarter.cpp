#include "platform/ProgramStarter.h"

#include <QProcess>

namespace {
ProgramStarter* g_installed = nullptr;
}

ProgramStarter& ProgramStarter::current()
{
    static QtProgramStarter real;
    return g_installed ? *g_installed : real;
}

void ProgramStarter::install(ProgramStarter* starter)
{
    g_installed = starter;
}

bool QtProgramStarter::startDetached(const QString& path)
{
    // The whole text is the program: no shell and no splitting into arguments.
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, {});
}
