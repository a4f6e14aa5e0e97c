/*
 * Builds a new database file for the desk. tableStatements lists the STRICT tables and their
 * indexes. createDatabase checks the first account and creates the file under a temporary name. It
 * then runs every statement and stores the administrator and, on request, sample rows, all in one
 * transaction, before renaming the file into place. Any failure before the rename removes the
 * temporary file, so the target path never holds a half-built database.
 */
#include "data/Schema.h"

#include "data/Blanks.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Keys.h"
#include "data/PasswordHash.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace Schema {

QStringList tableStatements()
{
    // Text columns compare with NOCASE, which in SQLite folds only ASCII letters, so tp001 and
    // TP001 match; the borrow time and the password hash compare exactly.
    return {
        QStringLiteral("CREATE TABLE book ("
                       "图书编码 TEXT COLLATE NOCASE, 图书名称 TEXT COLLATE NOCASE, 作者 TEXT COLLATE NOCASE, "
                       "出版社 TEXT COLLATE NOCASE, 入库时间 TEXT COLLATE NOCASE) STRICT"),
        QStringLiteral("CREATE TABLE worker ("
                       "工号 TEXT COLLATE NOCASE, 姓名 TEXT COLLATE NOCASE, 性别 TEXT COLLATE NOCASE, "
                       "电话 TEXT COLLATE NOCASE, 住址 TEXT COLLATE NOCASE) STRICT"),
        QStringLiteral("CREATE TABLE record ("
                       "工号 TEXT COLLATE NOCASE, 图书编码 TEXT COLLATE NOCASE, 借阅时间 TEXT) STRICT"),
        QStringLiteral("CREATE TABLE user_table ("
                       "登录名 TEXT COLLATE NOCASE, 密码 TEXT, 权限 INTEGER) STRICT"),
        QStringLiteral("CREATE TABLE reader ("
                       "读者编号 TEXT COLLATE NOCASE, 姓名 TEXT COLLATE NOCASE, 部门 TEXT COLLATE NOCASE, "
                       "电话 TEXT COLLATE NOCASE) STRICT"),
        QStringLiteral("CREATE INDEX book_code ON book(图书编码)"),
        // Let the record windows' key rule find a key at once.
        Keys::indexStatement(QStringLiteral("book_code_trimmed"), QStringLiteral("book"), QStringLiteral("图书编码")),
        QStringLiteral("CREATE INDEX book_publisher ON book(出版社)"),
        QStringLiteral("CREATE INDEX worker_number ON worker(工号)"),
        Keys::indexStatement(QStringLiteral("worker_number_trimmed"), QStringLiteral("worker"), QStringLiteral("工号")),
        QStringLiteral("CREATE INDEX record_book ON record(图书编码)"),
        QStringLiteral("CREATE INDEX record_worker ON record(工号)"),
        QStringLiteral("CREATE INDEX user_name ON user_table(登录名)"),
    };
}

