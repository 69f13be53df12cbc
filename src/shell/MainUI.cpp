/*
 * Builds and runs the main window: a command list on the left whose rows match the TStep values
 * one to one, a stacked work area for the step screens, an error strip above it, a hover-help
 * strip at the bottom and a message overlay. A click on a row goes through OpenStep, which checks
 * v_Enabled and then, under Guarded, selects the row, shows the step's screen and records the step
 * as the last good one. An exception thrown there reaches ShowUnhandledError, whose OK sends the
 * user back to that step. Each screen is made on first use by its accessor, which also connects
 * the screen's signals to the window's step slots. A timer calls KeepRecovery every three seconds.
 */
#include "shell/MainUI.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/AppSettings.h"
#include "foundation/BaseMsg.h"
#include "foundation/ColorStore.h"
#include "foundation/FormTranslation.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/ProgramVersion.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "online/OnlineCatalogue.h"
#include "screens/config/Config.h"
#include "screens/login/Intro.h"
#include "screens/login/WebPage.h"
#include "screens/manage/ClientOverview.h"
#include "screens/manage/EditProject.h"
#include "screens/manage/ProjectOverview.h"
#include "screens/positioning/Positioning.h"
#include "screens/product/DimProduct.h"
#include "screens/product/Product.h"
#include "screens/product/RangeList.h"
#include "screens/reporting/Reporting.h"
#include "screens/settings/Colors.h"
#include "screens/settings/Preferences.h"
#include "screens/settings/Units.h"
#include "screens/simulation/Simulation.h"
#include "shell/MessageOverlay.h"
#include "shell/OnlineStart.h"
#include "shell/VentoramaApplication.h"
#include "widgets/Screen.h"
#include "widgets/ShortMessage.h"
#include "widgets/WidgetTranslation.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One row of the command list: the object name kept as the row's data, the caption before
// translation, and the message number whose text becomes the row's status tip.
struct TCommandItem
{
    const char* Name;
    const char* Caption;
    int HoverMsgNr;
};

// Indexed by TStep. BuildLayout adds the rows in this order, so LB_Commands->row(Item) casts
// straight to a TStep and item(step) is that step's row. A new step needs its entry at the same
// position as in the enum.
constexpr TCommandItem CommandItems[TFrm_Ventorama::StepCount] = {
    {"Item_Login", "Connect", 289},
    {"Item_Manage", "Manage", 294},
    {"Item_Project", "Project", 319},
    {"Item_Config", "Configuration", 170},
    {"Item_Product", "Product", 316},
    {"Item_Positioning", "Positioning", 313},
    {"Item_Simulation", "Simulation", 376},
    {"Item_Reporting", "Reporting", 332},
    {"Item_Units", "Units / Dimensions", 405},
    {"Item_Preferences", "Preferences", 314},
    {"Item_Colors", "Colors", 168},
};

// Row colours for RefreshItem: red marks the selected row whether or not it is enabled, blue an
// enabled row, grey a disabled one.
const QColor EnabledColor(0xFF006FAD);
const QColor DisabledColor(0xFF4A4A4A);
const QColor SelectedColor(0xFFFF0000);
const QColor ErrorTextColor(0xFFFF0000);

constexpr int MinimumWidth = 1024;
constexpr int MinimumHeight = 800;
// The hover strip keeps room for at least this many lines of text.
constexpr int HoverLines = 2;
// KeepRecovery runs every 3000 ms, that is every 3 s.
constexpr int RecoveryIntervalMs = 3000;

// Units, Preferences and Colors, the steps from Item_Units on, are enabled by the constructor, and
// EnableStep cannot turn them off.
bool IsFreeStep(int step)
{
    return step >= TFrm_Ventorama::Item_Units;
}

} // namespace

