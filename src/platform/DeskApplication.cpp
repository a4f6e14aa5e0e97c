#include "platform/DeskApplication.h"

#include "data/DbError.h"
#include "platform/Program.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

DeskApplication::DeskApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Lorvane"));
    installFontSubstitutes();
    installQtTranslation();
}

bool DeskApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& error) {
        Program::fail(error.description());
    } catch (const std::exception& error) {
        Program::fail(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void DeskApplication::installFontSubstitutes()
{
    // The layouts name Windows fonts; use an installed font with the Chinese
    // glyphs in their place, a Song (Ming) style face where there is one.
    const QStringList families = QFontDatabase::families();
    QStringList chinese;
    for (const char* candidate : {"AR PL UMing CN", "AR PL UMing TW", "Noto Serif CJK SC", "Noto Sans CJK SC",
                                  "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Droid Sans Fallback"}) {
        if (families.contains(QString::fromLatin1(candidate)))
            chinese.append(QString::fromLatin1(candidate));
    }
    if (chinese.isEmpty())
        return;
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("MS Sans Serif"),
                                QStringLiteral("SimSun"), QStringLiteral("NSimSun")})
        QFont::insertSubstitutions(name, chinese);
}

void DeskApplication::installQtTranslation()
{
    // The platform's message boxes carry Qt's standard buttons; in a desk
    // that speaks Simplified Chinese they read 确定, 取消, 是(Y) and 否(N).
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}
