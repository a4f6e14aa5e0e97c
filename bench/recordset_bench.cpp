// OpenTable("book") plus binding the grid, side by side with a plain SQLite
// scan of the same table in the same process, at 10k, 100k and 1M books.

#include "data/Database.h"
#include "data/RecordsetModel.h"
#include "support/BenchDatabase.h"
#include "support/QuietPlatform.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace {

// Keeps one database per book count for the whole process, built on first use, so every benchmark
// given the same Arg reads the same file rather than generating it again.
BenchDatabase& databaseOf(int books)
{
    static std::map<int, std::unique_ptr<BenchDatabase>> databases;
    auto& db = databases[books];
    if (!db)
        db = std::make_unique<BenchDatabase>(BenchDatabase::Size{books, 0, 0});
    // Runs on every call, not just on creation, because successive benchmarks move between sizes
    // and the Database calls that follow must use this size's folder.
    Database::setApplicationFolder(db->folder());
    return *db;
}

void PlainScan(benchmark::State& state)
{
    databaseOf(int(state.range(0))).plainScan(state, "select * from book");
}

void OpenTableAndBindGrid(benchmark::State& state)
{
    BenchDatabase& db = databaseOf(int(state.range(0)));
    QTableView grid;
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.verticalHeader()->setDefaultSectionSize(18);
    RecordsetModel model;
    grid.setModel(&model);
    for (auto _ : state) {
        Database::OpenTable(QStringLiteral("book"));
        model.setRecordset(Database::CurrentRecordset);
        // The row count passes through DoNotOptimize, so binding the model cannot be dropped as
        // unused work.
        benchmark::DoNotOptimize(model.rowCount());
    }
    // These counters come from the last iteration's recordset. held_per_text is memory held
    // divided by the table's UTF-8 text bytes: for example, 200 MB held over 80 MB of text gives
    // 2.5.
    const double held = double(Database::CurrentRecordset->memoryBytes());
    state.counters["rows"] = Database::CurrentRecordset->recordCount();
    state.counters["held_MB"] = held / 1e6;
    state.counters["text_MB"] = double(db.bookTextBytes()) / 1e6;
    state.counters["held_per_text"] = held / double(db.bookTextBytes());
    // The model releases the recordset before Database::reset, so the model destroyed at the end
    // of this scope holds none.
    model.setRecordset(nullptr);
    Database::reset();
}

void OpenTableOnly(benchmark::State& state)
{
    databaseOf(int(state.range(0)));
    for (auto _ : state) {
        Database::OpenTable(QStringLiteral("book"));
        benchmark::DoNotOptimize(Database::CurrentRecordset->recordCount());
    }
    Database::reset();
}

} // namespace

// Each Arg is a book count, and every case runs for at least 3 seconds.
BENCHMARK(OpenTableOnly)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(PlainScan)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(OpenTableAndBindGrid)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