TFrm_Ventorama::TFrm_Ventorama(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("Frm_Ventorama"));
    setMinimumSize(MinimumWidth, MinimumHeight);

    RegisterWidgetTranslation();
    // The message form is in place before TranslateWindow, which translates it together with the
    // window.
    v_FrmMsgs = new TFrm_Msgs(this);
    v_FrmMsgs->Install();
    TAppSettings::Load();

    BuildLayout();
    TranslateWindow();

    // At the start only Connect and the three free steps are enabled. Every other step stays off
    // until EnableStep turns it on.
    for (int step = 0; step < StepCount; ++step)
        v_Enabled[step] = step == Item_Login || IsFreeStep(step);
    // Paints every row. v_Selected is still StepCount, so no row shows as selected.
    for (int step = 0; step < StepCount; ++step)
        RefreshItem(static_cast<TStep>(step));
    // Quitting the application, not only closing the window, asks the communication thread to
    // stop.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &TFrm_Ventorama::StopCommunication);
    // The lambda captures this, so the destructor clears the handler before the window goes.
    TVentoramaApplication::SetLastResortHandler(
        [this](const QString& Message) { ShowUnhandledError(Message); });
    v_RecoveryTimer = new QTimer(this);
    v_RecoveryTimer->setInterval(RecoveryIntervalMs);
    connect(v_RecoveryTimer, &QTimer::timeout, this, &TFrm_Ventorama::KeepRecovery);
    v_RecoveryTimer->start();
}

// Closing or quitting has stopped the communication threads; freeing the databases ends
// any left without serving events and drops the reports still queued.
TFrm_Ventorama::~TFrm_Ventorama()
{
    // Cleared first, so no error raised during teardown calls into a window that is being
    // destroyed.
    TVentoramaApplication::SetLastResortHandler(nullptr);
    TOnlineCatalogue::SetChainReports({}, {});
    // A report being built borrows the project: the screen ends the build first.
    delete v_FrmReporting;
    v_CurrentSimProject.reset();
    v_OnlineStart.reset();
    TAppSettings::Save();
    // Cleared last, after everything that might still read message texts has been freed.
    TBaseMsg::SetLoadFunction(nullptr);
}

// Lays out a fixed 220-pixel command column on the left and a top bar with the title and the
// connection label. The middle column holds the error strip above the stacked work area, and the
// hover strip runs along the bottom.
void TFrm_Ventorama::BuildLayout()
{
    auto* rectCommands = new QFrame(this);
    rectCommands->setObjectName(QStringLiteral("Rect_Commands"));
    rectCommands->setFixedWidth(220);
    LB_Commands = new QListWidget(rectCommands);
    LB_Commands->setObjectName(QStringLiteral("LB_Commands"));
    // The list draws no selection of its own: RefreshItem's colours show the selected step. Mouse
    // tracking makes hovering over a row send its status tip, which event() shows in the hover
    // strip.
    LB_Commands->setSelectionMode(QAbstractItemView::NoSelection);
    LB_Commands->setMouseTracking(true);
    LB_Commands->setFocusPolicy(Qt::NoFocus);
    for (const TCommandItem& command : CommandItems) {
        auto* item = new QListWidgetItem(QString::fromUtf8(command.Caption), LB_Commands);
        item->setData(Qt::UserRole, QString::fromLatin1(command.Name));
        item->setSizeHint(QSize(200, 36));
    }
    auto* commandsLayout = new QVBoxLayout(rectCommands);
    commandsLayout->setContentsMargins(0, 0, 0, 0);
    commandsLayout->addWidget(LB_Commands);

    auto* rectBackground = new QFrame(this);
    rectBackground->setObjectName(QStringLiteral("Rect_Background"));
    Lbl_Title = new QLabel(QStringLiteral("Ventorama"), rectBackground);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_Title"));
    TScreen::ShowAsTitle(Lbl_Title, 1.8);
    Lbl_Connection = new QLabel(rectBackground);
    Lbl_Connection->setObjectName(QStringLiteral("Lbl_Connection"));
    auto* backgroundLayout = new QHBoxLayout(rectBackground);
    backgroundLayout->addWidget(Lbl_Title);
    backgroundLayout->addStretch();
    backgroundLayout->addWidget(Lbl_Connection);

    Frm_ShortError = new TFrm_ShortMessage(this);
    Frm_ShortError->setObjectName(QStringLiteral("Frm_ShortError"));
    Frm_ShortError->SetColor(ErrorTextColor, Qt::white);
    // The error strip starts hidden.
    Frm_ShortError->hide();
    Rect_Ventorama = new QStackedWidget(this);
    Rect_Ventorama->setObjectName(QStringLiteral("Rect_Ventorama"));
    auto* layVentorama = new QVBoxLayout;
    layVentorama->setObjectName(QStringLiteral("Lay_Ventorama"));
    layVentorama->setContentsMargins(8, 0, 8, 0);
    layVentorama->addWidget(Frm_ShortError);
    layVentorama->addWidget(Rect_Ventorama, 1);

    Frm_ShortExplain = new TFrm_ShortMessage(this);
    Frm_ShortExplain->setObjectName(QStringLiteral("Frm_ShortExplain"));
    Frm_ShortExplain->SetColor(DisabledColor, Qt::white);
    Frm_ShortExplain->SetMinimumLines(HoverLines);

    auto* body = new QHBoxLayout;
    body->addWidget(rectCommands);
    body->addLayout(layVentorama, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(rectBackground);
    root->addLayout(body, 1);
    root->addWidget(Frm_ShortExplain);

    // Not added to any layout, unlike the other parts of the window.
    Rect_Message = new TMessageOverlay(this);

    // The clicked row's index is the step. OpenStep ignores it when the step is disabled.
    connect(LB_Commands, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
        OpenStep(static_cast<TStep>(LB_Commands->row(Item)));
    });
}

