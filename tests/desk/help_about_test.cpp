/*
 * Qt test that drives the help and about windows through fake registry, program-starter and
 * file-probe objects and checks what each window shows and does. Before each test, init installs
 * fresh fakes, and cleanup removes them afterwards. The help tests check label texts, the
 * frameless window flag and which clicks close or minimize the window. The about tests check the
 * system information button: which registry keys it opens, which paths it probes and starts, and
 * whether it shows exactly one "unavailable" message box.
 */
#include "support/DeskTestBase.h"
#include "support/FakeRegistry.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "desk/AboutWindow.h"
#include "desk/Forms.h"
#include "desk/HelpWindow.h"
#include "platform/FileProbe.h"
#include "platform/ProgramStarter.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <stdexcept>

namespace {
// Key whose PATH value the system information button reads first; in the rows where that value
// leads to a start attempt, this is the only key opened.
const QString kMsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Key whose MSINFO value names a folder; it is opened second, only when the first key yields no
// usable path.
const QString kSharedToolsKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// Message text that every failing system-information case expects in its single dialog.
const QString kUnavailable = QStringLiteral("此时系统信息不可用");

// A program starts when it is one of `startable`; every attempt is logged.
class FakeStarter : public ProgramStarter
{
public:
    // The path is logged before the throw check, so a start that throws still shows up in
    // attempts.
    bool startDetached(const QString& path) override
    {
        attempts.append(path);
        if (throws)
            throw std::runtime_error("cannot start");
        return startable.contains(path);
    }
    QSet<QString> startable;
    QStringList attempts;
    bool throws = false;
};

// Answers existence from the files set and logs every queried path in probed, in order.
class FakeFileProbe : public FileProbe
{
public:
    bool exists(const QString& path) override
    {
        probed.append(path);
        return files.contains(path);
    }
    QSet<QString> files;
    QStringList probed;
};

// How a row arranges a registry value: absent altogether, its key present
// without it, or present with a type.
constexpr int kNoKey = -1;
// Distinct negative sentinels, so they can never collide with a real registry type number passed
// to arrange.
constexpr int kKeyOnly = -2;
constexpr int kNumberType = Registry::DWordType;
constexpr int kStringType = Registry::StringType;
// A type that is neither string nor DWORD, used to show that a non-string PATH value is not
// treated as a path.
constexpr int kBinaryType = 3;

// Adds the terminating NUL that registry string data carries; for example, sz("C:\\Tools") yields
// 9 bytes, 8 characters plus the NUL.
QByteArray sz(const char* text)
{
    return QByteArray(text).append('\0');
}
} // namespace

class HelpAboutTest : public DeskTestBase
{
    Q_OBJECT

private:
    // These three fakes are members so that init can replace them wholesale and the installed
    // pointers stay valid for the whole test.
    FakeRegistry registry;
    FakeStarter starter;
    FakeFileProbe probe;

    // Sets up one registry value for a data row: nothing for kNoKey, an empty key for kKeyOnly,
    // otherwise a value of that type with the given raw bytes.
    void arrange(const QString& key, const QString& name, int type, const QByteArray& data)
    {
        if (type == kKeyOnly)
            registry.addKey(key);
        else if (type != kNoKey)
            registry.setValue(key, name, quint32(type), data);
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Lorvane")); }

    // The fakes are reset before being installed, so logs and sets from the previous test or data
    // row never leak into the next.
    void init()
    {
        DeskTestBase::init();
        registry = FakeRegistry();
        starter = FakeStarter();
        probe = FakeFileProbe();
        Registry::install(&registry);
        ProgramStarter::install(&starter);
        FileProbe::install(&probe);
    }

    // The fakes are uninstalled before the base cleanup, so no global hook is left pointing at a
    // member of this object.
    void cleanup()
    {
        Registry::install(nullptr);
        ProgramStarter::install(nullptr);
        FileProbe::install(nullptr);
        DeskTestBase::cleanup();
    }

    // Label7 carries level 5 and Label6 carries the application name set in initTestCase, so the
    // label numbers do not follow the text order.
    void helpTextIsExact_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("heading") << "Label1" << "用户权限说明：";
        QTest::newRow("level 1") << "Label2" << "1：数据浏览者；";
        QTest::newRow("level 2") << "Label3" << "2：借书管理员；";
        QTest::newRow("level 3") << "Label4" << "3：还书管理员；";
        QTest::newRow("level 4") << "Label5" << "4：系统管理员";
        QTest::newRow("level 5") << "Label7" << "5: 职工管理员";
        QTest::newRow("name") << "Label6" << "Lorvane";
    }

