// Draws one screen band of the whole demo project's report (about 87 pages) at several
// scroll positions, as the reporting screen does at each repaint while it scrolls: only
// the band is painted, but the pages are laid out to find it.

#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "reporting/Reporting.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The report view of the smallest window.
constexpr int BandWidth = 720;
constexpr int BandHeight = 520;

void BM_ScreenBand(benchmark::State& State)
{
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
        TReportProjectData Project;
        Project.Name = TDemoProject::ProjectName;
        TReporting Reporting(std::move(Project), *Root);
        Reporting.BuildReport(553, Root.get(), FrontLogo, &FrontPicture, Rooms, TReportSections());
        QImage Band(BandWidth, BandHeight, QImage::Format_ARGB32_Premultiplied);
        double Height = 0;
        {
            QPainter Painter(&Band);
            Height = Reporting.InterpretOnScreen(Painter, BandWidth, BandHeight, 0);
        }
        // Tenths of the way down, as the argument says.
        const double YOffset = (Height - BandHeight) * static_cast<double>(State.range(0)) / 10;
        for (auto _ : State) {
            QPainter Painter(&Band);
            benchmark::DoNotOptimize(
                Reporting.InterpretOnScreen(Painter, BandWidth, BandHeight, YOffset));
        }
        State.counters["report_px"] = Height;
    }
    TVentoramaDB::ReleaseCatalogue();
}

BENCHMARK(BM_ScreenBand)->ArgName("tenths")->Arg(0)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
