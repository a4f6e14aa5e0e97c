/*
 * Builds a template database once per test program in a static temporary directory, then copies it
 * to each requested path.
 */
#include "support/TestDatabase.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

void createTestDatabase(const QString& path)
{
    static QTemporaryDir templateDir;
    static const QString templateFile = [] {
        const QString file = templateDir.filePath(QStringLiteral("template.db"));
        Schema::createDatabase(file, {QStringLiteral("admin"), QStringLiteral("Secret-1")}, false);
        return file;
    }();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The old file is removed first because QFile::copy does not overwrite. Afterwards the copy is
    // given owner read and write permission.
    QFile::remove(path);
    if (!QFile::copy(templateFile, path))
        qFatal("cannot copy the test database to %s", qPrintable(path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}
