#include "platform/ProgramStarter.h"

#include <QProcess>

template <>
ProgramStarter& Seam<ProgramStarter>::real()
{
    static QtProgramStarter real;
    return real;
}

bool QtProgramStarter::startDetached(const QString& path)
{
    // The whole text is the program: no shell and no splitting into arguments.
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, {});
}
