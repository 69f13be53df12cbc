/*
 * Runs the product choice for one room's usage, either along a guided path (usage, market,
 * tertiary applications, installation type, category, sub category) or by looking up a range by
 * name. Each guided step calls the next in a fixed chain: ChooseUsage calls ChooseSegment, which
 * calls SubSegmentsChanged, then ChooseMounting, then ChooseCategory, which fills the sub-category
 * tiles; a later step re-runs only the steps after it. The chain shares the current room, its
 * selection setting, the grill kind, market, application bits, mounting, category and chosen sub
 * category. SetRoomFloorBuilding must come first, since ChooseUsage and SetupProductSelection do
 * nothing without a room. Continue and a double-clicked tile send the chosen sub category on; Open
 * Range sends a looked-up range.
 */
#include "screens/product/Product.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/PreferenceStore.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "screens/product/ProductIcons.h"
#include "screens/product/ProductTiles.h"
#include "screens/product/Usage.h"
#include "screens/RoomPlace.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"
#include "widgets/Tile.h"
#include "widgets/TileGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One option of a choice: its value is the button id (or, for applications, the bit it adds), then
// the widget's object name, its caption and the help message number that DefineShortHelp gives it.
struct TChoice
{
    int Value;
    const char* Name;
    const char* Caption;
    int HelpMsgNr;
};

// Market ids 1 to 4; ChooseUsage keeps a stored market only in this range, and only market 1 shows
// the tertiary applications.
constexpr TChoice Segments[] = {
    {1, "Btn_Tertiary", "Tertiary", 268},
    {2, "Btn_Industry", "Industry", 266},
    {3, "Btn_Hospital", "Hospital", 264},
    {4, "Btn_AllProducts", "All Products", 259},
};
// The tertiary applications in bit order.
constexpr TChoice Applications[] = {
    {1, "CB_Offices", "Offices, Open spaces, Meeting rooms", 269},
    {2, "CB_Commercial", "Commercial agencies, Shops, Restaurants, Multipurpose rooms", 269},
    {4, "CB_LargeVolumes", "Large volumes, Halls, Auditorium, Cinema", 269},
    {8, "CB_DeltaT", "Large delta T air treatment", 269},
    {16, "CB_Kitchen", "Kitchen", 269},
};
// Button ids 1 to 4; CeilingOrWall (5) has no button and is mapped onto ceiling and wall in
// SubSegmentsChanged.
constexpr TChoice Mountings[] = {
    {1, "Btn_Ceiling", "Ceiling", 260},
    {2, "Btn_Wall", "Wall", 271},
    {3, "Btn_Floor", "Floor", 263},
    {4, "Btn_Duct", "Duct", 261},
};
// ChooseMounting tests category bits 1 to 13 only, so a category outside that range never gets a
// tile.
constexpr int CategoryCount = 13;
constexpr int CategoriesPerRow = 5;
// Products for ceiling and wall alike.
constexpr int CeilingOrWall = 5;
// Shown in the error strip when SetupProductSelection moves on to the exhaust usage.
constexpr int ExhaustRangeMsgNr = 110;
// Tile help is set both where tiles are made (ChooseMounting, ChooseCategory) and in
// DefineShortHelp, so tiles made after either call still get it.
constexpr int CategoryHelpMsgNr = 362;
constexpr int SubCategoryHelpMsgNr = 373;

// The group box takes the layout as its own, so each layout can go into one group only.
QGroupBox* Group(const char* Title, QLayout* Content, QWidget* Parent)
{
    auto* group = new QGroupBox(QString::fromLatin1(Title), Parent);
    group->setLayout(Content);
    return group;
}

// Checkable buttons of one choice in a row.
QButtonGroup* ChoiceButtons(const TChoice* Choices, int Count, QHBoxLayout* Row, QWidget* Parent)
{
    // Each button's id is its choice value, which lets ChooseSegment, ChooseMounting and
    // DefineShortHelp find it with button(Value); an id with no button gives null there.
    auto* buttons = new QButtonGroup(Parent);
    for (int i = 0; i < Count; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(Choices[i].Caption), Parent);
        button->setObjectName(QString::fromLatin1(Choices[i].Name));
        button->setCheckable(true);
        button->setProperty("choice", true);
        buttons->addButton(button, Choices[i].Value);
        Row->addWidget(button);
    }
    // The stretch keeps the buttons packed to the left and leaves room after them, where the
    // mounting row adds the product count.
    Row->addStretch();
    return buttons;
}

} // namespace

