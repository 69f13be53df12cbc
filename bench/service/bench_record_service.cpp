// Reading the whole product table of a catalogue of 5,000 products: from the record service
// over loopback HTTP with the program's transport and reader (request, XML reply, every
// field of every record read), beside the same rows read straight from the service's
// SQLite file in the same run, and the parts of the HTTP path on their own. Each prints its
// records per second; the ratio of the two ways is printed at the end.

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "objectstore/DBAccess.h"
#include "online/DreamFactoryXml.h"
#include "online/HttpsTransport.h"
#include "RatioReporter.h"
#include "service/RecordService.h"
#include "service/RecordStore.h"
#include "service/RecordXml.h"
#include "service/ServedSchema.h"
#include "service/ServiceFolder.h"
#include "service/ServiceRouter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Both read benchmarks treat any record count other than this one as a failed run, so it must
// match the number of products that FillCatalogue inserts.
constexpr int ProductCount = 5000;

// Passed to TServiceFolder as the fill function of its catalogue source. Both parameters go
// unused, and each object is stored by its own Insert call.
void FillCatalogue(const QString&, TDatabase&)
{
    // Products of one range share their picture.
    std::unique_ptr<Cls_Photo100> photo;
    for (int i = 1; i <= ProductCount; ++i) {
        // True for i = 1, 101, 201, and so on, so 5,000 products get 50 pictures, each shared by
        // 100 consecutive products. For example, the picture made at i = 101 is 2,000 bytes of
        // value 101.
        if (i % 100 == 1) {
            photo = std::make_unique<Cls_Photo100>();
            photo->SetPicture100x100(QByteArray(2000, char(i % 256)));
            // The picture is inserted before any product below links to it.
            photo->Insert();
        }
        // Each product gets its own indirect data, inserted before the product refers to it. Ak
        // runs from 0.0126 at i = 1 to 0.5125 at i = 5000.
        Cls_IndirectData data;
        data.Set(Cls_IndirectData::Fld_Ak, 0.0125 + i * 1e-4);
        data.Insert();
        Cls_Product product;
        // The codes cycle with i: grill kind is 1 or 2, mounting is 1 to 5, and category is 1 to
        // 7. The range text is unique per product.
        product.Set(Cls_Product::Fld_GrillKind, 1 + i % 2);
        product.Set(Cls_Product::Fld_Mounting, 1 + i % 5);
        product.Set(Cls_Product::Fld_SubCategory, QStringLiteral("Linear slot diffuser"));
        product.Set(Cls_Product::Fld_Range, QStringLiteral("NC-LSD %1").arg(i));
        product.Set(Cls_Product::Fld_Category, 1 + i % 7);
        product.Set(Cls_Product::Fld_Tertiary, 1);
        product.Set(Cls_Product::Fld_Hospital, i % 2);
        product.Set(Cls_Product::Fld_LengthMin, 300);
        product.Set(Cls_Product::Fld_LengthMax, 3000);
        product.Set(Cls_Product::Fld_WidthMin, 100);
        product.Set(Cls_Product::Fld_WidthMax, 600);
        product.Set(Cls_Product::Fld_SlotMin, 1);
        product.Set(Cls_Product::Fld_SlotMax, 6);
        // The size depends on i; for example, i = 1 gives "301 x 101".
        product.Set(Cls_Product::Fld_Size,
                    QStringLiteral("%1 x %2").arg(300 + i % 900).arg(100 + i % 500));
        // This gives unique item IDs from 100001 to 105000.
        product.Set(Cls_Product::Fld_FullItemID, 100000 + i);
        product.Set(Cls_Product::Fld_ValidFrom, QStringLiteral("2020-01-01"));
        product.Set(Cls_Product::Fld_ValidUntil, QStringLiteral("2099-12-31"));
        product.Set(Cls_Product::Fld_Status, 2);
        // Both related objects have already been inserted above when the product is linked to
        // them.
        product.SetRelatedObject(Cls_Product::Fld_IndirectData, &data);
        product.SetRelatedObject(Cls_Product::Fld_Photo100, photo.get());
        product.Insert();
    }
}

// The service with its catalogue, for the whole run.
struct TBenchService
{
    // The message table is installed and the Products database access is registered before the
    // folder is built. The service is started last, on the finished folder.
    TBenchService()
    {
        messages.Install();
        metaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDBAccess::AccessRegister<TDBAccess>(*metaData->GetDatabase(TAppMetaData::Products));
        folder =
            std::make_unique<TServiceFolder>(dir.filePath(QStringLiteral("service")), *metaData,
                                             TCatalogueSource{QString(), FillCatalogue});
        service = std::make_unique<TRecordService>(*folder, TServiceOptions());
        // The port returned here is the one ReadProductsOverHttp puts into its URL.
        port = service->Start();
    }

    QString DatabaseFile() const
    {
        return QDir(folder->GetPath()).filePath(TServiceFolder::DatabaseName);
    }

    // The members are destroyed in reverse order: the service goes before its folder, the folder
    // before the metadata, and the temporary directory is deleted last.
    TFrm_Msgs messages;
    QTemporaryDir dir;
    std::unique_ptr<TAppMetaData> metaData;
    std::unique_ptr<TServiceFolder> folder;
    std::unique_ptr<TRecordService> service;
    int port = 0;
};

// This is a function-local static, so whichever benchmark calls it first builds the service once
// for the whole run. Every benchmark calls it before its timed loop, so the setup time stays out
// of the measurements.
TBenchService& Service()
{
    static TBenchService service;
    return service;
}