namespace {

void addSamples(Connection& db)
{
    // Every sample book gets today's date, written as yyyy-MM-dd, for its entry time.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QList<QStringList> books = {
        {QStringLiteral("TP001"), QStringLiteral("数据库系统概论"), QStringLiteral("王珊"), QStringLiteral("高等教育出版社"), today},
        {QStringLiteral("TP002"), QStringLiteral("C++程序设计"), QStringLiteral("谭浩强"), QStringLiteral("清华大学出版社"), today},
        {QStringLiteral("TP003"), QStringLiteral("数据结构"), QStringLiteral("严蔚敏"), QStringLiteral("清华大学出版社"), today},
        {QStringLiteral("TP004"), QStringLiteral("计算机网络"), QStringLiteral("谢希仁"), QStringLiteral("电子工业出版社"), today},
        {QStringLiteral("I001"), QStringLiteral("红楼梦"), QStringLiteral("曹雪芹"), QStringLiteral("人民文学出版社"), today},
        {QStringLiteral("I002"), QStringLiteral("围城"), QStringLiteral("钱钟书"), QStringLiteral("人民文学出版社"), today},
    };
    // Each row is bound through placeholders, one per column, in table order.
    for (const auto& b : books)
        db.execute(QStringLiteral("INSERT INTO book VALUES (?,?,?,?,?)"), {b[0], b[1], b[2], b[3], b[4]});
    const QList<QStringList> workers = {
        {QStringLiteral("1001"), QStringLiteral("张伟"), QStringLiteral("男"), QStringLiteral("13800000001"), QStringLiteral("一号楼101")},
        {QStringLiteral("1002"), QStringLiteral("李娜"), QStringLiteral("女"), QStringLiteral("13800000002"), QStringLiteral("二号楼202")},
        {QStringLiteral("1003"), QStringLiteral("王强"), QStringLiteral("男"), QStringLiteral("13800000003"), QStringLiteral("三号楼303")},
    };
    for (const auto& w : workers)
        db.execute(QStringLiteral("INSERT INTO worker VALUES (?,?,?,?,?)"), {w[0], w[1], w[2], w[3], w[4]});
    const QList<QStringList> readers = {
        {QStringLiteral("R001"), QStringLiteral("张伟"), QStringLiteral("财务部"), QStringLiteral("13800000001")},
        {QStringLiteral("R002"), QStringLiteral("李娜"), QStringLiteral("人事部"), QStringLiteral("13800000002")},
    };
    for (const auto& r : readers)
        db.execute(QStringLiteral("INSERT INTO reader VALUES (?,?,?,?)"), {r[0], r[1], r[2], r[3]});
}

} // namespace

void createDatabase(const QString& path, const FirstAccount& admin, bool withSamples)
{
    const QFileInfo target(path);
    // Checked before anything is created, so an existing file is left untouched.
    if (target.exists())
        throw DbError(QStringLiteral("数据库文件“%1”已经存在，不会覆盖").arg(path));
    // Stored as the login and the account window compare names.
    const QString name = trimBlanks(admin.name);
    if (name.isEmpty())
        throw DbError(QStringLiteral("管理员账号不能为空"));
    // The first account holds every right; an empty password would open them to anyone.
    if (trimBlanks(admin.password).isEmpty())
        throw DbError(QStringLiteral("管理员密码不能为空"));
    // Makes any missing parent folders so the temporary file can be created beside the target.
    QDir().mkpath(target.absolutePath());

    // Build the file beside its final place and move it in when complete.
    const QString building = target.absoluteFilePath() + QStringLiteral(".building");
    // Clears a file left by an earlier build that did not finish, so each build starts from an
    // empty file.
    QFile::remove(building);
    {
        sqlite3* raw = nullptr;
        const QByteArray file = building.toUtf8();
        // SQLite hands back a handle even when opening fails, so it is closed on both paths; this
        // step only creates the empty file that Connection::open then opens.
        if (sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(raw);
            throw DbError(QStringLiteral("无法创建数据库文件“%1”").arg(path));
        }
        sqlite3_close_v2(raw);
    }
    try {
        auto db = Connection::open(building);
        // One transaction wraps every statement, so the tables, the account and the samples land
        // together or not at all.
        db->beginTrans();
        for (const QString& statement : tableStatements())
            db->execute(statement);
        // The first account gets rights level 4, the top of the 1 to 4 range the account window
        // accepts.
        db->execute(QStringLiteral("INSERT INTO user_table (登录名, 密码, 权限) VALUES (?,?,4)"),
                    {name, PasswordHash::hash(admin.password)});
        if (withSamples)
            addSamples(*db);
        db->commitTrans();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // db's scope ended with the try block, so the pointer held here is released before the rename;
    // QFile::rename does not overwrite, so a file that appeared at the path in the meantime makes
    // this fail.
    if (!QFile::rename(building, target.absoluteFilePath())) {
        QFile::remove(building);
        throw DbError(QStringLiteral("无法写入数据库文件“%1”").arg(path));
    }
}

} // namespace Schema
