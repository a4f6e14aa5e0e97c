/*
 * Answers the file-exists seam with QFileInfo; an empty path or a folder gives false.
 */
#include "platform/FileProbe.h"

#include <QFileInfo>

template <>
FileProbe& Seam<FileProbe>::real()
{
    static QtFileProbe real;
    return real;
}

bool QtFileProbe::exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}