TFrm_Product::TFrm_Product(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services)
{
    setObjectName(QStringLiteral("FProduct"));
    Lbl_Title = new QLabel(this);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_ProductTitle"));
    ShowAsTitle(Lbl_Title, 1.3);

    Frm_Usage = new TFrm_Usage(this);
    auto* usageRow = new QHBoxLayout;
    usageRow->addWidget(Frm_Usage);
    auto* segmentRow = new QHBoxLayout;
    v_Segments = ChoiceButtons(Segments, std::size(Segments), segmentRow, this);
    auto* applications = new QGridLayout;
    // The boxes are made in the table's order, so index i of v_Applications and of Applications
    // belong together; SubSegmentsChanged, ChooseUsage and DefineShortHelp rely on that.
    for (std::size_t i = 0; i < std::size(Applications); ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(Applications[i].Caption), this);
        box->setObjectName(QString::fromLatin1(Applications[i].Name));
        applications->addWidget(box, static_cast<int>(i), 0);
        // clicked fires for user clicks, not for setChecked, so ChooseUsage can reset the boxes
        // without a recount per box; it recounts once through ChooseSegment.
        connect(box, &QCheckBox::clicked, this, &TFrm_Product::SubSegmentsChanged);
        v_Applications.push_back(box);
    }
    // Kept as a member so ChooseSegment can hide the applications outside the tertiary market.
    Rect_Applications = Group("Tertiary applications", applications, this);
    auto* mountingRow = new QHBoxLayout;
    v_Mountings = ChoiceButtons(Mountings, std::size(Mountings), mountingRow, this);
    Lbl_ProductCount = new QLabel(this);
    Lbl_ProductCount->setObjectName(QStringLiteral("Lbl_ProductCount"));
    mountingRow->addWidget(Lbl_ProductCount);

    Grid_Categories = new TTileGrid(this);
    Grid_Categories->setObjectName(QStringLiteral("Grid_Categories"));
    Grid_Categories->SetColumns(CategoriesPerRow);
    Grid_Categories->SetTileSize(QSize(100, 84));
    Grid_Categories->SetFitHeight(true);
    Grid_SubCategories = new TTileGrid(this);
    Grid_SubCategories->setObjectName(QStringLiteral("Grid_SubCategories"));
    Grid_SubCategories->SetTileSize(QSize(250, 84));
    Grid_SubCategories->SetFitHeight(true);
    auto* categoriesLayout = new QVBoxLayout;
    categoriesLayout->addWidget(Grid_Categories);
    auto* subCategoriesLayout = new QVBoxLayout;
    subCategoriesLayout->addWidget(Grid_SubCategories);

    // The guided path scrolls as one page when the window is low.
    auto* guidedPage = new QWidget;
    auto* guided = new QVBoxLayout(guidedPage);
    guided->setContentsMargins(0, 0, 0, 0);
    guided->addWidget(Group("Usage Type", usageRow, guidedPage));
    guided->addWidget(Group("Market", segmentRow, guidedPage));
    guided->addWidget(Rect_Applications);
    guided->addWidget(Group("Installation type", mountingRow, guidedPage));
    guided->addWidget(Group("Categories", categoriesLayout, guidedPage));
    guided->addWidget(Group("Sub categories", subCategoriesLayout, guidedPage));
    guided->addStretch();
    auto* guidedScroll = new QScrollArea(this);
    guidedScroll->setObjectName(QStringLiteral("Scroll_Guided"));
    guidedScroll->setFrameShape(QFrame::NoFrame);
    guidedScroll->setWidgetResizable(true);
    guidedScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    guidedScroll->setWidget(guidedPage);
    // Neither the viewport nor the page fills its background, so the screen's own background shows
    // behind the guided path.
    guidedScroll->viewport()->setAutoFillBackground(false);
    guidedPage->setAutoFillBackground(false);

    Txt_Range = new QLineEdit(this);
    Txt_Range->setObjectName(QStringLiteral("Txt_Range"));
    auto* lookup = new QToolButton(this);
    lookup->setObjectName(QStringLiteral("Img_LookupRanges"));
    lookup->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lookup->setAccessibleName(QStringLiteral("Range name"));
    auto* rangeLabel = new QLabel(QStringLiteral("Range name"), this);
    rangeLabel->setBuddy(Txt_Range);
    LB_Ranges = new QListWidget(this);
    LB_Ranges->setObjectName(QStringLiteral("LB_Ranges"));
    auto* matchesLabel = new QLabel(QStringLiteral("Matching ranges"), this);
    matchesLabel->setBuddy(LB_Ranges);
    Btn_OpenRange = new QPushButton(QStringLiteral("Open Range"), this);
    Btn_OpenRange->setObjectName(QStringLiteral("Btn_OpenRange"));
    auto* lookupRow = new QHBoxLayout;
    lookupRow->addWidget(Txt_Range, 1);
    lookupRow->addWidget(lookup);
    auto* direct = new QVBoxLayout;
    direct->addWidget(rangeLabel);
    direct->addLayout(lookupRow);
    direct->addWidget(matchesLabel);
    direct->addWidget(LB_Ranges, 1);
    direct->addWidget(Btn_OpenRange);
    auto* directGroup = Group("Direct Selection", direct, this);
    // The direct column stays narrow; the guided scroll area takes the extra width through its
    // stretch of 1.
    directGroup->setMaximumWidth(240);

    Btn_Back = new QPushButton(QStringLiteral("Back"), this);
    Btn_Back->setObjectName(QStringLiteral("Btn_Back"));
    Btn_Continue = new QPushButton(QStringLiteral("Continue"), this);
    Btn_Continue->setObjectName(QStringLiteral("Btn_Continue"));
    auto* body = new QHBoxLayout;
    body->addWidget(guidedScroll, 1);
    body->addWidget(directGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Back);
    buttons->addWidget(Btn_Continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(Frm_Usage, &TFrm_Usage::UsageChosen, this, &TFrm_Product::ChooseUsage);
    connect(v_Segments, &QButtonGroup::idClicked, this, &TFrm_Product::ChooseSegment);
    connect(v_Mountings, &QButtonGroup::idClicked, this, &TFrm_Product::ChooseMounting);
    // Tile index i shows v_ShownCategories[i], so the lambda turns the index back into a category
    // number; at() throws if the index is past the list.
    connect(Grid_Categories, &TTileGrid::Clicked, this,
            [this](int Index) { ChooseCategory(v_ShownCategories.at(Index)); });
    connect(Grid_SubCategories, &TTileGrid::Clicked, this, &TFrm_Product::ChooseSubCategory);
    // A double click chooses and continues at once; for an index out of range the previous sub
    // category is sent.
    connect(Grid_SubCategories, &TTileGrid::DoubleClicked, this, [this](int Index) {
        ChooseSubCategory(Index);
        Q_EMIT SubCategoryChosen(v_CurrentSubCat);
    });
    connect(lookup, &QToolButton::clicked, this, &TFrm_Product::LookupRanges);
    connect(Txt_Range, &QLineEdit::returnPressed, this, &TFrm_Product::LookupRanges);
    connect(Btn_OpenRange, &QPushButton::clicked, this, &TFrm_Product::OpenRange);
    // The double-clicked item is the current row by then, so OpenRange finds it through
    // currentRow.
    connect(LB_Ranges, &QListWidget::itemDoubleClicked, this, &TFrm_Product::OpenRange);
    connect(Btn_Continue, &QPushButton::clicked, this,
            [this] { Q_EMIT SubCategoryChosen(v_CurrentSubCat); });
    // Back leads to ToConfiguration without touching the selection.
    connect(Btn_Back, &QPushButton::clicked, this, &TFrm_Product::ToConfiguration);
}

