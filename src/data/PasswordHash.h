#pragma once

#include <QString>

// Account passwords are kept only as Argon2id hashes. Blanks around a
// password never count, so both sides trim before hashing or comparing.
namespace PasswordHash {

QString hash(const QString& password);
bool verify(const QString& password, const QString& stored);

} // namespace PasswordHash
