// Creates the desk's database file below the program's folder, with the
// first administrator's account. Refuses to overwrite an existing file.
//
//   lorvane-setup [--samples] [--folder DIR]
//
// The administrator's name and password come from LORVANE_ADMIN_NAME and
// LORVANE_ADMIN_PASSWORD when set (for scripts), otherwise they are asked for
// on the terminal, the password without echo. An empty or blank password is
// refused and nothing is created.

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

QString askLine(const QString& prompt, bool hidden)
{
    QTextStream out(stdout);
    out << prompt << Qt::flush;
    termios saved {};
    const bool terminal = isatty(STDIN_FILENO);
    if (hidden && terminal) {
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    // One reader for every answer: a second stream over stdin would miss
    // the lines that the first one already buffered.
    static QTextStream in(stdin);
    const QString line = in.readLine();
    if (hidden && terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        out << "\n" << Qt::flush;
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool samples = false;
    QString folder = QCoreApplication::applicationDirPath();
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--samples")) {
            samples = true;
        } else if (args[i] == QLatin1String("--folder") && i + 1 < args.size()) {
            folder = args[++i];
        } else {
            std::fprintf(stderr, "用法：lorvane-setup [--samples] [--folder 目录]\n");
            return 2;
        }
    }
    Database::setApplicationFolder(folder);
    const QString path = Database::databasePath();
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "数据库文件“%s”已经存在，没有做任何改动。\n", qPrintable(path));
        return 1;
    }

    Schema::FirstAccount admin;
    admin.name = qEnvironmentVariable("LORVANE_ADMIN_NAME");
    admin.password = qEnvironmentVariable("LORVANE_ADMIN_PASSWORD");
    if (admin.name.isEmpty())
        admin.name = askLine(QStringLiteral("第一个管理员账号: "), false);
    if (!qEnvironmentVariableIsSet("LORVANE_ADMIN_PASSWORD")) {
        admin.password = askLine(QStringLiteral("管理员密码: "), true);
        if (askLine(QStringLiteral("再次输入密码: "), true) != admin.password) {
            std::fprintf(stderr, "两次输入的密码不一致，没有创建任何文件。\n");
            return 1;
        }
    }
    try {
        Schema::createDatabase(path, admin, samples);
    } catch (const DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    std::printf("已创建数据库文件“%s”。\n", qPrintable(path));
    return 0;
}
