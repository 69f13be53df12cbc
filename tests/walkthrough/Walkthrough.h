#pragma once

#include "WindowFixture.h"

#include <QStringList>
#include <QTemporaryDir>

class Cls_Room;

enum class TSeason
{
    Summer,
    Winter
};

// One engineer's way through the program, clicked and typed as a person does it, in
// steps. Each step starts where the one before it ended and checks what the engineer sees
// after it: the step chosen in the command list, the screen and its title, the values
// shown. The engine is only read, never driven.
class TWalkthrough : public TWindowFixture
{
protected:
    // The story's steps, in their order; each ends where the engineer goes on.
    void SignIn();
    void CreateClientAndProject();
    void AddRoom();
    void ChooseSupply();
    void ChooseExhaust();
    void SizeProduct(int GrillKind);
    void Place();
    void Simulate(TSeason Season);
    void WritePdf();
    void SaveProject();
    void RestartAndCheck();

    // The step is open: chosen in the command list, its screen in the work area.
    void ExpectStep(TFrm_Ventorama::TStep Step, const char* ScreenName);
    QWidget* Screen() const { return v_Window->CurrentScreen(); }
    // The text of the screen's label, whether its state button is checked, whether a part
    // of it is shown; empty and false for a part the screen lacks.
    QString Label(const char* Name) const;
    bool IsChecked(const char* Name) const;
    bool IsShown(const char* Name) const;
    // Clicks the shown button of the current screen (or of Scope) with that text.
    void ClickOn(const QString& Text, QWidget* Scope = nullptr);
    // Replaces what the field holds, as a person selects it all and types; Enter confirms.
    void Type(const QString& Caption, const QString& Text, QWidget* Scope = nullptr);
    template <class TWidget> TWidget* Field(const QString& Caption, QWidget* Scope = nullptr);
    template <class TWidget> TWidget* Named(const char* Name) const;
    // The guided choices down to a range, then on to its sizing.
    void ChooseRange(const QString& Category, const QString& SubCategory, const QString& Range);
    Cls_Room* ProjectRoom() const;

    QTemporaryDir v_Output;
    // The room as it was saved before the restart.
    QStringList v_Saved;
};
