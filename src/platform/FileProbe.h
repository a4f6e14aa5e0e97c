#pragma once

#include <QString>

// Tells whether a file exists, behind a seam so that tests decide.
class FileProbe
{
public:
    virtual ~FileProbe() = default;
    // True when `path` names an existing file (a folder does not count).
    virtual bool exists(const QString& path) = 0;

    static FileProbe& current();
    static void install(FileProbe* probe);
};

class QtFileProbe : public FileProbe
{
public:
    bool exists(const QString& path) override;
};
