#pragma once

#include "platform/Seam.h"

#include <QString>

// How the program ends, behind a seam: the real one leaves the event loop,
// a test's records the request.
class Program : public Seam<Program>
{
public:
    virtual ~Program() = default;
    virtual void quit(int status) = 0;

    // The one handler for unexpected failures: the description in a message
    // box, then the program ends with a non-zero status.
    static void fail(const QString& description);
};

template <>
Program& Seam<Program>::real();

class QtProgram : public Program
{
public:
    void quit(int status) override;
};
