#pragma once

#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"

// An English caption in the user's current language, for a text a screen sets itself
// after the translation walk has passed.
inline QString Caption(const QString& English)
{
    return TTranslation::TermFor(English, 1, TPreferenceStore::GetLanguageIndex());
}