// Uses the language index from the preferences. The title is message 437 with the version's
// parameters filled in. The connection label shows the signed-in user's display name, or message
// 123 when nobody is signed in. The rows' status tips are read again, so the hover help follows
// the language.
void TFrm_Ventorama::TranslateWindow()
{
    const int language = TPreferenceStore::GetLanguageIndex();
    TFormTranslation::FormToTranslate(v_FrmMsgs, language);
    TFormTranslation::FormToTranslate(this, language);
    setWindowTitle(TBaseMsg::GetUnicodeString(437, ProgramVersion::TitleParams()));
    Lbl_Connection->setText(v_CurrentUser ? v_CurrentUser->GetDisplayName()
                                          : TBaseMsg::GetUnicodeString(123));
    for (int step = 0; step < StepCount; ++step)
        LB_Commands->item(step)->setStatusTip(
            TBaseMsg::GetUnicodeString(CommandItems[step].HoverMsgNr));
}

void TFrm_Ventorama::LanguageChanged()
{
    // The terms are reloaded first, so the texts that follow come in the new language.
    TVentoramaDB::LoadLanguageTerms();
    TranslateWindow();
    // Only the visible screen redefines its help now. The other screens get theirs when ShowScreen
    // places them again.
    if (TScreen* screen = qobject_cast<TScreen*>(CurrentScreen()))
        screen->DefineShortHelp();
}

bool TFrm_Ventorama::event(QEvent* Event)
{
    // Every control's hover help arrives here as its status tip.
    if (Event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(Event)->tip();
        // An empty tip, as sent when the pointer leaves a control, is swallowed without clearing
        // the strip. The last help therefore stays visible.
        if (!tip.isEmpty())
            Frm_ShortExplain->ShowText(tip);
        // Returning true keeps status tips from travelling further up to the parent.
        return true;
    }
    return QWidget::event(Event);
}

void TFrm_Ventorama::closeEvent(QCloseEvent* Event)
{
    // The helper may only take over once the download has ended.
    if (v_FrmIntro && v_FrmIntro->IsDownloading() && !v_FrmIntro->DownloadCompleted()) {
        Event->ignore();
        return;
    }
    // A close is refused with message 56 in the error strip while the Connect screen does not
    // report itself disconnected. When that screen was never made, the window closes.
    if (v_FrmIntro && !v_FrmIntro->IsDisconnected()) {
        Event->ignore();
        Frm_ShortError->ShowErrorMessage(56);
        return;
    }
    StopCommunication();
    QWidget::closeEvent(Event);
}

// Closing and aboutToQuit both call this, so it can run twice. It does nothing before the
// databases have been started.
void TFrm_Ventorama::StopCommunication()
{
    if (v_OnlineStart)
        TOnlineCatalogue::GracefullStopThread(true);
}

// A disabled row is italic even while it is selected.
void TFrm_Ventorama::RefreshItem(TStep Step)
{
    QListWidgetItem* item = LB_Commands->item(Step);
    const QColor color =
        Step == v_Selected ? SelectedColor : (v_Enabled[Step] ? EnabledColor : DisabledColor);
    item->setForeground(color);
    QFont font = item->font();
    font.setItalic(!v_Enabled[Step]);
    item->setFont(font);
}

void TFrm_Ventorama::EnableStep(TStep Step, bool Enabled)
{
    // Turning a step off has no effect on the free steps.
    v_Enabled[Step] = Enabled || IsFreeStep(Step);
    RefreshItem(Step);
}

