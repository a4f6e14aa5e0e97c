#include "platform/FileProbe.h"

#include <QFileInfo>

namespace {
FileProbe* g_installed = nullptr;
}

FileProbe& FileProbe::current()
{
    static QtFileProbe real;
    return g_installed ? *g_installed : real;
}

void FileProbe::install(FileProbe* probe)
{
    g_installed = probe;
}

bool QtFileProbe::exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}
