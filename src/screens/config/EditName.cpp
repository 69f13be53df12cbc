/*
 * A name panel with Back and Continue, made concrete for buildings and for storeys. Continue trims
 * the typed name, refuses an empty one with the panel's own message, asks the subclass's CheckName
 * for any other refusal, and only then calls SaveName. The building and storey panels check and
 * save through the project or building stored by their Display call, then emit Saved with what the
 * model returns. That Display call must therefore come before any Continue.
 */
#include "screens/config/EditName.h"

#include "foundation/Caption.h"
#include "model/SimProject.h"
#include "widgets/Screen.h"
#include "widgets/ScreenServices.h"

#include "ui_EditName.h"

// The texts are kept by value in v_Texts; their strings are the literals the subclasses pass.
TNamePanel::TNamePanel(TScreenServices& Services, const TNameTexts& Texts, QWidget* Parent)
    : QFrame(Parent), v_Ui(std::make_unique<Ui::TNamePanel>()), v_Error(Services.ErrorStrip()),
      v_Texts(Texts)
{
    v_Ui->setupUi(this);
    setObjectName(QString::fromLatin1(Texts.ObjectName));
    v_Ui->Lbl_Title->setText(QString::fromLatin1(Texts.Title));
    TScreen::ShowAsTitle(v_Ui->Lbl_Title, 1.2);
    v_Ui->Lbl_Name->setText(QString::fromLatin1(Texts.NameCaption));
    // Return in the field and the Continue button run the same check, so a name can be confirmed
    // from the keyboard.
    connect(v_Ui->Txt_Name, &QLineEdit::returnPressed, this, &TNamePanel::Continue);
    connect(v_Ui->Btn_Continue, &QPushButton::clicked, this, &TNamePanel::Continue);
    // The error strip is cleared first so that no message of this panel stays shown once the
    // screen acts on Back.
    connect(v_Ui->Btn_Back, &QPushButton::clicked, this, [this] {
        v_Error.Clear();
        Q_EMIT Back();
    });
}

TNamePanel::~TNamePanel() = default;

void TNamePanel::DefineShortHelp()
{
    TScreen::SetHelp(v_Ui->Txt_Name, v_Texts.NameHelp);
    TScreen::SetHelp(v_Ui->Btn_Back, v_Texts.BackHelp);
    TScreen::SetHelp(v_Ui->Btn_Continue, v_Texts.ContinueHelp);
}

void TNamePanel::ShowName(const QString& Name)
{
    v_Error.Clear();
    v_Ui->Txt_Name->setText(Name);
    v_Ui->Txt_Name->setFocus();
    // All of the name is selected, so typing replaces the default name at once.
    v_Ui->Txt_Name->selectAll();
}

void TNamePanel::Continue()
{
    v_Error.Clear();
    // Spaces are dropped before both the check and the save: "  Hall " is checked and stored as
    // "Hall", and a name of spaces only counts as empty.
    const QString name = v_Ui->Txt_Name->text().trimmed();
    // CheckName only ever sees a non-empty name; the empty case uses the panel's own message.
    const int msgNr = name.isEmpty() ? v_Texts.EmptyMsgNr : CheckName(name);
    if (msgNr != 0) {
        v_Error.Show(v_Ui->Lbl_Name, v_Ui->Txt_Name, msgNr);
        return;
    }
    SaveName(name);
}

// The four numbers fill TNameTexts in order: the empty-name message, then the help of the name
// field, Back and Continue.
TFrm_EditBuilding::TFrm_EditBuilding(TScreenServices& Services, QWidget* Parent)
    : TNamePanel(Services, {"BuildingEdit", "Building", "Building name", 36, 148, 134, 173}, Parent)
{
}

void TFrm_EditBuilding::DisplayBuildingData(Cls_SimProject& TheProject, Cls_Building* TheBuilding,
                                            const QString& DefaultName)
{
    v_Project = &TheProject;
    v_Building = TheBuilding;
    // A nullptr building is kept as it is, so the save creates a new building under the default or
    // typed name.
    ShowName(TheBuilding ? TheBuilding->GetName() : DefaultName);
}

int TFrm_EditBuilding::CheckName(const QString& Name)
{
    return v_Project->CheckBuildingName(Name, v_Building);
}

void TFrm_EditBuilding::SaveName(const QString& Name)
{
    Q_EMIT Saved(Cls_Building::SaveBuilding(*v_Project, v_Building, Name));
}

TFrm_EditFloor::TFrm_EditFloor(TScreenServices& Services, QWidget* Parent)
    : TNamePanel(Services, {"FloorEdit", "Storey", "Storey name", 121, 276, 137, 176}, Parent)
{
}

void TFrm_EditFloor::DisplayFloorData(Cls_Building& TheBuilding, Cls_Floor* TheFloor,
                                      const QString& DefaultName)
{
    v_Building = &TheBuilding;
    v_Floor = TheFloor;
    ShowName(TheFloor ? TheFloor->GetName() : DefaultName);
}

int TFrm_EditFloor::CheckName(const QString& Name)
{
    return v_Building->CheckFloorName(Name, v_Floor);
}

void TFrm_EditFloor::SaveName(const QString& Name)
{
    Q_EMIT Saved(Cls_Floor::SaveFloor(*v_Building, v_Floor, Name));
}