// Reads every field text of every record, as the program's client does.
int ReadRecords(const QByteArray& Body)
{
    // An unreadable reply, or one that reports an error, throws instead of returning a count.
    const TDreamFactoryReply reply = DreamFactoryXml::ReadReply(Body, QStringLiteral("Fld_ID"));
    if (!reply.IsReadable || reply.HasError)
        throw std::runtime_error("unreadable reply");
    return int(reply.Records.size());
}

void ReadProductsOverHttp(benchmark::State& State)
{
    TBenchService& service = Service();
    // The program's own transport, which keeps the connection between requests.
    const THttpsTransport transport{TTransportSettings()};
    THttpRequest request;
    request.Url =
        QStringLiteral("http://127.0.0.1:%1/api/v2/products/_table/Tbl_Product?fields=*&accept="
                       "application/xml")
            .arg(service.port);
    // The folder's API key is sent in the service router's key header on every request.
    request.Headers.append({TServiceRouter::ApiKeyHeader, service.folder->GetApiKey().toUtf8()});
    for (auto _ : State) {
        const THttpReply reply = transport.Execute(request);
        // A non-200 status or a short reply stops the benchmark with an error, so a partial table
        // is never timed as a success.
        if (reply.Status != 200 || ReadRecords(reply.Body) != ProductCount) {
            State.SkipWithError("the product table did not come back whole");
            break;
        }
    }
    // kIsIterationInvariantRate multiplies 5,000 by the iterations and divides by the elapsed
    // time. For example, 10 iterations in 0.5 s gives 100,000 records per second.
    State.SetItemsProcessed(State.iterations() * ProductCount);
    State.counters["records_per_second"] =
        benchmark::Counter(ProductCount, benchmark::Counter::kIsIterationInvariantRate);
}
// Wall time includes the wait for the service's reply, which the benchmark thread's CPU time would
// not count.
BENCHMARK(ReadProductsOverHttp)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadProductsFromSqlite(benchmark::State& State)
{
    TBenchService& service = Service();
    sqlite3* db = nullptr;
    sqlite3_open_v2(service.DatabaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_stmt* statement = nullptr;
    // The statement is prepared once and reused by every iteration.
    sqlite3_prepare_v2(db, "SELECT * FROM \"Tbl_Product\" ORDER BY \"Fld_ID\"", -1, &statement,
                       nullptr);
    for (auto _ : State) {
        int records = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Text columns become QStrings, like the client's field texts. Every other type, null
            // included, is read as a double.
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                        sqlite3_column_bytes(statement, column)));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
            }
            ++records;
        }
        // This rewinds the statement so the next iteration reads the table again from its first
        // row.
        sqlite3_reset(statement);
        if (records != ProductCount) {
            State.SkipWithError("the product table did not come back whole");
            break;
        }
    }
    // The statement is finalized before the connection is closed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    State.SetItemsProcessed(State.iterations() * ProductCount);
    State.counters["records_per_second"] =
        benchmark::Counter(ProductCount, benchmark::Counter::kIsIterationInvariantRate);
}
// Real time makes this benchmark comparable with the HTTP one, and it gives the "/real_time" run
// names that main pairs.
BENCHMARK(ReadProductsFromSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of the HTTP path on their own: the rows from the store, the reply written, the
// reply read by the program's client.
const TServedTable& ProductTable()
{
    // This is the served schema's product table, looked up again on each call.
    return *Service().folder->GetSchema().FindTable(QStringLiteral("Tbl_Product"));
}

std::vector<int> AllFields()
{
    // Field indexes run from 0 to the field count minus one, so every field is selected. For
    // example, three fields give {0, 1, 2}.
    std::vector<int> fields(std::size_t(ProductTable().GetFieldCount()));
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = int(i);
    return fields;
}

void SelectProductRows(benchmark::State& State)
{
    const std::vector<int> fields = AllFields();
    // Only the store's row selection is timed here, with no XML and no HTTP.
    for (auto _ : State)
        benchmark::DoNotOptimize(
            Service().folder->GetRecords().Select(ProductTable(), {}, std::nullopt, fields));
}
BENCHMARK(SelectProductRows)->Unit(benchmark::kMillisecond);

void WriteProductReply(benchmark::State& State)
{
    const std::vector<int> fields = AllFields();
    // The rows are selected once, outside the loop, so only the writing of the reply is timed.
    const std::vector<TRecordRow> rows =
        Service().folder->GetRecords().Select(ProductTable(), {}, std::nullopt, fields);
    for (auto _ : State)
        benchmark::DoNotOptimize(TRecordXml::WriteRecords(ProductTable(), fields, rows));
    // The reply is written once more after the loop, so measuring its size adds nothing to the
    // timing.
    State.counters["reply_bytes"] =
        double(TRecordXml::WriteRecords(ProductTable(), fields, rows).size());
}
BENCHMARK(WriteProductReply)->Unit(benchmark::kMillisecond);

void ReadProductReply(benchmark::State& State)
{
    const std::vector<int> fields = AllFields();
    // The reply body is built once, so only ReadReply's parsing is timed. Its result is not
    // checked here.
    const QByteArray body = TRecordXml::WriteRecords(
        ProductTable(), fields,
        Service().folder->GetRecords().Select(ProductTable(), {}, std::nullopt, fields));
    for (auto _ : State)
        benchmark::DoNotOptimize(DreamFactoryXml::ReadReply(body, QStringLiteral("Fld_ID")));
}
BENCHMARK(ReadProductReply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // This consumes the benchmark flags from argc and argv before the reporter and the runs use
    // them.
    benchmark::Initialize(&argc, argv);
    // Each entry pairs an HTTP run with a SQLite run under one label. Both names end in
    // "/real_time" because both benchmarks were registered with UseRealTime.
    TRatioReporter reporter(
        "HTTP", "SQLite",
        {{"Products", "ReadProductsOverHttp/real_time", "ReadProductsFromSqlite/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
