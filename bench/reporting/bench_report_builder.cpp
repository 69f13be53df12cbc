// Writes the report of the whole demo project (every section, every room) and prints where
// the time went: building the report (rooms computed on all cores) and writing the PDF, and
// the work of the re-run simulations and the other pictures summed over the cores.

#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "reporting/Reporting.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// Turns a nanosecond span into floating seconds; for example, 1,500,000,000 ns gives 1.5.
double Seconds(std::chrono::nanoseconds Spent)
{
    return std::chrono::duration<double>(Spent).count();
}

void BM_DemoProjectReport(benchmark::State& State)
{
    // The messages, the metadata and the demo catalogue are set up once for each argument, before
    // the project that uses them is built.
    TFrm_Msgs Messages;
    Messages.Install();
    const std::unique_ptr<TAppMetaData> MetaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDemoProject::InstallDemoCatalogue(*MetaData);
    {
        const std::unique_ptr<Cls_SimProject> Root = TDemoProject::BuildSimProject();
        std::vector<Cls_Room*> Rooms;
        Root->CollectRooms(Rooms);
        const QImage FrontLogo(QStringLiteral(":/report/front-logo.png"));
        const QImage FrontPicture(QStringLiteral(":/report/front-picture.png"));
        const QImage PrintLogo(QStringLiteral(":/report/print-logo.png"));
        QTemporaryDir Dir;
        const QString FileName = Dir.filePath(QStringLiteral("demo.pdf"));

        // Totals summed over every iteration and divided by the run count at the end.
        double Simulations = 0;
        double Pictures = 0;
        double Build = 0;
        double Pdf = 0;
        for (auto _ : State) {
            // A new TReporting is made in each iteration, so every run builds the report from
            // scratch with the same project root.
            TReportProjectData Project;
            Project.Name = TDemoProject::ProjectName;
            TReporting Reporting(std::move(Project), *Root);
            // With argument 0 the thread count is not set, so TReporting keeps its own default.
            if (State.range(0) > 0)
                Reporting.SetThreadCount(static_cast<int>(State.range(0)));
            const auto BuildStart = std::chrono::steady_clock::now();
            Reporting.BuildReport(553, Root.get(), FrontLogo, &FrontPicture, Rooms,
                                  TReportSections());
            Build += Seconds(std::chrono::steady_clock::now() - BuildStart);
            const auto Start = std::chrono::steady_clock::now();
            // A failed PDF marks the benchmark as failed, but its time is still added to the
            // totals.
            if (!Reporting.InterpretForPdf(FileName, &PrintLogo))
                State.SkipWithError("the PDF was not written");
            Pdf += Seconds(std::chrono::steady_clock::now() - Start);
            // The timings are read after both steps and summed across runs, like the wall-clock
            // totals.
            Simulations += Seconds(Reporting.GetTimings().Simulations);
            Pictures += Seconds(Reporting.GetTimings().Pictures);
        }
        // Turns the totals into per-run averages; for example, Build 12.0 over 4 iterations gives
        // build_s 3.0.
        const double Runs = static_cast<double>(State.iterations());
        State.counters["build_s"] = Build / Runs;
        State.counters["simulations_s"] = Simulations / Runs;
        State.counters["pictures_s"] = Pictures / Runs;
        State.counters["pdf_s"] = Pdf / Runs;
    }
    TVentoramaDB::ReleaseCatalogue();
}

// Argument: the threads that compute rooms; 0 one per core.
BENCHMARK(BM_DemoProjectReport)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

} // namespace

int main(int argc, char** argv)
{
    // The platform is set before the application object is made, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
