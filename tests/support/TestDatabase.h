#pragma once

#include <QString>

// Writes a fresh desk database (the setup tool's schema, with the account
// admin / Secret-1 at level 4) to path. The file is created once per test
// program and copied, so that tests do not pay for a password hash each.
void createTestDatabase(const QString& path);