void TFrm_Product::SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                                        const QString& BuildingName)
{
    // A new room drops the selection setting of the old one; ChooseUsage looks up the new room's
    // setting.
    if (TheRoom != v_Room)
        v_SelSetting = nullptr;
    v_Room = TheRoom;
    // Message 482 gets the room's place with floor and building as its one argument.
    Lbl_Title->setText(
        TBaseMsg::GetUnicodeString(482, {RoomPlace(TheRoom, FloorName, BuildingName)}));
    EnableContinue();
}

void TFrm_Product::SetupProductSelection()
{
    // The strip gets message 0 first; only the exhaust branch below puts another there.
    v_Services.ErrorStrip().ShowErrorMessage(0);
    if (!v_Room)
        return;
    const bool withExhaust = v_Room->GetSupplyAndExhaust();
    Frm_Usage->ShowExhaust(withExhaust);
    const TFilterDefs defaults = TPreferenceStore::GetFilterDefs();
    int usage = v_GrillKind;
    // Defaults not for supply: the exhaust usage where the room has exhaust, else supply.
    if (!defaults.IsSupply) {
        usage = withExhaust ? GrillKindExhaust : GrillKindSupply;
    } else if (!v_Room->FindProduct(GrillKindSupply)) {
        usage = GrillKindSupply;
    } else if (withExhaust) {
        usage = v_Room->FindProduct(GrillKindExhaust) ? GrillKindSupply : GrillKindExhaust;
        if (usage == GrillKindExhaust)
            v_Services.ErrorStrip().ShowErrorMessage(ExhaustRangeMsgNr);
    } else {
        // The usage kept from another room: exhaust only where the room has it.
        usage = GrillKindSupply;
    }
    ChooseUsage(usage);
}