    // Each row opens the help window afresh and checks that its label is present, visible and
    // holds the exact text.
    void helpTextIsExact()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        auto& help = Forms::show<HelpWindow>();
        auto* shown = child<QLabel>(&help, label);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), text);
    }

    void helpFrameAndNameLabel()
    {
        auto& help = Forms::show<HelpWindow>();
        QCOMPARE(child<QGroupBox>(&help, "Frame1")->title(), QStringLiteral("说明"));
        QCOMPARE(child<QLabel>(&help, "Label6")->toolTip(), QStringLiteral("点击退出"));
        QVERIFY(help.windowFlags() & Qt::FramelessWindowHint);
    }

    // Clicking the name label, whose tooltip invites the click, must unload the window, not just
    // hide it.
    void clickOnNameClosesHelp()
    {
        auto& help = Forms::show<HelpWindow>();
        QTest::mouseClick(child<QLabel>(&help, "Label6"), Qt::LeftButton);
        QVERIFY(!Forms::isLoaded<HelpWindow>());
    }

    void clickOnOtherLabelsDoesNothing_data()
    {
        QTest::addColumn<QString>("label");
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label7"})
            QTest::newRow(name) << name;
    }

    // Any other label click must leave the same window instance loaded and visible.
    void clickOnOtherLabelsDoesNothing()
    {
        QFETCH(QString, label);
        auto& help = Forms::show<HelpWindow>();
        QTest::mouseClick(child<QLabel>(&help, label), Qt::LeftButton);
        QCOMPARE(Forms::ifLoaded<HelpWindow>(), &help);
        QVERIFY(help.isVisible());
    }

    // xptopbuttons2 minimizes the window and keeps it loaded; xptopbuttons1 then unloads it.
    void helpCaptionButtons()
    {
        auto& help = Forms::show<HelpWindow>();
        click(child<xptopbuttons>(&help, "xptopbuttons2"));
        QVERIFY(help.windowState() & Qt::WindowMinimized);
        QVERIFY(Forms::isLoaded<HelpWindow>());
        click(child<xptopbuttons>(&help, "xptopbuttons1"));
        QVERIFY(!Forms::isLoaded<HelpWindow>());
    }

    void aboutCaptionsAfterLoad()
    {
        auto& about = Forms::show<AboutWindow>();
        QCOMPARE(child<xpcmdbutton>(&about, "cmdOK")->Caption(), QStringLiteral("确定"));
        QCOMPARE(child<xpcmdbutton>(&about, "cmdSysInfo")->Caption(), QStringLiteral("系统信息"));
        QVERIFY(!child<QLabel>(&about, "lblDescription")->text().isEmpty());
    }

    void aboutCloses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("确定") << "cmdOK";
        QTest::newRow("close button") << "xptopbuttons1";
    }

    // The name is first looked up as an xpcmdbutton, and if none is found as a caption button.
    // Closing must neither start a program nor raise a dialog.
    void aboutCloses()
    {
        QFETCH(QString, button);
        auto& about = Forms::show<AboutWindow>();
        if (auto* push = child<xpcmdbutton>(&about, button))
            click(push);
        else
            click(child<xptopbuttons>(&about, button));
        QVERIFY(!Forms::isLoaded<AboutWindow>());
        QVERIFY(starter.attempts.isEmpty());
        QVERIFY(dialogs.asked.isEmpty());
    }

    // Each row sets up both registry values, the files the probe reports as existing and the paths
    // that start successfully. It then gives the expected keys opened, start attempts and whether
    // the unavailable message appears.
    void systemInformation_data()
    {
        QTest::addColumn<int>("pathType");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("folderType");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("startable");
        QTest::addColumn<QStringList>("keysOpened");
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<bool>("unavailable");

        const QString exe = QStringLiteral("C:\\WINDOWS\\msinfo32.exe");
        const QString inFolder = QStringLiteral("C:\\Tools\\MSINFO32.EXE");
        const QStringList first{kMsinfoKey};
        const QStringList both{kMsinfoKey, kSharedToolsKey};
        const QStringList none;
        const QByteArray nothing;

        QTest::newRow("path present and startable")
            << kStringType << sz("C:\\WINDOWS\\msinfo32.exe") << kStringType << sz("C:\\Tools") << none
            << QStringList{exe} << first << QStringList{exe} << false;
        // The PATH value is started directly without probing; when that start fails the message
        // appears, and the folder key is never opened even though its program would start.
        QTest::newRow("path names a missing file, folder not tried")
            << kStringType << sz("C:\\WINDOWS\\msinfo32.exe") << kStringType << sz("C:\\Tools")
            << QStringList{inFolder} << QStringList{inFolder} << first << QStringList{exe} << true;
        // A binary PATH value yields an empty path, and a start is still attempted with it.
        QTest::newRow("path of another type starts nothing")
            << kBinaryType << QByteArray("C:\\WINDOWS\\msinfo32.exe") << kStringType << sz("C:\\Tools")
            << QStringList{inFolder} << QStringList{inFolder} << first << QStringList{QString()} << true;
        // A string PATH with no data also leads to a start attempt with an empty path.
        QTest::newRow("path with empty data") << kStringType << nothing << kNoKey << nothing << none << none << first
                                              << QStringList{QString()} << true;
        QTest::newRow("path missing, folder holds the program")
            << kNoKey << nothing << kStringType << sz("C:\\Tools") << QStringList{inFolder}
            << QStringList{inFolder} << both << QStringList{inFolder} << false;
        QTest::newRow("path value missing, folder holds the program")
            << kKeyOnly << nothing << kStringType << sz("C:\\Tools") << QStringList{inFolder}
            << QStringList{inFolder} << both << QStringList{inFolder} << false;
        // A 1025-byte value is rejected as if absent, so control falls through to the folder key.
        QTest::newRow("path over 1024 bytes counts as missing")
            << kStringType << QByteArray(1025, 'p') << kStringType << sz("C:\\Tools") << QStringList{inFolder}
            << QStringList{inFolder} << both << QStringList{inFolder} << false;
        // The probe reports the joined path missing, so no start is attempted at all.
        QTest::newRow("path missing, folder lacks the program")
            << kNoKey << nothing << kStringType << sz("C:\\Tools") << none << QStringList{inFolder} << both << none
            << true;
        QTest::newRow("folder holds the program but it does not start")
            << kNoKey << nothing << kStringType << sz("C:\\Tools") << QStringList{inFolder} << none << both
            << QStringList{inFolder} << true;
        // A DWORD folder value is turned into text as &h1 and then joined with the program name
        // like a string folder.
        QTest::newRow("folder as a number") << kNoKey << nothing << kNumberType << QByteArray("\x01\0\0\0", 4)
                                            << QStringList{"&h1\\MSINFO32.EXE"} << QStringList{"&h1\\MSINFO32.EXE"}
                                            << both << QStringList{"&h1\\MSINFO32.EXE"} << false;
        // Both keys are opened even when neither yields a value, and no start is attempted.
        QTest::newRow("folder value missing") << kNoKey << nothing << kKeyOnly << nothing << none << none << both
                                              << none << true;
        QTest::newRow("neither key") << kNoKey << nothing << kNoKey << nothing << none << none << both << none
                                     << true;
    }

    // Arranges the registry, probe and starter from the row, presses the button once, and then
    // checks the full trace.
    void systemInformation()
    {
        QFETCH(int, pathType);
        QFETCH(QByteArray, path);
        QFETCH(int, folderType);
        QFETCH(QByteArray, folder);
        QFETCH(QStringList, files);
        QFETCH(QStringList, startable);
        QFETCH(QStringList, keysOpened);
        QFETCH(QStringList, attempts);
        QFETCH(bool, unavailable);
        arrange(kMsinfoKey, QStringLiteral("PATH"), pathType, path);
        arrange(kSharedToolsKey, QStringLiteral("MSINFO"), folderType, folder);
        probe.files = QSet<QString>(files.begin(), files.end());
        starter.startable = QSet<QString>(startable.begin(), startable.end());

        auto& about = Forms::show<AboutWindow>();
        click(child<xpcmdbutton>(&about, "cmdSysInfo"));

        QCOMPARE(registry.openedPaths, keysOpened);
        // Every opened key must be closed again, including on the paths that end in the message.
        QCOMPARE(registry.openHandles(), 0);
        QCOMPARE(starter.attempts, attempts);
        QCOMPARE(dialogs.asked.size(), unavailable ? 1 : 0);
        if (unavailable) {
            QCOMPARE(dialogs.asked[0].text, kUnavailable);
            QCOMPARE(dialogs.asked[0].title, QStringLiteral("Lorvane"));
            QCOMPARE(dialogs.asked[0].buttons, Dialogs::Buttons::Ok);
            QCOMPARE(dialogs.asked[0].icon, Dialogs::Icon::None);
        }
        // The about window stays loaded and visible whether or not the program started.
        QCOMPARE(Forms::ifLoaded<AboutWindow>(), &about);
        QVERIFY(about.isVisible());
    }

    void folderIsJoinedWithProgramName()
    {
        // A folder without a trailing separator checks that exactly one backslash is inserted
        // before MSINFO32.EXE.
        arrange(kSharedToolsKey, QStringLiteral("MSINFO"), kStringType, sz("C:\\Program Files\\Common Files\\MSInfo"));
        auto& about = Forms::show<AboutWindow>();
        click(child<xpcmdbutton>(&about, "cmdSysInfo"));
        QCOMPARE(probe.probed, QStringList{"C:\\Program Files\\Common Files\\MSInfo\\MSINFO32.EXE"});
    }

    void failuresThrownAreTrapped_data()
    {
        QTest::addColumn<bool>("registryThrows");
        QTest::addColumn<bool>("starterThrows");
        QTest::newRow("registry") << true << false;
        QTest::newRow("program start") << false << true;
    }

    // Each row makes either the registry open or the program start throw. Either way the exception
    // is caught, the unavailable message appears once and the window stays loaded.
    void failuresThrownAreTrapped()
    {
        QFETCH(bool, registryThrows);
        QFETCH(bool, starterThrows);
        arrange(kMsinfoKey, QStringLiteral("PATH"), kStringType, sz("C:\\WINDOWS\\msinfo32.exe"));
        registry.throwOnOpen = registryThrows;
        starter.throws = starterThrows;
        auto& about = Forms::show<AboutWindow>();
        click(child<xpcmdbutton>(&about, "cmdSysInfo"));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, kUnavailable);
        QVERIFY(Forms::isLoaded<AboutWindow>());
    }

    // Two presses give two start attempts and no dialog, so each press reads the registry and
    // starts the program again.
    void eachPressStartsAnew()
    {
        const QString exe = QStringLiteral("/usr/bin/hardinfo");
        arrange(kMsinfoKey, QStringLiteral("PATH"), kStringType, sz("/usr/bin/hardinfo"));
        starter.startable = {exe};
        auto& about = Forms::show<AboutWindow>();
        click(child<xpcmdbutton>(&about, "cmdSysInfo"));
        click(child<xpcmdbutton>(&about, "cmdSysInfo"));
        QCOMPARE(starter.attempts, (QStringList{exe, exe}));
        QVERIFY(dialogs.asked.isEmpty());
    }

    // The starter stays fake but the registry and file probe are the desktop's own. PATH is
    // pointed at the test's folder, so a lookup there finds nothing.
    void desktopWithoutProgramSaysUnavailable()
    {
        // The desktop's own registry and file test, with nothing to find.
        Registry::install(nullptr);
        FileProbe::install(nullptr);
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(folder()));
        auto& about = Forms::show<AboutWindow>();
        click(child<xpcmdbutton>(&about, "cmdSysInfo"));
        // PATH is restored before any check, because a failing QCOMPARE returns early and would
        // otherwise leave it changed.
        qputenv("PATH", savedPath);
        QVERIFY(starter.attempts.isEmpty());
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, kUnavailable);
    }
};

QTEST_MAIN(HelpAboutTest)
#include "help_about_test.moc"