// For example, DisableAfter(Item_Config) turns off Reporting, Simulation, Positioning and Product
// and leaves Config on. DisableAfter(Item_Login) turns off everything from Reporting down to
// Manage. Connect and the free steps are never touched.
void TFrm_Ventorama::DisableAfter(TStep Step)
{
    for (int step = Item_Reporting; step > Step && step >= Item_Manage; --step)
        EnableStep(static_cast<TStep>(step), false);
}

void TFrm_Ventorama::EnableCommands(bool Enabled)
{
    // Turns off the whole list so that clicks never reach OpenStep; v_Enabled stays as it was.
    LB_Commands->setEnabled(Enabled);
}

void TFrm_Ventorama::SelectStep(TStep Step)
{
    const TStep previous = v_Selected;
    v_Selected = Step;
    // StepCount means no row has been selected yet, so there is no old row to repaint.
    if (previous != StepCount)
        RefreshItem(previous);
    RefreshItem(Step);
}

void TFrm_Ventorama::OpenStep(TStep Step)
{
    // A disabled step is ignored silently, with no message.
    if (!v_Enabled[Step])
        return;
    Guarded([&] {
        SelectStep(Step);
        ShowStepScreen(Step);
        // Set only when ShowStepScreen returns normally. After a throw it keeps the earlier step,
        // and ShowUnhandledError returns there, which also moves the selected row back.
        v_LastGoodStep = Step;
    });
}

QWidget* TFrm_Ventorama::CurrentScreen() const
{
    return Rect_Ventorama->currentWidget();
}

void TFrm_Ventorama::ShowScreen(TScreen* Screen)
{
    // Leaving the units, the preferences or the colours keeps what was set there, also when
    // the program dies later.
    const QWidget* leaving = CurrentScreen();
    if (Screen != leaving && leaving &&
        (leaving == v_FrmUnits || leaving == v_FrmColors || leaving == v_FrmPreferences))
        TAppSettings::Save();
    Frm_ShortError->ShowErrorMessage(0);
    // The help of the last screen's control does not belong to the next.
    Frm_ShortExplain->ClearMessage();
    // A screen joins the stack the first time it is shown. Its position in the stack has nothing
    // to do with its step number.
    if (Rect_Ventorama->indexOf(Screen) < 0)
        Rect_Ventorama->addWidget(Screen);
    // The screen is translated each time it is shown, so a language change made while it was
    // hidden takes effect.
    TFormTranslation::FormToTranslate(Screen, TPreferenceStore::GetLanguageIndex());
    Screen->DefineShortHelp();
    Rect_Ventorama->setCurrentWidget(Screen);
}

TFrm_Intro* TFrm_Ventorama::Intro()
{
    // The portal is set only when the databases had already started when the Connect screen was
    // made.
    if (!v_FrmIntro) {
        v_FrmIntro = new TFrm_Intro(*this, Rect_Ventorama);
        connect(v_FrmIntro, &TFrm_Intro::SignedIn, this, &TFrm_Ventorama::SignedIn);
        connect(v_FrmIntro, &TFrm_Intro::SignedOut, this, &TFrm_Ventorama::AfterSignOut);
        connect(v_FrmIntro, &TFrm_Intro::WebPageShown, this, &TFrm_Ventorama::ShowWebPage);
        if (v_OnlineStart)
            v_FrmIntro->SetPortal(v_OnlineStart->GetServices().PortalAddress(),
                                  v_OnlineStart->GetServices().Transport);
    }
    return v_FrmIntro;
}

TFrm_WebPage* TFrm_Ventorama::WebPage()
{
    if (!v_FrmWebPage) {
        v_FrmWebPage = new TFrm_WebPage(Rect_Ventorama);
        // Back goes through OpenStep, so it only works while Connect is enabled.
        connect(v_FrmWebPage, &TFrm_WebPage::Back, this, [this] { OpenStep(Item_Login); });
    }
    return v_FrmWebPage;
}

