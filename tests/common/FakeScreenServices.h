#pragma once

#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

// What a screen shown on its own gets from the window: an error strip of its own, an open
// project with nothing to save, and questions that are never answered.
class TFakeScreenServices : public TScreenServices
{
public:
    bool ConnectDatabases() override { return true; }
    TFrm_ShortMessage& ErrorStrip() override { return v_Strip; }
    void EnableCommands(bool) override {}
    void AskQuestion(int, const QStringList&, TAnswer) override {}
    void CloseOpenProject(bool) override {}
    bool HasOpenProject() const override { return true; }
    bool HasUnsavedProject() const override { return false; }
    void SaveProject(bool) override {}

private:
    TFrm_ShortMessage v_Strip;
};
