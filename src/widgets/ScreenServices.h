#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TFrm_ShortMessage;

// What the main window offers the screens. Each screen gets it once, when it is created;
// a screen never reaches for the window itself. What a screen has to tell the window
// (a step is done, the user chose something) it tells with its own Qt signals.
class TScreenServices
{
public:
    using TAnswer = std::function<void(bool Answer)>;

    virtual ~TScreenServices() = default;

    // Connects the databases when they are not (again after a failure at start-up);
    // whether they are connected now. A failure is shown.
    virtual bool ConnectDatabases() = 0;
    // The strip for short error messages above the screens.
    virtual TFrm_ShortMessage& ErrorStrip() = 0;
    // Enables or disables the whole command list (while a question waits).
    virtual void EnableCommands(bool Enabled) = 0;
    // Shows message MsgNr as a question with Yes and No; Answer gets the reply.
    virtual void AskQuestion(int MsgNr, const QStringList& Params, TAnswer Answer) = 0;
    // Closes the open project, saving it first when Save.
    virtual void CloseOpenProject(bool Save) = 0;
    // Whether a project is open.
    virtual bool HasOpenProject() const = 0;
    // Whether a project is open with changes not yet saved.
    virtual bool HasUnsavedProject() const = 0;
    // Saves the open project to the record service, or with Locally into the working copy.
    virtual void SaveProject(bool Locally) = 0;
};
