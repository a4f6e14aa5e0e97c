// A lending click and a returns click on a large desk database: 1,000,000
// books, 10,000 staff members and 100,000 loans. Each iteration leaves the
// loans as it found them, so every click does the same work.

#include "support/BenchDatabase.h"
#include "support/QuietPlatform.h"
#include "support/ShownMessage.h"

#include "data/Connection.h"
#include "data/Database.h"
#include "desk/Forms.h"
#include "desk/LendingWindow.h"
#include "desk/MessageWindow.h"
#include "desk/ReturnsWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

BenchDatabase* g_database = nullptr;

// The generated staff members hold ten loans each, so the clicks use one who
// holds two, and a book that is not out.
const QString kStaff = QStringLiteral("W-BENCH");
const QString kBook = BenchDatabase::bookCode(700000);

void prepareStaffMember()
{
    g_database->direct().execute(QStringLiteral("INSERT INTO worker (工号, 姓名) VALUES (?, '基准')"), {kStaff});
    for (int i : {800000, 800001})
        g_database->direct().execute(QStringLiteral("INSERT INTO record VALUES (?,?,'2026-12-01')"),
                          {kStaff, BenchDatabase::bookCode(i)});
}

template <class W>
W& openWithTexts()
{
    W& window = Forms::show<W>();
    window.template findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(kStaff);
    window.template findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(kBook);
    return window;
}

void LendingClick(benchmark::State& state)
{
    LendingWindow& window = openWithTexts<LendingWindow>();
    for (auto _ : state) {
        window.LendBook();
        state.PauseTiming();
        if (shownMessage() != QStringLiteral("借阅成功！"))
            state.SkipWithError("the loan was refused");
        g_database->direct().execute(QStringLiteral("DELETE FROM record WHERE 图书编码=?"), {kBook});
        state.ResumeTiming();
    }
}
BENCHMARK(LendingClick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void ReturnsClick(benchmark::State& state)
{
    ReturnsWindow& window = openWithTexts<ReturnsWindow>();
    for (auto _ : state) {
        state.PauseTiming();
        g_database->direct().execute(QStringLiteral("INSERT INTO record VALUES (?,?,'2026-12-14')"), {kStaff, kBook});
        state.ResumeTiming();
        window.ReturnBook();
        state.PauseTiming();
        if (shownMessage() != QStringLiteral("还书成功!"))
            state.SkipWithError("the return was refused");
        state.ResumeTiming();
    }
}
BENCHMARK(ReturnsClick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Both clicks in turn through the two windows: the book goes out and comes back.
void LendThenReturn(benchmark::State& state)
{
    LendingWindow& lending = openWithTexts<LendingWindow>();
    ReturnsWindow& returns = openWithTexts<ReturnsWindow>();
    for (auto _ : state) {
        lending.LendBook();
        returns.ReturnBook();
    }
    if (returns.findChild<QLabel*>(QStringLiteral("Label3"))->text() != QStringLiteral(" 2"))
        state.SkipWithError("the loans were not restored");
}
BENCHMARK(LendThenReturn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening a window reads the whole staff and book tables: not a click, but
// what the desk user waits for once per opening.
void WindowLoad(benchmark::State& state)
{
    for (auto _ : state) {
        Forms::unloadIfLoaded<LendingWindow>();
        Forms::get<LendingWindow>();
    }
}
BENCHMARK(WindowLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The message window stays loaded, so unloading a tool window never ends the program.
    BenchDatabase database({1000000, 10000, 100000});
    g_database = &database;
    prepareStaffMember();
    ShowMessage(MessageIcon::info, QString());
    benchmark::RunSpecifiedBenchmarks();
    Forms::unloadAll();
    Database::reset();
    benchmark::Shutdown();
    return 0;
}
