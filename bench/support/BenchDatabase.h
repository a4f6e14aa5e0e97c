#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A desk database of generated data in a temporary application folder, for
// the benchmarks: N books, M staff members and L loans, with the schema and
// indexes the setup tool makes.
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
    // Bytes of text in table book (the sum of its cells' UTF-8 lengths).
    qint64 bookTextBytes() const;

    // The generated key of book i and staff member i.
    static QString bookCode(int i);
    static QString staffNumber(int i);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
