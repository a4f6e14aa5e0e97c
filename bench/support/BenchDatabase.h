#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A desk database of generated data in a temporary application folder, for
// the benchmarks: N books, M staff members and L loans, with the schema and
// indexes the setup tool makes.
namespace benchmark {
class State;
}
class Connection;

class BenchDatabase
{
public:
    struct Size
    {
        int books = 0;
        int workers = 0;
        int loans = 0;
    };

    explicit BenchDatabase(Size size);

    QString folder() const { return m_dir->path(); }
    QString path() const;
    // A connection of the benchmark's own, for arranging the rows between
    // timed steps as another desk would.
    Connection& direct();
    // Bytes of text in table book (the sum of its cells' UTF-8 lengths).
    qint64 bookTextBytes() const;

    // The yardstick: the query run straight through SQLite in the same
    // process, every row stepped and every column read as text, once per
    // benchmark iteration. An empty parameter binds nothing.
    void plainScan(benchmark::State& state, const char* sql, const QByteArray& parameter = {}) const;

    // The generated key of book i and staff member i.
    static QString bookCode(int i);
    static QString staffNumber(int i);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<Connection> m_direct;
};