void TFrm_Product::ChooseUsage(int GrillKind)
{
    if (!v_Room)
        return;
    v_GrillKind = GrillKind;
    Frm_Usage->SetUsage(GrillKind);
    const Cls_Product* product = v_Room->FindProduct(GrillKind);
    // An abolished product counts as none, so the screen starts from the default market, the
    // default mounting and category 1.
    if (product && product->GetProductState() == TProductState::Abolished)
        product = nullptr;
    // v_SelSetting points at the room's setting for this usage; ChooseSegment writes the market
    // there.
    v_SelSetting = &v_Room->FindSelSetting(GrillKind);
    const TFilterDefs defaults = TPreferenceStore::GetFilterDefs();
    const int storedSegment = v_SelSetting->GetSelSegment();
    if (product) {
        // A setting stored before the market was kept takes the default market.
        v_Segment = storedSegment >= 1 && storedSegment <= 4 ? storedSegment : defaults.Segment;
        v_Mounting = product->GetMounting();
        v_Category = product->GetCategory();
    } else {
        v_Segment = defaults.Segment;
        v_Mounting = defaults.Mounting;
        v_Category = 1;
    }
    // The product kept as current sub category lets ChooseCategory highlight its tile and keeps
    // Continue enabled.
    v_CurrentSubCat = product;
    EnableContinue();
    // Every usage change resets the application boxes to the default bits, e.g. TertiaryApps 5
    // checks Offices and Large volumes.
    for (std::size_t i = 0; i < v_Applications.size(); ++i)
        v_Applications[i]->setChecked((defaults.TertiaryApps & Applications[i].Value) != 0);
    ChooseSegment(v_Segment);
}

void TFrm_Product::ChooseSegment(int Segment)
{
    v_Segment = Segment;
    if (QAbstractButton* button = v_Segments->button(Segment))
        button->setChecked(true);
    // The setting is written and updated only when the market differs, so reopening a usage with
    // its stored market writes nothing.
    if (v_SelSetting && v_SelSetting->GetSelSegment() != Segment) {
        v_SelSetting->SetSelSegment(Segment);
        v_SelSetting->Update();
    }
    Rect_Applications->setVisible(Segment == 1);
    SubSegmentsChanged();
}

