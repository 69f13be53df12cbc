// Walks the window through every screen a person reaches, as a person does (typing and
// clicking), for a fresh user on the program's own record service, and saves a PNG of the
// window at each stop, for each window size asked for.
//
//   ventorama-screenshots OUT_DIR [WIDTHxHEIGHT ...]
#include "demo/DemoProject.h"
#include "foundation/PreferenceStore.h"
#include "foundation/SettingsManager.h"
#include "model/Client.h"
#include "model/ImageControl.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "online/OnlineCatalogue.h"
#include "room/Room.h"
#include "screens/config/ProjectTree.h"
#include "screens/login/Download.h"
#include "screens/manage/ClientList.h"
#include "screens/positioning/Positioning.h"
#include "screens/product/DimProduct.h"
#include "screens/product/Product.h"
#include "screens/product/RangeList.h"
#include "screens/reporting/Reporting.h"
#include "screens/reporting/ReportView.h"
#include "screens/simulation/Simulation.h"
#include "shell/MainUI.h"
#include "shell/VentoramaApplication.h"
#include "WidgetFinder.h"
#include "widgets/Card.h"
#include "widgets/CardList.h"
#include "widgets/CardMenu.h"
#include "widgets/Viewport3D.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& What)
{
    throw std::runtime_error(What.toStdString());
}

