#pragma once

// What every platform seam shares: the implementation in use is the real one
// unless a test installed another. Each seam names its real implementation by
// defining real() in its own source file.
template <class Interface>
class Seam
{
public:
    static Interface& current() { return s_installed ? *s_installed : real(); }
    // A null pointer puts the real implementation back.
    static void install(Interface* replacement) { s_installed = replacement; }

private:
    static Interface& real();
    static inline Interface* s_installed = nullptr;
};
