#pragma once

#include "online/ComThread.h"

#include <QByteArray>
#include <QString>

#include <functional>

class Cls_Version;

// The window program's side of an update: it writes the hand-over values and the helper
// next to itself, downloads the new program beside it and, once the download has been
// accepted, starts the helper, which renames the files after the program has ended
// (helper/HelperRenew.h).
namespace SelfUpdate {

// Where the running program lives and which key its updates must be signed with. Tests
// point it at a folder and a key pair of their own.
struct TProgramPlace
{
    // Absolute.
    QString Folder;
    // The running program's file name, without folder.
    QString ProgramFile;
    // Hexadecimal, as ProgramSignature.h reads it.
    QByteArray PublicKey;

    // The running executable and the key built into it.
    static TProgramPlace Running();
};

// Deletes "Helper" and "Ventorama_Old" left in Folder by a completed update; failures are
// ignored (tried again at the next start).
void RemoveLeftovers(const QString& Folder);

// Whether the user may replace files in the program's folder (not so in a packaged
// install under /usr): the update is not tried otherwise.
bool CanReplace(const TProgramPlace& Place);

// "Ventorama" followed by the version record's suffix ("Ventorama_PV6.7_PDBV1.1_UDBV2.1").
QString NewProgramFile(const Cls_Version& Version);

// Start of an update: writes the hand-over values, writes the helper into the folder and
// starts the download of Version's program file beside the running one. Downloaded runs
// only when the file arrived complete with a valid signature; otherwise Failed gets the
// reason. Progress hears the percentage received while the service tells the size. All
// run on the main thread. std::runtime_error when the helper cannot be written.
void Start(const TProgramPlace& Place, const Cls_Version& Version, std::function<void()> Downloaded,
           CB_FailTrigger Failed, CB_ProgressTrigger Progress);

// Download completed: makes the new program executable like the running one and starts
// the helper, detached and without a shell. False when either fails.
bool StartHelper(const TProgramPlace& Place);

} // namespace SelfUpdate
