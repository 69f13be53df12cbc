#pragma once

#include "cli/CliCommand.h"

// The names among Names that Wanted was probably meant to be, ignoring case: those that
// hold it or are held by it, and those a couple of typing slips away.
QStringList NearMatches(const QStringList& Names, const QString& Wanted);

// The refusal of a name that FileName does not hold as a Kind ("room", "project"): one line
// with the near matches, or every name of that kind when none is near.
TCliError NoSuchName(const QString& FileName, const QString& Kind, const QString& Wanted,
                     const QStringList& Names);