// Polls Condition and, between checks, runs the event loop so that network replies, timers and
// queued signals reach the window. Condition is checked before the deadline, so a condition that
// already holds returns without running any events. If the deadline passes first, Fail throws and
// the whole walk stops.
void ServeUntil(const std::function<bool()>& Condition, const QString& What)
{
    // One minute for each wait, whatever is being waited for.
    const QDeadlineTimer deadline(60000);
    while (!Condition()) {
        if (deadline.hasExpired())
            Fail(QStringLiteral("timed out waiting for ") + What);
        // Runs events for at most 50 ms per pass, and the short sleep keeps the loop from spinning
        // when nothing is queued.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
}

// Drives the window by the captions a person sees, and stores each picture in one folder. The
// window is held by reference, so it must outlive the walk, as it does in main and WalkUpdate.
class TWalk
{
public:
    TWalk(TFrm_Ventorama& Window, const QString& Folder) : v_Window(Window), v_Folder(Folder) {}

    // Saves the window as Folder/Name.png and prints the path on standard output, one per line.
    // Any picture that cannot be written stops the walk.
    void Shoot(const QString& Name)
    {
        // Let layouts and deferred repaints settle before the picture.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QString file = QDir(v_Folder).filePath(Name + QStringLiteral(".png"));
        // grab paints the whole window with its children into a pixmap, and the .png suffix
        // chooses the file format.
        if (!v_Window.grab().save(file))
            Fail(QStringLiteral("cannot write ") + file);
        QTextStream(stdout) << file << '\n';
    }

    // Replaces a line edit's text by typing it key by key, so the field's own handlers react as
    // they would to a person.
    void Type(const QString& Caption, const QString& Text)
    {
        auto* field = FindField<QLineEdit>(&v_Window, Caption);
        if (!field)
            Fail(QStringLiteral("no field ") + Caption);
        // keyClicks inserts at the cursor, so without this the second Email (engineer@…) would be
        // typed after the first one and not replace it.
        field->clear();
        QTest::keyClicks(field, Text);
    }

    // Clicks the button that FindButton returns for Text, and a missing button stops the walk.
    void Click(const QString& Text)
    {
        QAbstractButton* button = FindButton(&v_Window, Text);
        if (!button)
            Fail(QStringLiteral("no button ") + Text);
        // A check or radio button answers on its mark and text, not across its width.
        const bool marked = button->isCheckable() && !qobject_cast<QPushButton*>(button);
        // No keyboard modifiers are held. Checkable buttons other than push buttons are clicked 8
        // px from their left edge at half height, and all others at their centre.
        QTest::mouseClick(button, Qt::LeftButton, {},
                          marked ? QPoint(8, button->height() / 2) : button->rect().center());
    }

private:
    // A reference, so the caller keeps the window alive for as long as the walk is used.
    TFrm_Ventorama& v_Window;
    QString v_Folder;
};

// Opens the first room of the configuration tree in the room panel, through its menu.
void EditFirstRoom(TFrm_Ventorama& Window)
{
    // Looks for the first tree row whose object has a Room, opens that row's Btn_Menu, and
    // triggers the menu's Edit action instead of clicking the menu entry.
    auto* tree = Window.findChild<TProjectTree*>();
    for (int i = 0; i < tree->RowCount(); ++i)
        if (tree->ObjectAt(i).Room) {
            QTest::mouseClick(tree->RowAt(i)->findChild<QToolButton*>(QStringLiteral("Btn_Menu")),
                              Qt::LeftButton);
            auto* menu = Window.findChild<TCardMenu*>(QStringLiteral("RoomMenu"));
            // The action is triggered directly, and hiding the menu afterwards keeps it out of the
            // next picture.
            menu->Action(TCardMenu::Edit)->trigger();
            menu->hide();
            return;
        }
    // Reached only when no row of the tree carries a room.
    Fail(QStringLiteral("no room in the tree"));
}

// The demo project's tree and a room panel, in English and in French.
void ShootDemoConfiguration(TFrm_Ventorama& Window, TWalk& Walk)
{
    // Clicked by its visible caption, the demo project's name.
    Walk.Click(TDemoProject::ProjectName);
    // The project made before is still open.
    if (!Window.ShownMessage().isEmpty())
        Walk.Click(QStringLiteral("No"));
    // Opening the project is not instant, so the walk waits until the configuration step is
    // selected before taking the picture.
    ServeUntil([&] { return Window.SelectedStep() == TFrm_Ventorama::Item_Config; },
               QStringLiteral("the demo project"));
    Walk.Shoot(QStringLiteral("10b-demo-config-tree"));
    EditFirstRoom(Window);
    Walk.Shoot(QStringLiteral("10c-demo-config-room-panel"));
    Walk.Click(QStringLiteral("Back"));

    // Switches to French and re-translates the window, then opens the configuration step again
    // before the French pictures.
    TPreferenceStore::SetLanguage(QStringLiteral("fr"));
    Window.LanguageChanged();
    Window.OpenStep(TFrm_Ventorama::Item_Config);
    Walk.Shoot(QStringLiteral("10d-demo-config-tree-fr"));
    EditFirstRoom(Window);
    Walk.Shoot(QStringLiteral("10e-demo-config-room-panel-fr"));
    // Click matches captions as they are shown, so the French caption of Back is needed here.
    Walk.Click(QStringLiteral("Retour"));
    // Returns to English, so the captions used by the steps that follow still match.
    TPreferenceStore::SetLanguage(QStringLiteral("en"));
    Window.LanguageChanged();
}

// The product screens for the demo's first room with exhaust, in English and in Romanian.
// Double-clicks the first demo room with exhaust in the project tree.
// Chooses the first room of the configuration tree that Wanted accepts, with a double click
// on its name as a person does.
void ChooseRoom(TFrm_Ventorama& Window, const std::function<bool(const Cls_Room&)>& Wanted)
{
    // The configuration step is opened first, so the tree holds the current project's rows before
    // the search.
    Window.OpenStep(TFrm_Ventorama::Item_Config);
    auto* tree = Window.findChild<TProjectTree*>();
    for (int i = 0; i < tree->RowCount(); ++i)
        if (const Cls_Room* room = tree->ObjectAt(i).Room; room && Wanted(*room)) {
            // A double click on the row's Btn_Name, the way a person picks a room.
            QTest::mouseDClick(tree->RowAt(i)->findChild<QPushButton*>(QStringLiteral("Btn_Name")),
                               Qt::LeftButton);
            return;
        }
    // Stops the walk when no room in the tree matches.
    Fail(QStringLiteral("no such room in the tree"));
}

// Exact, case-sensitive comparison with the room's name.
void ChooseRoomNamed(TFrm_Ventorama& Window, const QString& Name)
{
    ChooseRoom(Window, [&](const Cls_Room& Room) { return Room.GetName() == Name; });
}

// Takes five product pictures for each of the two languages, then the positioning pictures and a
// large 3D view in English.
void ShootProductScreens(TFrm_Ventorama& Window, TWalk& Walk)
{
    ChooseRoom(Window, [](const Cls_Room& Room) { return Room.GetSupplyAndExhaust(); });
    for (const char* language : {"en", "ro"}) {
        // Doubles as the file-name suffix, for example 10h-range-list-ro.
        const QString suffix = QString::fromLatin1(language);
        TPreferenceStore::SetLanguage(suffix);
        Window.LanguageChanged();
        Window.OpenStep(TFrm_Ventorama::Item_Product);
        Walk.Shoot(QStringLiteral("10f-product-supply-") + suffix);
        auto* product = Window.findChild<TFrm_Product*>();
        QTest::mouseClick(product->findChild<QPushButton*>(QStringLiteral("Btn_Exhaust")),
                          Qt::LeftButton);
        Walk.Shoot(QStringLiteral("10g-product-exhaust-") + suffix);
        // Back to supply before Continue, so the range list and the sizing screen both start from
        // the supply side.
        QTest::mouseClick(product->findChild<QPushButton*>(QStringLiteral("Btn_Supply")),
                          Qt::LeftButton);
        QTest::mouseClick(product->findChild<QPushButton*>(QStringLiteral("Btn_Continue")),
                          Qt::LeftButton);
        Walk.Shoot(QStringLiteral("10h-range-list-") + suffix);
        auto* ranges = Window.findChild<TFrm_RangeList*>();
        QTest::mouseClick(ranges->findChild<QPushButton*>(QStringLiteral("Btn_Continue")),
                          Qt::LeftButton);
        Walk.Shoot(QStringLiteral("10i-dimensioning-supply-") + suffix);
        auto* sizing = Window.findChild<TFrm_DimProduct*>();
        QTest::mouseClick(sizing->findChild<QPushButton*>(QStringLiteral("Btn_Exhaust")),
                          Qt::LeftButton);
        Walk.Shoot(QStringLiteral("10j-dimensioning-exhaust-") + suffix);
        // Two Backs return to the product screen, so the next language starts where this one did.
        QTest::mouseClick(sizing->findChild<QPushButton*>(QStringLiteral("Btn_Back")),
                          Qt::LeftButton);
        QTest::mouseClick(ranges->findChild<QPushButton*>(QStringLiteral("Btn_Back")),
                          Qt::LeftButton);
    }
    // English again, for the captions the rest of the walk clicks.
    TPreferenceStore::SetLanguage(QStringLiteral("en"));
    Window.LanguageChanged();
    // The same room placed: its supply, then its exhaust.
    ChooseRoom(Window, [](const Cls_Room& Room) { return Room.GetSupplyAndExhaust(); });
    Window.OpenStep(TFrm_Ventorama::Item_Positioning);
    Walk.Shoot(QStringLiteral("10k-positioning-supply"));
    auto* positioning = Window.findChild<TFrm_Positioning*>();
    QTest::mouseClick(positioning->findChild<QPushButton*>(QStringLiteral("Btn_Exhaust")),
                      Qt::LeftButton);
    Walk.Shoot(QStringLiteral("10l-positioning-exhaust"));
    // The 3D room large, once its frame is made.
    auto* swap = positioning->findChild<QPushButton*>(QStringLiteral("Btn_Swap"));
    // The first click on Btn_Swap makes the 3D view large, and the click at the end swaps it back.
    QTest::mouseClick(swap, Qt::LeftButton);
    auto* viewport = positioning->findChild<TViewport3D*>(QStringLiteral("VP_3D"));
    // Lets the paint request from the swap start its frame before IsRendering is read, so the wait
    // cannot end before any job has begun.
    QCoreApplication::processEvents();
    ServeUntil([&] { return !viewport->IsRendering(); }, QStringLiteral("the 3D room"));
    Walk.Shoot(QStringLiteral("10m-positioning-3d-large"));
    QTest::mouseClick(swap, Qt::LeftButton);
}

// The simulation of a ceiling-diffuser room, the wall-nozzle hall and the displacement
// classroom: each season with velocities and with temperatures.
void ShootSimulationScreens(TFrm_Ventorama& Window, TWalk& Walk)
{
    // Each pair holds the room's name in the tree and the word used in its file names.
    const std::pair<const char*, const char*> rooms[] = {
        {"Office", "office"}, {"Hall", "hall"}, {"Classroom", "classroom"}};
    for (const auto& [name, file] : rooms) {
        ChooseRoomNamed(Window, QString::fromLatin1(name));
        auto* simulation = Window.findChild<TFrm_Simulation*>();
        // Stops the walk unless choosing the room left the simulation as the screen shown.
        if (!simulation || Window.CurrentScreen() != simulation)
            Fail(QStringLiteral("the simulation of ") + QString::fromLatin1(name) +
                 QStringLiteral(" did not open"));
        // Four pictures per room. For the Hall with Temperature profile and Winter, the name is
        // 10m-simulation-hall-winter-temperature, because section keeps only the first word of the
        // profile.
        for (const char* profile : {"Velocity profile", "Temperature profile"})
            for (const char* season : {"Summer", "Winter"}) {
                Walk.Click(QString::fromLatin1(profile));
                Walk.Click(QString::fromLatin1(season));
                Walk.Shoot(QStringLiteral("10m-simulation-%1-%2-%3")
                               .arg(QString::fromLatin1(file),
                                    QString::fromLatin1(season).toLower(),
                                    QString::fromLatin1(profile)
                                        .section(QLatin1Char(' '), 0, 0)
                                        .toLower()));
            }
        // Velocity in summer again, the view the 3D picture is taken of.
        Walk.Click(QStringLiteral("Velocity profile"));
        Walk.Click(QStringLiteral("Summer"));
        // The jets in 3D, large, once the newest frame is made off the user-interface thread.
        Walk.Click(QStringLiteral("Swap views"));
        auto* viewport = simulation->findChild<TViewport3D*>(QStringLiteral("VP_3D"));
        // Each pass delivers queued events, waits for every pool job to end, delivers that job's
        // result and then paints again, which may start a frame for the newest request. The loop
        // stops once no frame is under way, or after 50 passes, and the picture is taken in both
        // cases.
        for (int attempt = 0; attempt < 50; ++attempt) {
            QCoreApplication::processEvents();
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            viewport->repaint();
            if (!viewport->IsRendering())
                break;
        }
        Walk.Shoot(QStringLiteral("10n-simulation-%1-3d").arg(QString::fromLatin1(file)));
        Walk.Click(QStringLiteral("Swap views"));
    }
}

// Through the list of the preferences, as a person does; Entry 2 is Portuguese.
void ChooseLanguage(TFrm_Ventorama& Window, int Entry)
{
    // Sets the index directly on CB_Language. Index 0 is the one main relies on to start the next
    // size in English.
    Window.OpenStep(TFrm_Ventorama::Item_Preferences);
    Window.findChild<QComboBox*>(QStringLiteral("CB_Language"))->setCurrentIndex(Entry);
}

// The demo project's office reported, scrolled to its simulation pages, and the three
// settings screens; the pictures' names end in Language.
void WalkReportAndSettings(TFrm_Ventorama& Window, TWalk& Walk, const QString& Language)
{
    // Pictures of the three settings screens come first, in the language chosen.
    Window.OpenStep(TFrm_Ventorama::Item_Preferences);
    Walk.Shoot(QStringLiteral("18-preferences-") + Language);
    Window.OpenStep(TFrm_Ventorama::Item_Units);
    Walk.Shoot(QStringLiteral("19-units-") + Language);
    Window.OpenStep(TFrm_Ventorama::Item_Colors);
    Walk.Shoot(QStringLiteral("20-colors-") + Language);

    Cls_Client* demo = nullptr;
    // If several clients share the demo name, the last one found is used.
    for (const auto& client : Window.GetCurrentUser()->GetAvailableClients(true))
        if (client->GetName() == TDemoProject::ClientName)
            demo = client.get();
    if (!demo)
        Fail(QStringLiteral("no demo client"));
    // A project is opened only when none is open, by choosing the demo client and then its first
    // project.
    if (!Window.GetOpenProject()) {
        Window.ClientChosen(demo);
        Window.OpenProject(demo->GetAvailableProjects(true).front().get());
    }
    ChooseRoomNamed(Window, QStringLiteral("Office"));
    Window.OpenStep(TFrm_Ventorama::Item_Reporting);
    auto* reporting = Window.findChild<TFrm_Reporting*>();
    // The report screen works on its own, so the picture waits until it has finished.
    ServeUntil([&] { return !reporting->IsWorking(); }, QStringLiteral("the report"));
    Walk.Shoot(QStringLiteral("21-reporting-") + Language);
    // The first page of the summer's results.
    auto* view = Window.findChild<TReportView*>();
    ServeUntil([&] { return view->ReportHeight() > 0; }, QStringLiteral("the drawn report"));
    // Scrolls to 5/14 of the report's height, multiplying before dividing in integers; a 14000 px
    // report goes to 5000.
    view->verticalScrollBar()->setValue(view->ReportHeight() * 5 / 14);
    Walk.Shoot(QStringLiteral("22-reporting-simulation-") + Language);
}

void WalkScreens(TFrm_Ventorama& Window, TWalk& Walk)
{
    // The walk's order matters: each step starts from the screen and the user state the previous
    // one left.
    Window.OpenStep(TFrm_Ventorama::Item_Login);
    Walk.Shoot(QStringLiteral("01-sign-in"));

    // An email without an at sign gives the address error that picture 02 shows.
    Walk.Type(QStringLiteral("Email"), QStringLiteral("engineer"));
    Walk.Type(QStringLiteral("Password"), QStringLiteral("correct horse battery"));
    Walk.Click(QStringLiteral("Connect"));
    Walk.Shoot(QStringLiteral("02-sign-in-address-error"));

    // Only the email is retyped, and the password typed at 565 stays in its field.
    Walk.Type(QStringLiteral("Email"), QStringLiteral("engineer@example.com"));
    Walk.Click(QStringLiteral("Connect"));
    // Signing in goes through the record service, so the walk waits until the manage step is
    // selected.
    ServeUntil([&] { return Window.SelectedStep() == TFrm_Ventorama::Item_Manage; },
               QStringLiteral("the sign-in"));
    Walk.Shoot(QStringLiteral("03-manage-without-clients"));

    Walk.Click(QStringLiteral("New Project"));
    Walk.Shoot(QStringLiteral("04-new-project-panel"));
    Walk.Type(QStringLiteral("Project name"), QStringLiteral("Harbour Offices"));
    Walk.Type(QStringLiteral("Client name"), QStringLiteral("Aker Property Management AS"));
    Walk.Click(QStringLiteral("Continue"));
    Walk.Shoot(QStringLiteral("05-project-created-room-panel"));
    Walk.Click(QStringLiteral("Back"));
    Walk.Click(QStringLiteral("New Building"));
    Walk.Shoot(QStringLiteral("05b-building-panel"));
    Walk.Click(QStringLiteral("Back"));
    Walk.Click(QStringLiteral("More information"));
    Walk.Shoot(QStringLiteral("05c-config-tree"));

    Window.OpenStep(TFrm_Ventorama::Item_Login);
    Walk.Shoot(QStringLiteral("06-signed-in-connect"));

    Cls_User& user = *Window.GetCurrentUser();
    // Adds the demo client to the signed-in user. The manage step is opened again so its list
    // shows that client.
    TDemoProject::BuildDemoClient(user);
    Window.OpenStep(TFrm_Ventorama::Item_Manage);
    Walk.Shoot(QStringLiteral("07-clients"));
    Walk.Click(QStringLiteral("More information"));
    Walk.Shoot(QStringLiteral("08-client-more-information"));

    auto* list = Window.findChild<TFrm_ClientList*>();
    // Opens the first card's menu and triggers Edit directly, as EditFirstRoom does for rooms.
    QTest::mouseClick(list->Cards().Card(0)->findChild<QToolButton*>(QStringLiteral("Btn_Menu")),
                      Qt::LeftButton);
    list->Menu().Action(TCardMenu::Edit)->trigger();
    list->Menu().hide();
    Walk.Shoot(QStringLiteral("09-client-panel"));
    Walk.Click(QStringLiteral("Back"));

    // Clicking the demo client opens its projects.
    Walk.Click(TDemoProject::ClientName);
    Walk.Shoot(QStringLiteral("10-projects"));
    ShootDemoConfiguration(Window, Walk);
    ShootProductScreens(Window, Walk);
    ShootSimulationScreens(Window, Walk);

    // Forty clients with long names make the client list longer than the window for picture 11.
    for (int i = 1; i <= 40; ++i)
        Cls_Client::SaveClient(user, nullptr, {}, {}, {},
                               QStringLiteral("Client %1 with a rather long company name").arg(i));
    Window.OpenStep(TFrm_Ventorama::Item_Manage);
    Walk.Shoot(QStringLiteral("11-forty-clients"));

    Window.OpenStep(TFrm_Ventorama::Item_Login);
    // Disconnecting with a project still open asks whether to save it, and No signs out without
    // saving.
    Walk.Click(QStringLiteral("Disconnect"));
    Walk.Shoot(QStringLiteral("12-question-save-project"));
    Walk.Click(QStringLiteral("No"));
    Walk.Shoot(QStringLiteral("13-signed-out"));

    // The portal link goes to TNoBrowser, so no browser opens.
    Walk.Click(QStringLiteral("Forgot your password?"));
    Walk.Shoot(QStringLiteral("14-portal-page"));
    Walk.Click(QStringLiteral("Back"));

    Window.OpenStep(TFrm_Ventorama::Item_Units);
    // mBar is chosen for the picture, then Restore defaults undoes it so later screens show the
    // default units.
    Walk.Click(QStringLiteral("mBar"));
    Walk.Shoot(QStringLiteral("15-units"));
    Walk.Click(QStringLiteral("Restore defaults"));

    Window.OpenStep(TFrm_Ventorama::Item_Colors);
    Walk.Shoot(QStringLiteral("16-colors"));
    // Btn_Color16 is clicked by its object name to open the colour editor.
    QTest::mouseClick(Window.findChild<QToolButton*>(QStringLiteral("Btn_Color16")),
                      Qt::LeftButton);
    Walk.Shoot(QStringLiteral("17-color-editor"));
    Walk.Click(QStringLiteral("Back"));

    Window.OpenStep(TFrm_Ventorama::Item_Login);
    // Only the password is typed, and the email field keeps the address typed before.
    Walk.Type(QStringLiteral("Password"), QStringLiteral("correct horse battery"));
    Walk.Click(QStringLiteral("Connect"));
    ServeUntil([&] { return Window.SelectedStep() == TFrm_Ventorama::Item_Manage; },
               QStringLiteral("the second sign-in"));
    WalkReportAndSettings(Window, Walk, QStringLiteral("en"));
    // Entry 2 gives the Portuguese pictures, whose names end in pt.
    ChooseLanguage(Window, 2);
    WalkReportAndSettings(Window, Walk, QStringLiteral("pt"));
    // The next size starts in English again.
    ChooseLanguage(Window, 0);
}

// A record service that says the program is outdated: the built ventorama-server with a
// newer version record, offering a program file whose signature no key matches. Pausing
// it holds a download under way.
class TOutdatedServer
{
public:
    // Prepares the data folder with the server program's set-version and publish-program commands,
    // then starts it serving and reads its address from standard output.
    explicit TOutdatedServer(const QString& Folder) : v_Folder(Folder)
    {
        Run({QStringLiteral("set-version"), QStringLiteral("--data"), Folder,
             QStringLiteral("Ventorama 4D"), QStringLiteral("67"), QStringLiteral("11"),
             QStringLiteral("21")});
        const QString program =
            QDir(Folder).filePath(QStringLiteral("Ventorama_PV6.7_PDBV1.1_UDBV2.1"));
        // A tiny shell script stands for the offered program file, and its signature file holds 64
        // identical bytes.
        WriteFile(program, "#!/bin/sh\n");
        WriteFile(program + QStringLiteral(".sig"), QByteArray(64, 's'));
        Run({QStringLiteral("publish-program"), QStringLiteral("--data"), Folder, program,
             program + QStringLiteral(".sig")});
        // Port 0 lets the system pick a free port on the loopback address, and the real address is
        // read from the server's output.
        v_Process.start(Program(), {QStringLiteral("serve"), QStringLiteral("--data"), Folder,
                                    QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        const QRegularExpression listening(QStringLiteral("listening on (http://127.0.0.1:\\d+)"));
        QString out;
        // Output is gathered across reads, since the listening line can arrive in pieces. The wait
        // also ends if the process stops, so a failed start is reported here and does not wait out
        // the full minute.
        ServeUntil(
            [&] {
                v_Process.waitForReadyRead(100);
                out += QString::fromUtf8(v_Process.readAllStandardOutput());
                v_BaseUrl = listening.match(out).captured(1);
                return !v_BaseUrl.isEmpty() || v_Process.state() == QProcess::NotRunning;
            },
            QStringLiteral("the outdated server"));
        if (v_BaseUrl.isEmpty())
            Fail(QStringLiteral("the outdated server did not start"));
    }
    // Resumes a paused server first; a stopped process does not act on terminate until it is
    // continued.
    ~TOutdatedServer()
    {
        Pause(false);
        v_Process.terminate();
        v_Process.waitForFinished(30000);
    }

    QString BaseUrl() const { return v_BaseUrl; }
    QString ApiKeyFile() const { return QDir(v_Folder).filePath(QStringLiteral("api-key")); }
    // Sends SIGSTOP or SIGCONT to the server's process id, which ties this class to POSIX systems.
    void Pause(bool Paused) { ::kill(pid_t(v_Process.processId()), Paused ? SIGSTOP : SIGCONT); }

private:
    // The server program is looked for beside this executable.
    static QString Program()
    {
        return QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("ventorama-server"));
    }
    // A short write counts as a failure, as does a file that cannot be opened.
    static void WriteFile(const QString& Path, const QByteArray& Bytes)
    {
        QFile file(Path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
            Fail(QStringLiteral("cannot write ") + Path);
    }
    // Runs one server command to its end, allowing it two minutes. A timeout or a non-zero exit
    // code stops the walk, naming the command from its first argument.
    static void Run(const QStringList& Args)
    {
        QProcess process;
        process.start(Program(), Args);
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            Fail(QStringLiteral("ventorama-server ") + Args.first() + QStringLiteral(" failed"));
    }

    QString v_Folder;
    QString v_BaseUrl;
    QProcess v_Process;
};

// The download panel of an outdated program: while the download runs, once it has been
// refused (this walk has no key that a program file could match), and in a folder the user
// cannot write.
void WalkUpdate(const QSize& Size, const QString& Folder, const QString& ServiceFolder)
{
    // The server lives for the whole function, so both windows below talk to it.
    TOutdatedServer server(ServiceFolder);
    // Points the program at the outdated server and at that server's key file, before any window
    // is made.
    TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("RecordService"),
                             server.BaseUrl());
    TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("ApiKeyFile"),
                             server.ApiKeyFile());
    // The temporary folder is removed when the function returns.
    QTemporaryDir programFolder;
    // Each window is given its own program folder before StartDatabases, so the update check sees
    // that folder.
    const auto start = [&](const QString& ProgramFolder) {
        auto window = std::make_unique<TFrm_Ventorama>();
        window->SetProgramPlace({ProgramFolder, QStringLiteral("Ventorama"), {}});
        window->resize(Size);
        window->show();
        window->StartDatabases();
        return window;
    };
    {
        std::unique_ptr<TFrm_Ventorama> window = start(programFolder.path());
        TWalk walk(*window, Folder);
        // Waits until the download panel shows Lbl_Failure.
        const auto refused = [&] {
            ServeUntil(
                [&] {
                    return window->findChild<QLabel*>(QStringLiteral("Lbl_Failure"))->isVisible();
                },
                QStringLiteral("the refused download"));
        };
        // The first refusal comes without any click, from the check made when the window starts.
        refused();
        walk.Shoot(QStringLiteral("30-update-refused"));
        // Retry with the server held: the download stays under way for the picture.
        server.Pause(true);
        walk.Click(QStringLiteral("Retry"));
        // Waits three of the download panel's steps, so the progress has moved before the picture.
        QTest::qWait(3 * TFrm_Download::StepMs);
        walk.Shoot(QStringLiteral("31-update-download"));
        // Resumes the server and waits for the second refusal, so the window closes with no
        // download running.
        server.Pause(false);
        refused();
    }
    {
        // A folder inside the temporary one that this walk never creates is given as the program
        // folder for picture 32.
        std::unique_ptr<TFrm_Ventorama> window =
            start(QDir(programFolder.path()).filePath(QStringLiteral("usr/bin")));
        TWalk walk(*window, Folder);
        walk.Shoot(QStringLiteral("32-update-folder-not-writable"));
    }
    // Clears the record service setting that was pointed at this server.
    TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("RecordService"), {});
}