void TFrm_Product::SubSegmentsChanged()
{
    // The bits are summed only for the tertiary market; e.g. Offices and Kitchen give 1|16 = 17,
    // any other market gives 0.
    v_SubSegments = 0;
    if (v_Segment == 1)
        for (std::size_t i = 0; i < v_Applications.size(); ++i)
            if (v_Applications[i]->isChecked())
                v_SubSegments |= Applications[i].Value;
    const TMountingSet mountings =
        TVentoramaDB::GetEnabledMounting(v_GrillKind, v_Segment, v_ProductCount, v_SubSegments);
    // The label shows v_ProductCount as it stands after the query, in red when it is zero.
    Lbl_ProductCount->setText(Caption(QStringLiteral("Products total")) + QStringLiteral(": ") +
                              QString::number(v_ProductCount));
    QPalette colours = Lbl_ProductCount->palette();
    colours.setColor(QPalette::WindowText,
                     v_ProductCount == 0 ? QColor(0xFFFF0000) : QColor(0xFF4A4A4A));
    Lbl_ProductCount->setPalette(colours);
    // Ceiling and wall also count as enabled when the set holds CeilingOrWall.
    const auto enabled = [&](int Mounting) {
        return mountings.test(Mounting) ||
               ((Mounting == 1 || Mounting == 2) && mountings.test(CeilingOrWall));
    };
    // An exclusive group keeps one button checked, so exclusivity is lifted while every button is
    // unchecked and enabled or disabled, then restored.
    v_Mountings->setExclusive(false);
    for (QAbstractButton* button : v_Mountings->buttons()) {
        button->setChecked(false);
        button->setEnabled(v_ProductCount > 0 && enabled(v_Mountings->id(button)));
    }
    v_Mountings->setExclusive(true);
    // With no products both grids empty out and v_Mounting stays as it was.
    if (v_ProductCount == 0) {
        v_ShownCategories.clear();
        Grid_Categories->Reset(0);
        v_SubCategories.clear();
        Grid_SubCategories->Reset(0);
        return;
    }
    // Worked case: a stored 5 becomes ceiling; if ceiling is not enabled the first enabled of 1 to
    // 4 is taken, e.g. only floor and duct enabled gives 3; with none enabled, 0 is chosen, which
    // matches no button.
    const int current = v_Mounting == CeilingOrWall ? 1 : v_Mounting;
    int mounting = enabled(current) ? current : 0;
    for (int candidate : {1, 2, 3, 4})
        if (mounting == 0 && enabled(candidate))
            mounting = candidate;
    ChooseMounting(mounting);
}

void TFrm_Product::ChooseMounting(int Mounting)
{
    v_Mounting = Mounting;
    // button(0), or any id without a button, gives null, so nothing is checked then.
    if (QAbstractButton* button = v_Mountings->button(Mounting))
        button->setChecked(true);
    const TCategorySet categories =
        TVentoramaDB::GetEnabledCategories(v_GrillKind, v_Segment, Mounting, v_SubSegments);
    // Categories are listed in ascending order and tile i shows v_ShownCategories[i]; e.g. bits 2,
    // 5 and 9 give three tiles for 2, 5 and 9.
    v_ShownCategories.clear();
    for (int category = 1; category <= CategoryCount; ++category)
        if (categories.test(category))
            v_ShownCategories.push_back(category);
    const std::vector<TTile*> tiles =
        Grid_Categories->Reset(static_cast<int>(v_ShownCategories.size()));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->Show(Cls_Product::Category2String(v_ShownCategories[i]), QString(),
                       TFrm_ProductIcons::CategoryIcon(v_ShownCategories[i]), Qt::white);
        SetHelp(tiles[i], CategoryHelpMsgNr);
    }
    if (v_ShownCategories.empty()) {
        v_SubCategories.clear();
        Grid_SubCategories->Reset(0);
        return;
    }
    // The previous category stays chosen if the new mounting still offers it, else the first shown
    // one.
    const bool shown = std::find(v_ShownCategories.begin(), v_ShownCategories.end(), v_Category) !=
                       v_ShownCategories.end();
    ChooseCategory(shown ? v_Category : v_ShownCategories.front());
}

