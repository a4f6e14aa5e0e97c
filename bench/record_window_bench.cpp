// The book window's writes on a catalogue of 1,000,000 books, each driven as
// the desk user does it (type into the boxes, press the push button): an add
// that is saved, an add refused for a code another book holds, and the save
// that a move to the next book makes. Each iteration leaves the table as it
// found it, so every press does the same work.

#include "support/BenchDatabase.h"
#include "support/QuietPlatform.h"
#include "support/ShownMessage.h"

#include "controls/xpcmdbutton.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "desk/BookRecordWindow.h"
#include "desk/Forms.h"
#include "desk/MessageWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

BenchDatabase* g_database = nullptr;
BookRecordWindow* g_window = nullptr;

const QString kNewCode = QStringLiteral("N-BENCH");
const QString kTakenCode = BenchDatabase::bookCode(500000);

void press(const char* name)
{
    auto* button = g_window->findChild<xpcmdbutton*>(QString::fromLatin1(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void type(const char* boxName, const QString& text)
{
    auto* box = g_window->findChild<QLineEdit*>(QString::fromLatin1(boxName));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Each character as the text of its key event, Chinese ones included.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clearMessage()
{
    ShowMessage(MessageIcon::info, QString());
}

// The key rule's lookup alone, as the window runs it for an add.
void KeyCheckAlone(benchmark::State& state)
{
    for (auto _ : state) {
        const RecordsetPtr holders = Keys::holders(Database::DbConnection, RecordTables::book.table,
                                                   RecordTables::book.keyField(), kTakenCode);
        if (holders->recordCount() != 1)
            state.SkipWithError("the taken code was not found");
    }
}
BENCHMARK(KeyCheckAlone)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// "添加记录", the code and a title typed untimed, then the timed "确   定";
// the timing stays paused after it, for the caller's check of the message.
void timedAdd(benchmark::State& state, const QString& code)
{
    state.PauseTiming();
    clearMessage();
    press("Command1");
    type("Text1", code);
    type("Text2", QStringLiteral("基准书"));
    state.ResumeTiming();
    press("Command1");
    state.PauseTiming();
}

void AddAccepted(benchmark::State& state)
{
    for (auto _ : state) {
        timedAdd(state, kNewCode);
        if (!shownMessage().isEmpty())
            state.SkipWithError("the add was refused");
        g_database->direct().execute(QStringLiteral("DELETE FROM book WHERE 图书编码=?"), {kNewCode});
        state.ResumeTiming();
    }
}
BENCHMARK(AddAccepted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void AddRefused(benchmark::State& state)
{
    for (auto _ : state) {
        timedAdd(state, kTakenCode);
        if (shownMessage() != QStringLiteral("此书号已经存在!"))
            state.SkipWithError("the taken code was not refused");
        state.ResumeTiming();
    }
}
BENCHMARK(AddRefused)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A new title typed over the first book, then the timed "下一记录", whose
// move saves it; "上一记录" brings the window back for the next round.
void MoveSavesTheEdit(benchmark::State& state)
{
    // The adds above leave the window on a row that is gone from the file.
    g_window->windowRecordset()->moveFirst();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearMessage();
        type("Text2", QStringLiteral("改过的书名%1").arg(++round));
        state.ResumeTiming();
        press("Command4");
        state.PauseTiming();
        if (!shownMessage().isEmpty())
            state.SkipWithError("the move's save was refused");
        press("Command3");
        state.ResumeTiming();
    }
}
BENCHMARK(MoveSavesTheEdit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchDatabase database({1000000, 1000, 1000});
    g_database = &database;
    // The message window stays loaded, so that no unload ends the program.
    clearMessage();
    g_window = &Forms::show<BookRecordWindow>();
    benchmark::RunSpecifiedBenchmarks();
    Forms::unloadAll();
    Database::reset();
    benchmark::Shutdown();
    return 0;
}
