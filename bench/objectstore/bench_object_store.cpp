// Inserting, reading, querying and sorting 100,000 records in the object store, each beside
// the same work on a plain std::vector of structs (the practical limit). At the end the
// ratio of every pair is printed.

#include "foundation/StringMatching.h"
#include "objectstore/DBAccess.h"
#include "objectstore/MetaData.h"
#include "objectstore/RecordClass.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// ReadById walks ids 1 to RecordCount, matching the 1-based ids of both sides.
constexpr int RecordCount = 100'000;

class Cls_Measure : public TRecordClass<Cls_Measure, 0>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TDoubleField Fld_Value{2, "Fld_Value"};
    static constexpr TIntegerField Fld_Count{3, "Fld_Count"};
    static constexpr TBooleanField Fld_Active{4, "Fld_Active"};
    // Fields lists the base's Fld_ID followed by the four fields in index order 1 to 4.
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Value, Fld_Count, Fld_Active);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    double GetValue() const { return Get(Fld_Value); }
    void SetValue(double TheVal) { Set(Fld_Value, TheVal); }
    int GetCount() const { return Get(Fld_Count); }
    void SetCount(int TheVal) { Set(Fld_Count, TheVal); }
    bool GetActive() const { return Get(Fld_Active); }
    void SetActive(bool TheVal) { Set(Fld_Active, TheVal); }
};

struct TMeasureRow
{
    int ID;
    QString Name;
    double Value;
    int Count;
    bool Active;
};

// The same pseudo-random records for both sides, names in mixed case.
const std::vector<TMeasureRow>& Input()
{
    static const std::vector<TMeasureRow> input = [] {
        // A fixed seed gives the same rows on every run. Letter draws 0 to 25 become a to z and 26
        // to 51 become A to Z; for example, 27 gives 'B'.
        std::mt19937 random(20240501);
        std::uniform_real_distribution<double> value(0.0, 1000.0);
        std::uniform_int_distribution<int> count(0, 999);
        std::uniform_int_distribution<int> letter(0, 51);
        std::vector<TMeasureRow> rows;
        for (int i = 0; i < RecordCount; ++i) {
            QString name;
            for (int k = 0; k < 8; ++k) {
                const int l = letter(random);
                name += QChar(l < 26 ? 'a' + l : 'A' + l - 26);
            }
            // Braced initialisers are evaluated left to right, so the draws always happen in the
            // order value, count, then a second count whose parity sets Active.
            rows.push_back({i + 1, name, value(random), count(random), count(random) % 2 == 0});
        }
        return rows;
    }();
    return input;
}

class TStore
{
public:
    TStore() : v_MetaData(std::make_unique<TMetaData>(QStringLiteral("BENCH"), 1, 1))
    {
        TMetaData::SetMetaStructure(v_MetaData.get());
        v_MetaData->AddDatabase(QStringLiteral("Bench"));
        Cls_Measure::Initialize(*v_MetaData->AddTable(QStringLiteral("Measure"), 0, 0, -1, false));
        v_MetaData->CheckTableResolution();
        Empty();
    }

    // Leaves the table without records, which Fill relies on to produce exactly RecordCount of
    // them.
    void Empty() { TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(0)); }

    void Fill()
    {
        for (const TMeasureRow& row : Input()) {
            auto record = Cls_Measure::CreateNew();
            record->SetName(row.Name);
            record->SetValue(row.Value);
            record->SetCount(row.Count);
            record->SetActive(row.Active);
            record->Insert();
        }
    }

    void EnsureFilled()
    {
        // Refills only when the count differs. A table left full by the Insert benchmark is reused
        // as it stands.
        if (v_MetaData->GetTable(0)->GetObjects().size() == RecordCount)
            return;
        Empty();
        Fill();
    }

private:
    std::unique_ptr<TMetaData> v_MetaData;
};

TStore& Store()
{
    static TStore store;
    return store;
}

// Copies the shared input so each vector benchmark starts from its own rows, outside timing.
std::vector<TMeasureRow> FilledRows()
{
    std::vector<TMeasureRow> rows;
    for (const TMeasureRow& row : Input())
        rows.push_back(row);
    return rows;
}

// The vector counterpart of SortKeys: names by CompareText, and on equal names the larger Value
// first.
bool RowBefore(const TMeasureRow& A, const TMeasureRow& B)
{
    const int byName = TStringMatching::CompareText(A.Name, B.Name);
    if (byName != 0)
        return byName < 0;
    return A.Value > B.Value;
}

// The second key passes false, and RowBefore matches it by ordering Value descending.
const TSortKeyList SortKeys{TSortKey(Cls_Measure::Fld_Name.Index),
                            TSortKey(Cls_Measure::Fld_Value.Index, false)};

// Count below 500 and Active true, the same test QueryVector applies by hand.
const TQueryList Query{
    TQuery::CreateIntegerQuery(Cls_Measure::Fld_Count.Index, TQuery::Less, 500),
    TQuery::CreateBooleanQuery(Cls_Measure::Fld_Active.Index, TQuery::Equal, true)};

