// Pictures of the dimensioning screen for a person to look at: a demo room's supply and
// exhaust ranges, in English and Romanian, at 1024 x 800 and 1600 x 1000, as
// OUT_DIR/<width>x<height>/dim-<usage>-<language>.png. Run under a virtual display:
//   xvfb-run build/tests/screens_dim_product_shots OUT_DIR
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/FormTranslation.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "screens/product/DimProduct.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"
#include "widgets/WidgetTranslation.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Screen services that let the screen draw without asking anything. Databases count as connected
// and a project as open and saved. Commands, questions, closing and saving do nothing.
class TShotServices : public TScreenServices
{
public:
    // Keeps a reference to the strip, which belongs to the shot's frame. In main the services
    // object is declared after the frame, so it is destroyed first.
    explicit TShotServices(TFrm_ShortMessage& Strip) : v_Strip(Strip) {}
    bool ConnectDatabases() override { return true; }
    TFrm_ShortMessage& ErrorStrip() override { return v_Strip; }
    void EnableCommands(bool) override {}
    void AskQuestion(int, const QStringList&, TAnswer) override {}
    void CloseOpenProject(bool) override {}
    bool HasOpenProject() const override { return true; }
    bool HasUnsavedProject() const override { return false; }
    void SaveProject(bool) override {}

private:
    TFrm_ShortMessage& v_Strip;
};

// The window's command list takes this much of its width.
constexpr int CommandListWidth = 230;

} // namespace

// Builds the demo project once, then for each size and language draws one frame per usage and
// saves its grab. Without exactly one argument it prints the usage and returns 2.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screens_dim_product_shots OUT_DIR\n");
        return 2;
    }
    // In test mode Qt's standard locations point at test folders, so the language preference set
    // below stays out of the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    RegisterWidgetTranslation();
    TFrm_Msgs messages;
    messages.Install();
    std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    // The demo catalogue is read once for all shots and released by ReleaseCatalogue at the end.
    TDemoProject::InstallDemoCatalogue(*metaData);
    {
        // The project lives in this block, so it is destroyed before the catalogue is released.
        const std::unique_ptr<Cls_SimProject> root = TDemoProject::BuildSimProject();
        std::vector<Cls_Room*> rooms;
        root->CollectRooms(rooms);
        Cls_Room* room = nullptr;
        // The room named Office is picked, and with several the last one.
        for (Cls_Room* candidate : rooms)
            if (candidate->GetName() == QStringLiteral("Office"))
                room = candidate;
        const QSize sizes[] = {{1024, 800}, {1600, 1000}};
        for (const QSize size : sizes) {
            // A shot of 1024 x 800 goes into OUT_DIR/1024x800.
            const QString folder = QStringLiteral("%1/%2x%3")
                                       .arg(QString::fromLocal8Bit(argv[1]))
                                       .arg(size.width())
                                       .arg(size.height());
            // mkpath also makes missing parent folders and succeeds on a folder that exists.
            QDir().mkpath(folder);
            for (const char* language : {"en", "ro"}) {
                const QString code = QString::fromLatin1(language);
                // The language's index, used to translate both the message table and the screen.
                const int index = TTranslation::NameToIndex(code);
                TPreferenceStore::SetLanguage(code);
                TFormTranslation::FormToTranslate(&messages, index);
                for (const int grillKind : {GrillKindSupply, GrillKindExhaust}) {
                    // A new frame for each shot. The widgets given it as parent are deleted with
                    // it at the end of each turn.
                    QWidget frame;
                    auto* strip = new TFrm_ShortMessage(&frame);
                    TShotServices services(*strip);
                    auto* screen = new TFrm_DimProduct(services, &frame);
                    // An empty widget takes the command list's place, so the screen gets only the
                    // width left beside it.
                    auto* commands = new QWidget(&frame);
                    commands->setFixedWidth(CommandListWidth);
                    auto* work = new QVBoxLayout;
                    work->addWidget(strip);
                    work->addWidget(screen, 1);
                    // Commands on the left, the strip above the screen on the right. Stretch 1
                    // gives the spare room to the screen.
                    auto* layout = new QHBoxLayout(&frame);
                    layout->addWidget(commands);
                    layout->addLayout(work, 1);
                    frame.resize(size);
                    frame.show();
                    screen->SetRoomFloorBuilding(room, QStringLiteral("Ground floor"),
                                                 QStringLiteral("Head office"));
                    TFormTranslation::FormToTranslate(screen, index);
                    // The room's product for this usage picks the range the screen shows.
                    screen->SetRange(room->FindProduct(grillKind));
                    screen->DefineShortHelp();
                    // Lets pending layout and paint events run, so that the grab shows the settled
                    // screen.
                    QApplication::processEvents();
                    // For example, OUT_DIR/1600x1000/dim-exhaust-ro.png.
                    frame.grab().save(QStringLiteral("%1/dim-%2-%3.png")
                                          .arg(folder,
                                               grillKind == GrillKindSupply
                                                   ? QStringLiteral("supply")
                                                   : QStringLiteral("exhaust"),
                                               code));
                }
            }
        }
    }
    TVentoramaDB::ReleaseCatalogue();
    return 0;
}