void TFrm_Product::ChooseCategory(int Category)
{
    v_Category = Category;
    const auto at = std::find(v_ShownCategories.begin(), v_ShownCategories.end(), Category);
    // A category that is not shown passes -1 to Choose.
    Grid_Categories->Choose(
        at == v_ShownCategories.end() ? -1 : static_cast<int>(at - v_ShownCategories.begin()));
    v_SubCategories =
        TVentoramaDB::GetSubcategories(v_GrillKind, v_Segment, v_SubSegments, v_Mounting, Category);
    const std::vector<TTile*> tiles =
        Grid_SubCategories->Reset(static_cast<int>(v_SubCategories.size()));
    // Matched by sub-category name, case-insensitively; with two equal names the later tile is
    // chosen, and with none, -1 is chosen while v_CurrentSubCat stays as it was.
    int chosen = -1;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        TProductTiles::ShowSubCategory(*tiles[i], *v_SubCategories[i]);
        SetHelp(tiles[i], SubCategoryHelpMsgNr);
        if (v_CurrentSubCat && v_SubCategories[i]->GetSubCategory().compare(
                                   v_CurrentSubCat->GetSubCategory(), Qt::CaseInsensitive) == 0)
            chosen = static_cast<int>(i);
    }
    Grid_SubCategories->Choose(chosen);
}

void TFrm_Product::ChooseSubCategory(int Index)
{
    // Ignores indexes outside the shown sub categories, including -1.
    if (Index < 0 || Index >= static_cast<int>(v_SubCategories.size()))
        return;
    Grid_SubCategories->Choose(Index);
    v_CurrentSubCat = v_SubCategories[Index];
    EnableContinue();
}

void TFrm_Product::LookupRanges()
{
    QString pattern = Txt_Range->text().trimmed();
    // An empty or blank pattern leaves the previous list and button state as they were.
    if (pattern.isEmpty())
        return;
    // e.g. "ab" becomes "ab*", and "ab*" stays as it is.
    if (!pattern.endsWith(QLatin1Char('*')))
        pattern += QLatin1Char('*');
    // Only ranges of the current usage are matched.
    v_FoundRanges = TVentoramaDB::Match(pattern, v_GrillKind);
    LB_Ranges->clear();
    for (const Cls_Product* range : v_FoundRanges)
        LB_Ranges->addItem(range->GetRange());
    // The first match is made current so Open Range works at once; without matches the button is
    // disabled.
    LB_Ranges->setCurrentRow(v_FoundRanges.empty() ? -1 : 0);
    Btn_OpenRange->setEnabled(!v_FoundRanges.empty());
}

void TFrm_Product::OpenRange()
{
    // currentRow is -1 when no row is current, which the check rejects.
    const int row = LB_Ranges->currentRow();
    if (row >= 0 && row < static_cast<int>(v_FoundRanges.size()))
        Q_EMIT RangeChosen(v_FoundRanges[row]);
}

void TFrm_Product::EnableContinue()
{
    // Continue needs a chosen sub category, or a product kept from the room by ChooseUsage.
    Btn_Continue->setEnabled(v_CurrentSubCat != nullptr);
}

void TFrm_Product::DefineShortHelp()
{
    // Help goes to every market, application and mounting button, and to the tiles present now.
    Frm_Usage->DefineShortHelp();
    for (const TChoice& segment : Segments)
        SetHelp(v_Segments->button(segment.Value), segment.HelpMsgNr);
    for (std::size_t i = 0; i < v_Applications.size(); ++i)
        SetHelp(v_Applications[i], Applications[i].HelpMsgNr);
    for (const TChoice& mounting : Mountings)
        SetHelp(v_Mountings->button(mounting.Value), mounting.HelpMsgNr);
    for (int i = 0; i < Grid_Categories->Count(); ++i)
        SetHelp(Grid_Categories->Tile(i), CategoryHelpMsgNr);
    for (int i = 0; i < Grid_SubCategories->Count(); ++i)
        SetHelp(Grid_SubCategories->Tile(i), SubCategoryHelpMsgNr);
    SetHelp(Txt_Range, 292);
    SetHelp(LB_Ranges, 297);
    SetHelp(Btn_OpenRange, 304);
    SetHelp(Btn_Back, 133);
    SetHelp(Btn_Continue, 178);
}
