// A process that ends while the program-wide recordset still holds a large
// table, as the desk does after a session with a big catalogue: it fills a
// fresh database in the given folder, loads the books twice (the first load's
// memory goes back for reuse) and returns from main with the second load
// still held. Its exit status tells whether the end was orderly.

#include "data/Connection.h"
#include "data/Database.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: held_at_exit FOLDER BOOKS\n");
        return 2;
    }
    Database::setApplicationFolder(QString::fromLocal8Bit(argv[1]));
    createTestDatabase(Database::databasePath());
    {
        auto db = Connection::open(Database::databasePath());
        db->beginTrans();
        const int books = QString::fromLocal8Bit(argv[2]).toInt();
        for (int i = 0; i < books; ++i) {
            db->execute(QStringLiteral("INSERT INTO book VALUES (?, ?, '作者', '出版社', '2026-01-01')"),
                        {QStringLiteral("B%1").arg(i), QStringLiteral("一本相当长的图书名称，第 %1 册").arg(i)});
        }
        db->commitTrans();
    }
    Database::OpenTable(QStringLiteral("book"));
    Database::OpenTable(QStringLiteral("book"));
    return Database::CurrentRecordset->recordCount() > 0 ? 0 : 3;
}