TFrm_ClientOverview* TFrm_Ventorama::ClientOverview()
{
    if (!v_FrmClientOverview) {
        v_FrmClientOverview = new TFrm_ClientOverview(*this, Rect_Ventorama);
        // Both overviews send NewProject and ClientListChanged to the same slots. A project opened
        // from the client overview goes to OpenClientProject with its client; one opened from the
        // project overview goes to OpenProject.
        connect(v_FrmClientOverview, &TFrm_ClientOverview::ClientChosen, this,
                &TFrm_Ventorama::ClientChosen);
        connect(v_FrmClientOverview, &TFrm_ClientOverview::NewProject, this,
                &TFrm_Ventorama::NewProject);
        connect(v_FrmClientOverview, &TFrm_ClientOverview::OpenProject, this,
                &TFrm_Ventorama::OpenClientProject);
        connect(v_FrmClientOverview, &TFrm_ClientOverview::ClientListChanged, this,
                &TFrm_Ventorama::ClientListChanged);
    }
    return v_FrmClientOverview;
}

TFrm_ProjectOverview* TFrm_Ventorama::ProjectOverview()
{
    if (!v_FrmProjectOverview) {
        v_FrmProjectOverview = new TFrm_ProjectOverview(*this, Rect_Ventorama);
        connect(v_FrmProjectOverview, &TFrm_ProjectOverview::NewProject, this,
                &TFrm_Ventorama::NewProject);
        connect(v_FrmProjectOverview, &TFrm_ProjectOverview::OpenProject, this,
                &TFrm_Ventorama::OpenProject);
        connect(v_FrmProjectOverview, &TFrm_ProjectOverview::EditProject, this,
                &TFrm_Ventorama::EditProject);
        connect(v_FrmProjectOverview, &TFrm_ProjectOverview::ClientListChanged, this,
                &TFrm_Ventorama::ClientListChanged);
    }
    return v_FrmProjectOverview;
}

TFrm_EditProject* TFrm_Ventorama::EditProjectScreen()
{
    if (!v_FrmEditProject) {
        v_FrmEditProject = new TFrm_EditProject(*this, Rect_Ventorama);
        v_FrmEditProject->setObjectName(QStringLiteral("FEditProj"));
        connect(v_FrmEditProject, &TFrm_EditProject::ProjectSaved, this,
                &TFrm_Ventorama::ProjectSaved);
    }
    return v_FrmEditProject;
}

TFrm_Config* TFrm_Ventorama::Config()
{
    if (!v_FrmConfig) {
        v_FrmConfig = new TFrm_Config(*this, Rect_Ventorama);
        connect(v_FrmConfig, &TFrm_Config::RoomChosen, this, &TFrm_Ventorama::RoomChosen);
        connect(v_FrmConfig, &TFrm_Config::RoomChanged, this, &TFrm_Ventorama::RoomChanged);
    }
    return v_FrmConfig;
}

TFrm_Product* TFrm_Ventorama::Product()
{
    if (!v_FrmProduct) {
        v_FrmProduct = new TFrm_Product(*this, Rect_Ventorama);
        connect(v_FrmProduct, &TFrm_Product::SubCategoryChosen, this,
                &TFrm_Ventorama::SubCategoryChosen);
        connect(v_FrmProduct, &TFrm_Product::RangeChosen, this, &TFrm_Ventorama::RangeChosen);
        // Goes through OpenStep, so nothing happens while Configuration is disabled.
        connect(v_FrmProduct, &TFrm_Product::ToConfiguration, this,
                [this] { OpenStep(Item_Config); });
    }
    return v_FrmProduct;
}

TFrm_RangeList* TFrm_Ventorama::RangeList()
{
    if (!v_FrmRangeList) {
        v_FrmRangeList = new TFrm_RangeList(Rect_Ventorama);
        connect(v_FrmRangeList, &TFrm_RangeList::RangeChosen, this, &TFrm_Ventorama::RangeChosen);
    }
    return v_FrmRangeList;
}

TFrm_DimProduct* TFrm_Ventorama::DimProduct()
{
    if (!v_FrmDimProduct) {
        v_FrmDimProduct = new TFrm_DimProduct(*this, Rect_Ventorama);
        // Back from the sizing calls RangeChosen with a null product.
        connect(v_FrmDimProduct, &TFrm_DimProduct::Back, this, [this] { RangeChosen(nullptr); });
        connect(v_FrmDimProduct, &TFrm_DimProduct::ToPositioning, this,
                &TFrm_Ventorama::ToPositioning);
    }
    return v_FrmDimProduct;
}

