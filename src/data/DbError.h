#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database that the windows do not expect: a file that will
// not open, a statement the engine refuses, a value that does not convert.
// It travels up to the application's one failure handler.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString())
    {
    }

    QString description() const { return QString::fromStdString(what()); }
};

// The failure of a write whose row another user changed or deleted since the
// desk read it: nothing was written.
inline DbError changedByAnotherUser(const QString& table)
{
    return DbError(QStringLiteral("表“%1”中的这条记录已被其他用户修改或删除，本次操作未写入任何内容").arg(table));
}
