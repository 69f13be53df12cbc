#pragma once

#include "foundation/StringMatching.h"
#include "objectstore/RepObject.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The naming rules of clients, projects, buildings, storeys and rooms. Names compare
// ignoring the case of the letters a-z only.
class TRecordNames
{
public:
    // Name itself when TryNameFirst and it is free, else the first free one of Name + "_1",
    // Name + "_2", ...
    static QString FreeName(const QString& Name, bool TryNameFirst,
                            const std::function<bool(const QString&)>& IsTaken);

    // Whether a record of the list has that name.
    template <class TList> static bool HasName(const TList& Records, const QString& Name)
    {
        return std::any_of(Records.begin(), Records.end(), [&](const auto& record) {
            return TStringMatching::SameText(record->GetName(), Name);
        });
    }

    // The first record of the list with that name other than Except (compared by
    // identity; nullptr excepts none); nullptr when there is none.
    template <class T>
    static T* FindOther(const std::vector<std::unique_ptr<T>>& Records, const QString& Name,
                        const TRepObject* Except)
    {
        for (const std::unique_ptr<T>& record : Records)
            if (TStringMatching::SameText(record->GetName(), Name) &&
                (!Except || record->GetID() != Except->GetID()))
                return record.get();
        return nullptr;
    }

    // The records of the list in ascending name order, the list left as it is.
    template <class T>
    static std::vector<T*> SortedByName(const std::vector<std::unique_ptr<T>>& Records)
    {
        std::vector<T*> sorted;
        for (const std::unique_ptr<T>& record : Records)
            sorted.push_back(record.get());
        TRepObject::SortRecords(sorted, T::Fld_Name.Index, true);
        return sorted;
    }

    // The records whose name matches the wildcard pattern ignoring case, by name.
    template <class T>
    static std::vector<T*> Match(const std::vector<std::unique_ptr<T>>& Records,
                                 const QString& Pattern)
    {
        std::vector<T*> matches = SortedByName(Records);
        std::erase_if(matches, [&](const T* record) {
            return !TStringMatching::WildCardMatchText(Pattern, record->GetName());
        });
        return matches;
    }

    // Default names: the prefix, "_" and a number.
    static QString DefName(const QString& Prefix, int UniqueNr);
    // The number of a default name: when Name contains Prefix + "_", the decimal digits
    // that follow its first (prefix length + 1) characters, if at least InitNumber;
    // InitNumber otherwise, also when the digits make no int.
    static int UniqueNr(const QString& Name, const QString& Prefix, int InitNumber);
};
