#include "shell/MainUI.h"

#include "foundation/AppSettings.h"
#include "foundation/BaseMsg.h"
#include "foundation/FormTranslation.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/ProgramVersion.h"
#include "online/OnlineCatalogue.h"
#include "shell/OnlineStart.h"
#include "shell/WidgetTranslation.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

struct TCommandItem
{
    const char* Name;
    const char* Caption;
    int HoverMsgNr;
};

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

const QColor EnabledColor(0xFF006FAD);
const QColor DisabledColor(0xFF4A4A4A);
const QColor SelectedColor(0xFFFF0000);

bool IsFreeStep(int step)
{
    return step >= TFrm_Ventorama::Item_Units;
}

} // namespace

TFrm_Ventorama::TFrm_Ventorama(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("Frm_Ventorama"));
    setMinimumSize(1024, 800);

    RegisterWidgetTranslation();
    v_FrmMsgs = new TFrm_Msgs(this);
    v_FrmMsgs->Install();
    TAppSettings::Load();

    BuildLayout();
    TranslateWindow();

    for (int step = 0; step < StepCount; ++step)
        v_Enabled[step] = step == Item_Login || IsFreeStep(step);
    for (int step = 0; step < StepCount; ++step)
        RefreshItem(static_cast<TStep>(step));
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &TFrm_Ventorama::StopCommunication);
}

// Closing or quitting has stopped the communication threads; freeing the databases ends
// any left without serving events and drops the reports still queued.
TFrm_Ventorama::~TFrm_Ventorama()
{
    TOnlineCatalogue::SetChainReports({}, {});
    v_OnlineStart.reset();
    TAppSettings::Save();
    TBaseMsg::SetLoadFunction(nullptr);
}

void TFrm_Ventorama::closeEvent(QCloseEvent* Event)
{
    StopCommunication();
    QWidget::closeEvent(Event);
}

void TFrm_Ventorama::StopCommunication()
{
    if (v_OnlineStart)
        TOnlineCatalogue::GracefullStopThread(true);
}

void TFrm_Ventorama::BuildLayout()
{
    auto* rectCommands = new QFrame(this);
    rectCommands->setObjectName(QStringLiteral("Rect_Commands"));
    rectCommands->setFixedWidth(220);
    LB_Commands = new QListWidget(rectCommands);
    LB_Commands->setObjectName(QStringLiteral("LB_Commands"));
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
    QFont titleFont = Lbl_Title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    Lbl_Title->setFont(titleFont);
    Lbl_Connection = new QLabel(rectBackground);
    Lbl_Connection->setObjectName(QStringLiteral("Lbl_Connection"));
    auto* backgroundLayout = new QHBoxLayout(rectBackground);
    backgroundLayout->addWidget(Lbl_Title);
    backgroundLayout->addStretch();
    backgroundLayout->addWidget(Lbl_Connection);

    Frm_ShortError = new QLabel(this);
    Frm_ShortError->setObjectName(QStringLiteral("Frm_ShortError"));
    Frm_ShortError->setStyleSheet(QStringLiteral("color: red; background: white;"));
    Frm_ShortError->hide();
    Rect_Ventorama = new QFrame(this);
    Rect_Ventorama->setObjectName(QStringLiteral("Rect_Ventorama"));
    Rect_Ventorama->setFrameShape(QFrame::StyledPanel);
    auto* layVentorama = new QVBoxLayout;
    layVentorama->setObjectName(QStringLiteral("Lay_Ventorama"));
    layVentorama->setContentsMargins(8, 0, 8, 0);
    layVentorama->addWidget(Frm_ShortError);
    layVentorama->addWidget(Rect_Ventorama, 1);

    Frm_ShortExplain = new QLabel(this);
    Frm_ShortExplain->setObjectName(QStringLiteral("Frm_ShortExplain"));
    Frm_ShortExplain->setWordWrap(true);
    Frm_ShortExplain->setMinimumHeight(40);

    auto* body = new QHBoxLayout;
    body->addWidget(rectCommands);
    body->addLayout(layVentorama, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(rectBackground);
    root->addLayout(body, 1);
    root->addWidget(Frm_ShortExplain);

    connect(LB_Commands, &QListWidget::itemClicked, this, &TFrm_Ventorama::ItemClicked);
    connect(LB_Commands, &QListWidget::itemEntered, this, &TFrm_Ventorama::ShowHoverHelp);
}

void TFrm_Ventorama::TranslateWindow()
{
    const int language = TPreferenceStore::GetLanguageIndex();
    TFormTranslation::FormToTranslate(v_FrmMsgs, language);
    TFormTranslation::FormToTranslate(this, language);
    setWindowTitle(TBaseMsg::GetUnicodeString(437, ProgramVersion::TitleParams()));
    Lbl_Connection->setText(TBaseMsg::GetUnicodeString(123));
    for (int step = 0; step < StepCount; ++step)
        LB_Commands->item(step)->setToolTip(
            TBaseMsg::GetUnicodeString(CommandItems[step].HoverMsgNr));
}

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
    v_Enabled[Step] = Enabled || IsFreeStep(Step);
    RefreshItem(Step);
}

void TFrm_Ventorama::DisableAfter(TStep Step)
{
    for (int step = Item_Reporting; step > Step && step >= Item_Manage; --step)
        EnableStep(static_cast<TStep>(step), false);
}

void TFrm_Ventorama::SelectStep(TStep Step)
{
    if (!v_Enabled[Step])
        return;
    const TStep previous = v_Selected;
    v_Selected = Step;
    if (previous != StepCount)
        RefreshItem(previous);
    RefreshItem(Step);
    Frm_ShortError->clear();
    Frm_ShortError->hide();
}

void TFrm_Ventorama::ItemClicked(QListWidgetItem* Item)
{
    SelectStep(static_cast<TStep>(LB_Commands->row(Item)));
}

void TFrm_Ventorama::StartDatabases()
{
    TOnlineCatalogue::SetChainReports({},
                                      [this](const QString& Message) { ShowShortError(Message); });
    v_OnlineStart.reset();
    try {
        v_OnlineStart = std::make_unique<TOnlineStart>();
    } catch (const std::exception& error) {
        v_OnlineStart.reset();
        ShowShortError(QString::fromUtf8(error.what()));
    }
    DisableAfter(Item_Login);
    const QString failure = Frm_ShortError->text();
    SelectStep(Item_Login);
    if (!failure.isEmpty())
        ShowShortError(failure);
}

QString TFrm_Ventorama::GetShortError() const
{
    return Frm_ShortError->text();
}

void TFrm_Ventorama::ShowShortError(const QString& Message)
{
    Frm_ShortError->setText(Message);
    Frm_ShortError->show();
}

void TFrm_Ventorama::ShowHoverHelp(QListWidgetItem* Item)
{
    Frm_ShortExplain->setText(Item ? Item->toolTip() : QString());
}
