#pragma once

#include "platform/Seam.h"

#include <QString>

// Tells whether a file exists, behind a seam so that tests decide.
class FileProbe : public Seam<FileProbe>
{
public:
    virtual ~FileProbe() = default;
    // True when `path` names an existing file (a folder does not count).
    virtual bool exists(const QString& path) = 0;
};

template <>
FileProbe& Seam<FileProbe>::real();

class QtFileProbe : public FileProbe
{
public:
    bool exists(const QString& path) override;
};