TFrm_Positioning* TFrm_Ventorama::Positioning()
{
    if (!v_FrmPositioning) {
        v_FrmPositioning = new TFrm_Positioning(*this, Rect_Ventorama);
        // Back from the positioning returns to the sizing. ContinueRoom goes to the same slot as
        // choosing a room in Configuration.
        connect(v_FrmPositioning, &TFrm_Positioning::Back, this, &TFrm_Ventorama::ToSizing);
        connect(v_FrmPositioning, &TFrm_Positioning::ContinueRoom, this,
                &TFrm_Ventorama::RoomChosen);
    }
    return v_FrmPositioning;
}

TFrm_Simulation* TFrm_Ventorama::Simulation()
{
    if (!v_FrmSimulation) {
        v_FrmSimulation = new TFrm_Simulation(*this, Rect_Ventorama);
        connect(v_FrmSimulation, &TFrm_Simulation::Back, this, &TFrm_Ventorama::ToPositioning);
        connect(v_FrmSimulation, &TFrm_Simulation::Continue, this,
                [this] { OpenStep(Item_Reporting); });
    }
    return v_FrmSimulation;
}

TFrm_Colors* TFrm_Ventorama::Colors()
{
    // No signals are connected. What is set here is kept by ShowScreen's save when the user leaves
    // the screen.
    if (!v_FrmColors)
        v_FrmColors = new TFrm_Colors(Rect_Ventorama);
    return v_FrmColors;
}

TFrm_Units* TFrm_Ventorama::Units()
{
    if (!v_FrmUnits) {
        v_FrmUnits = new TFrm_Units(Rect_Ventorama);
        connect(v_FrmUnits, &TFrm_Units::UnitChanged, this, &TFrm_Ventorama::UnitChanged);
    }
    return v_FrmUnits;
}

TFrm_Preferences* TFrm_Ventorama::Preferences()
{
    if (!v_FrmPreferences) {
        v_FrmPreferences = new TFrm_Preferences(Rect_Ventorama);
        connect(v_FrmPreferences, &TFrm_Preferences::LanguageChanged, this,
                &TFrm_Ventorama::LanguageChanged);
    }
    return v_FrmPreferences;
}

TFrm_Reporting* TFrm_Ventorama::Reporting()
{
    // No signals are connected. The destructor deletes this screen itself, before the project.
    if (!v_FrmReporting)
        v_FrmReporting = new TFrm_Reporting(*this, Rect_Ventorama);
    return v_FrmReporting;
}

void TFrm_Ventorama::ShowWebPage(const QString& Url)
{
    // WebPage() makes the screen on first use, and the page is loaded before the screen is shown.
    WebPage()->DisplayPage(Url);
    ShowScreen(WebPage());
}

QString TFrm_Ventorama::ShownMessage() const
{
    // Empty whenever the overlay is not showing, even if its panel still holds text.
    return Rect_Message->IsShowing() ? Rect_Message->Panel().Text() : QString();
}

void TFrm_Ventorama::AskQuestion(int MsgNr, const QStringList& Params, TAnswer Answer)
{
    // The text is message MsgNr with Params filled in. It is shown as a question with Yes and No
    // buttons, and Answer is handed to the panel.
    Rect_Message->Panel().ShowMessage(TBaseMsg::GetUnicodeString(MsgNr, Params),
                                      TFrm_Message::Question, std::move(Answer),
                                      TFrm_Message::YesNoButtons, Qt::black);
}

void TFrm_Ventorama::ShowUnhandledError(const QString& Message)
{
    // The step that failed may have disabled the commands while it asked a question.
    EnableCommands(true);
    Rect_Message->Panel().ShowMessage(
        Message, TFrm_Message::Error,
        [this](bool) {
            // Reset to Connect before reopening. If reopening throws again, the next error falls
            // back to Connect instead of the same failing step, and a successful OpenStep sets the
            // value back to the step.
            const TStep back = v_LastGoodStep;
            v_LastGoodStep = Item_Login;
            // A step that has been disabled in the meantime cannot be reopened, so the user lands
            // on Connect.
            OpenStep(IsStepEnabled(back) ? back : Item_Login);
        },
        TFrm_Message::OKButton, QColor(TColorStore::Alarm));
}

void TFrm_Ventorama::Guarded(const std::function<void()>& Work)
{
    // Only exceptions derived from std::exception are caught and shown; any other exception passes
    // on to the caller.
    try {
        Work();
    } catch (const std::exception& error) {
        ShowUnhandledError(QString::fromUtf8(error.what()));
    }
}
