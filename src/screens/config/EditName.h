#pragma once

#include "widgets/FieldError.h"

#include <QFrame>

#include <memory>

class Cls_Building;
class Cls_Floor;
class Cls_SimProject;
class TScreenServices;
namespace Ui {
class TNamePanel;
}

// A panel that edits one name, with Back and Continue: the building and storey panels.
class TNamePanel : public QFrame
{
    Q_OBJECT

public:
    ~TNamePanel() override;

    void DefineShortHelp();

Q_SIGNALS:
    void Back();

protected:
    struct TNameTexts
    {
        const char* ObjectName;
        const char* Title;
        const char* NameCaption;
        int EmptyMsgNr;
        int NameHelp;
        int BackHelp;
        int ContinueHelp;
    };

    TNamePanel(TScreenServices& Services, const TNameTexts& Texts, QWidget* Parent);

    void ShowName(const QString& Name);
    // 0, or the message saying why the name cannot be taken.
    virtual int CheckName(const QString& Name) = 0;
    virtual void SaveName(const QString& Name) = 0;

private:
    void Continue();

    std::unique_ptr<Ui::TNamePanel> v_Ui;
    TFieldError v_Error;
    TNameTexts v_Texts;
};

class TFrm_EditBuilding : public TNamePanel
{
    Q_OBJECT

public:
    TFrm_EditBuilding(TScreenServices& Services, QWidget* Parent);

    // TheBuilding nullptr: a new building of TheProject, named DefaultName.
    void DisplayBuildingData(Cls_SimProject& TheProject, Cls_Building* TheBuilding,
                             const QString& DefaultName);

Q_SIGNALS:
    void Saved(Cls_Building* Building);

private:
    int CheckName(const QString& Name) override;
    void SaveName(const QString& Name) override;

    Cls_SimProject* v_Project = nullptr;
    Cls_Building* v_Building = nullptr;
};

class TFrm_EditFloor : public TNamePanel
{
    Q_OBJECT

public:
    TFrm_EditFloor(TScreenServices& Services, QWidget* Parent);

    // TheFloor nullptr: a new storey of TheBuilding, named DefaultName.
    void DisplayFloorData(Cls_Building& TheBuilding, Cls_Floor* TheFloor,
                          const QString& DefaultName);

Q_SIGNALS:
    void Saved(Cls_Floor* Floor);

private:
    int CheckName(const QString& Name) override;
    void SaveName(const QString& Name) override;

    Cls_Building* v_Building = nullptr;
    Cls_Floor* v_Floor = nullptr;
};
