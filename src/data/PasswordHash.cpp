/*
 * Hashes and checks account passwords as libsodium password-hash strings. Edge spaces are trimmed
 * from the password first, and from the stored string too.
 */
#include "data/PasswordHash.h"

#include "data/Blanks.h"
#include "data/DbError.h"

#include <sodium.h>

namespace PasswordHash {

namespace {
void initialise()
{
    // The static makes sodium_init() run once, and its kept result decides every later call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DbError(QStringLiteral("无法初始化密码库"));
}
} // namespace

QString hash(const QString& password)
{
    initialise();
    const QByteArray clear = trimBlanks(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.constData(), quint64(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw DbError(QStringLiteral("内存不足，无法计算密码散列"));
    // The hash string is plain ASCII, so Latin-1 carries it unchanged.
    return QString::fromLatin1(out);
}

bool verify(const QString& password, const QString& stored)
{
    initialise();
    const QByteArray clear = trimBlanks(password).toUtf8();
    const QByteArray expected = trimBlanks(stored).toLatin1();
    // A stored value that is not an Argon2 hash string, such as an empty or plain-text one, never
    // matches.
    if (!expected.startsWith("$argon2"))
        return false;
    return crypto_pwhash_str_verify(expected.constData(), clear.constData(), quint64(clear.size())) == 0;
}

} // namespace PasswordHash
