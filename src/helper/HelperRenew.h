#pragma once

#include <QString>

#include <stdexcept>

class QSettings;

// The helper's work once the window program has ended: the old program file becomes
// "Ventorama_Old", the downloaded one "Ventorama", and the new program is started. Names
// come from the hand-over values (UpdateHandOver.h) and are taken inside Folder only.
namespace HelperRenew {

// A step that failed; Kind names it in the helper's one error line.
class TRenewError : public std::runtime_error
{
public:
    TRenewError(const char* Kind, const char* Message) : std::runtime_error(Message), v_Kind(Kind)
    {
    }
    const char* GetKind() const { return v_Kind; }

private:
    const char* v_Kind;
};

// Does nothing without a "NewVersion" value. A rename never replaces an existing file, so
// a leftover "Ventorama_Old" stops the update before anything changed. TRenewError when
// the settings cannot be read, a name is not a bare file name, a rename fails or the new
// program does not start. Returns whether an update was done.
bool Run(const QString& Folder, const QSettings& Settings);

} // namespace HelperRenew
