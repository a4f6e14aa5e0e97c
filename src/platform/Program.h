#pragma once

#include <QString>

// How the program ends, behind a seam: the real one leaves the event loop,
// a test's records the request.
class Program
{
public:
    virtual ~Program() = default;
    virtual void quit(int status) = 0;

    static Program& current();
    static void install(Program* program);

    // The one handler for unexpected failures: the description in a message
    // box, then the program ends with a non-zero status.
    static void fail(const QString& description);
};

class QtProgram : public Program
{
public:
    void quit(int status) override;
};
