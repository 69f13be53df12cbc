#pragma once

#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"
#include "foundation/Units.h"

// An English caption in the user's current language, for a text a screen sets itself
// after the translation walk has passed.
inline QString Caption(const QString& English)
{
    return TTranslation::TermFor(English, 1, TPreferenceStore::GetLanguageIndex());
}

// "Caption (unit)" with the unit the user shows the quantity in.
inline QString WithUnit(const QString& Text, const TBaseUnit& Unit)
{
    return Text + QStringLiteral(" (") + Unit.CurrentDimAsString() + QLatin1Char(')');
}
