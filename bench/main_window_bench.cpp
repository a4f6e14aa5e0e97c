// The main window's table loads and search on a large catalogue, each beside
// the same query run as a plain SQLite scan that reads every column's text.
//
// LORVANE_BENCH_BOOKS sets the number of books (default 1,000,000).

#include "support/BenchDatabase.h"
#include "support/QuietPlatform.h"

#include "controls/xpcmdbutton.h"
#include "data/Database.h"
#include "desk/DeskProgram.h"
#include "desk/Forms.h"
#include "desk/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

BenchDatabase* g_database = nullptr;
MainWindow* g_window = nullptr;

const QString kTitlePattern = QStringLiteral("第13版");

template <class T>
T* part(const char* name)
{
    return g_window->findChild<T*>(QString::fromLatin1(name));
}

void pressButton(const char* name)
{
    auto* button = part<xpcmdbutton>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Lets the window lay out and paint what the handler left, as a person would see it.
void settle()
{
    QApplication::processEvents();
}

void BM_TableCommandBooks(benchmark::State& state)
{
    for (auto _ : state) {
        pressButton("xpcmdbutton5");
        settle();
    }
    state.counters["rows"] = g_window->windowRecordset()->recordCount();
}

void BM_TabClickBooks(benchmark::State& state)
{
    auto* tabs = part<QTabBar>("TabStrip1");
    for (auto _ : state) {
        // The book tab is already selected: the click loads it again.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        settle();
    }
    state.counters["rows"] = g_window->windowRecordset()->recordCount();
}

// Where a table load's time goes: reading the table into a recordset, and
// showing a recordset already read in the grid.
void BM_OpenTableBooksOnly(benchmark::State& state)
{
    for (auto _ : state)
        Database::OpenTable(QStringLiteral("book"));
}

void BM_GridShowsReadBooks(benchmark::State& state)
{
    Database::OpenTable(QStringLiteral("book"));
    const RecordsetPtr books = Database::CurrentRecordset;
    for (auto _ : state) {
        state.PauseTiming();
        g_window->bindGrid(nullptr);
        settle();
        state.ResumeTiming();
        g_window->bindGrid(books);
        settle();
    }
}

void BM_PlainScanAllBooks(benchmark::State& state)
{
    g_database->plainScan(state, "select * from book");
}

void BM_PatternSearchTitles(benchmark::State& state)
{
    auto* title = part<QRadioButton>("Option2");
    auto* box = part<QLineEdit>("Text1");
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(6, title->height() / 2));
        box->setText(kTitlePattern);
        pressButton("Command4"); // arms the button
        state.ResumeTiming();
        pressButton("Command4");
        settle();
    }
    state.counters["rows"] = g_window->windowRecordset()->recordCount();
}

void BM_PlainScanTitlePattern(benchmark::State& state)
{
    g_database->plainScan(state, "select * from book where [图书名称] like ?", (QLatin1Char('%') + kTitlePattern + QLatin1Char('%')).toUtf8());
}

} // namespace

BENCHMARK(BM_PlainScanAllBooks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TableCommandBooks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TabClickBooks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenTableBooksOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridShowsReadBooks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlainScanTitlePattern)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PatternSearchTitles)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int books = qEnvironmentVariableIsSet("LORVANE_BENCH_BOOKS") ? qEnvironmentVariableIntValue("LORVANE_BENCH_BOOKS")
                                                                        : 1'000'000;
    BenchDatabase database({books, 1000, 1000});
    g_database = &database;

    // The window as the desk has it after a level-4 login: loaded, shown, every command open.
    if (!DeskProgram::start())
        return 1;
    Database::UserRights = 4;
    g_window = Forms::ifLoaded<MainWindow>();
    g_window->show();
    settle();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