void InsertStore(benchmark::State& State)
{
    for (auto _ : State) {
        State.PauseTiming();
        Store().Empty();
        State.ResumeTiming();
        Store().Fill();
    }
}

void InsertVector(benchmark::State& State)
{
    std::vector<TMeasureRow> rows;
    for (auto _ : State) {
        State.PauseTiming();
        // Assigning {} drops the old capacity, so each timed fill grows the vector from nothing,
        // as the store fills from an empty table.
        rows = {};
        State.ResumeTiming();
        for (const TMeasureRow& row : Input())
            rows.push_back(
                {static_cast<int>(rows.size()) + 1, row.Name, row.Value, row.Count, row.Active});
        benchmark::DoNotOptimize(rows.data());
    }
}

void ReadByIdStore(benchmark::State& State)
{
    Store().EnsureFilled();
    for (auto _ : State) {
        double sum = 0;
        for (int id = 1; id <= RecordCount; ++id) {
            // Builds a record object from its id for every lookup. Summing all four fields into a
            // value passed to DoNotOptimize keeps the reads from being optimised away.
            const Cls_Measure record(id);
            sum += record.GetValue() + record.GetCount() + record.GetActive() +
                   record.GetName().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void ReadByIdVector(benchmark::State& State)
{
    const std::vector<TMeasureRow> rows = FilledRows();
    for (auto _ : State) {
        double sum = 0;
        for (int id = 1; id <= RecordCount; ++id) {
            // Copies each row by value, so each id yields a separate object as on the store side.
            const TMeasureRow row = rows[id - 1];
            sum += row.Value + row.Count + row.Active + row.Name.size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void ReadAllStore(benchmark::State& State)
{
    Store().EnsureFilled();
    for (auto _ : State) {
        double sum = 0;
        for (const std::unique_ptr<Cls_Measure>& record : Cls_Measure::GetRecords())
            sum += record->GetValue() + record->GetCount() + record->GetActive() +
                   record->GetName().size();
        benchmark::DoNotOptimize(sum);
    }
}

void ReadAllVector(benchmark::State& State)
{
    const std::vector<TMeasureRow> rows = FilledRows();
    for (auto _ : State) {
        double sum = 0;
        // Iterates over a temporary copy of the whole vector, as the store side iterates over the
        // vector GetRecords returns.
        for (const TMeasureRow& row : std::vector<TMeasureRow>(rows))
            sum += row.Value + row.Count + row.Active + row.Name.size();
        benchmark::DoNotOptimize(sum);
    }
}

void QueryStore(benchmark::State& State)
{
    Store().EnsureFilled();
    for (auto _ : State) {
        auto found = Cls_Measure::QueryRecords(Query);
        benchmark::DoNotOptimize(found.data());
    }
}

void QueryVector(benchmark::State& State)
{
    const std::vector<TMeasureRow> rows = FilledRows();
    for (auto _ : State) {
        std::vector<TMeasureRow> found;
        for (const TMeasureRow& row : rows)
            if (row.Count < 500 && row.Active)
                found.push_back(row);
        benchmark::DoNotOptimize(found.data());
    }
}

void SortStore(benchmark::State& State)
{
    Store().EnsureFilled();
    std::vector<std::unique_ptr<Cls_Measure>> records;
    for (auto _ : State) {
        State.PauseTiming();
        // Fetching the records is untimed, so only SortRecords is measured.
        records = Cls_Measure::GetRecords();
        State.ResumeTiming();
        TRepObject::SortRecords(records, SortKeys);
        benchmark::DoNotOptimize(records.data());
    }
}

void SortVector(benchmark::State& State)
{
    const std::vector<TMeasureRow> rows = FilledRows();
    std::vector<TMeasureRow> sorted;
    for (auto _ : State) {
        State.PauseTiming();
        sorted = rows;
        State.ResumeTiming();
        std::stable_sort(sorted.begin(), sorted.end(), RowBefore);
        benchmark::DoNotOptimize(sorted.data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"Insert/ObjectStore", InsertStore},     {"Insert/Vector", InsertVector},
        {"ReadById/ObjectStore", ReadByIdStore}, {"ReadById/Vector", ReadByIdVector},
        {"ReadAll/ObjectStore", ReadAllStore},   {"ReadAll/Vector", ReadAllVector},
        {"Query/ObjectStore", QueryStore},       {"Query/Vector", QueryVector},
        {"Sort/ObjectStore", SortStore},         {"Sort/Vector", SortVector}};
    for (const auto& [name, function] : benchmarks)
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond);
    std::vector<TRatioReporter::TPair> pairs;
    // Each pair's names are built from the work name and must equal the registered names for a
    // ratio row to appear.
    for (const char* work : {"Insert", "ReadById", "ReadAll", "Query", "Sort"})
        pairs.push_back({work, std::string(work) + "/ObjectStore", std::string(work) + "/Vector"});
    TRatioReporter reporter("store", "vector", pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