// Takes the portal pages instead of the browser.
class TNoBrowser : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Does nothing, so http links are swallowed; it must be a slot, since main registers it by the
    // name Open.
    void Open(const QUrl&) {}
};

// Reads WIDTHxHEIGHT. "1024x800" gives 1024 by 800, while "1024" or "axb" makes toInt report
// failure and stops the walk.
QSize ParseSize(const QString& Text)
{
    const QStringList parts = Text.split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    const QSize size =
        parts.size() == 2 ? QSize(parts[0].toInt(&wide), parts[1].toInt(&high)) : QSize();
    if (!wide || !high)
        Fail(QStringLiteral("not a size: ") + Text);
    return size;
}

} // namespace

// Exit codes: 2 for missing arguments, 1 when any step fails, 0 when every size was walked.
int main(int argc, char* argv[])
{
    TVentoramaApplication app(argc, argv);
    // Drops the program's own path, leaving the output folder and the sizes.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: ventorama-screenshots OUT_DIR [WIDTHxHEIGHT ...]\n";
        return 2;
    }
    try {
        const QString out = args.takeFirst();
        // With no size given, two sizes are walked.
        if (args.isEmpty())
            args = {QStringLiteral("1024x800"), QStringLiteral("1600x1000")};
        // A fresh user: the walk never touches the settings or projects of whoever runs it.
        QTemporaryDir home;
        // Settings, data and program folders all point into a temporary home that is removed on
        // exit.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath("config"));
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        // Portal pages stay here instead of opening a browser.
        TNoBrowser browser;
        // From here on, http links go to browser.Open and no browser opens.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
        for (const QString& sizeText : args) {
            const QSize size = ParseSize(sizeText);
            // Each size has its own subfolder named after its text, such as OUT_DIR/1024x800.
            const QString folder = QDir(out).filePath(sizeText);
            if (!QDir().mkpath(folder))
                Fail(QStringLiteral("cannot create ") + folder);
            {
                // The window is scoped, so it is destroyed before WalkUpdate makes windows of its
                // own.
                TFrm_Ventorama window;
                // An update never touches the folder the walk runs from.
                window.SetProgramPlace({home.filePath("program"), QStringLiteral("Ventorama"), {}});
                window.resize(size);
                window.show();
                window.StartDatabases();
                // The catalogue loads online, and the walk starts only once it has loaded.
                ServeUntil([] { return TOnlineCatalogue::IsCatalogueLoaded(); },
                           QStringLiteral("the catalogue"));
                TWalk walk(window, folder);
                WalkScreens(window, walk);
            }
            // Each size gets its own server data folder, so a record service run at one size is
            // not reused at the next.
            WalkUpdate(size, folder, home.filePath(QStringLiteral("outdated-") + sizeText));
            // The next size starts as a fresh user again.
            QDir(home.filePath("data")).removeRecursively();
        }
        // Removes the handler before browser, which it points to, goes out of scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    } catch (const std::exception& error) {
        // Fail's message names the step that failed, such as the caption or file it could not
        // find.
        QTextStream(stderr) << "ventorama-screenshots: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

#include "ScreenshotWalk.moc"
