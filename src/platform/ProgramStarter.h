#pragma once

#include "platform/Seam.h"

#include <QString>

// Starts another program and leaves it running on its own, behind a seam so
// that tests see what would have been started.
class ProgramStarter : public Seam<ProgramStarter>
{
public:
    virtual ~ProgramStarter() = default;
    // Starts the program at `path`, without arguments and without waiting for
    // it; false when it cannot be started.
    virtual bool startDetached(const QString& path) = 0;
};

template <>
ProgramStarter& Seam<ProgramStarter>::real();

class QtProgramStarter : public ProgramStarter
{
public:
    bool startDetached(const QString& path) override;
};
