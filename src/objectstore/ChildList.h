#pragma once

#include "objectstore/RecordNames.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A parent record's list of its child records (a client's projects, a storey's rooms),
// read on first use and then the parent's working set: the parent's operations change it
// together with the store. The list owns its children. A child it has handed out stays the
// same object while its record is stored: reading the list again refreshes it in place.
template <class T> class TChildList
{
public:
    using TItems = std::vector<std::unique_ptr<T>>;

    explicit TChildList(std::function<TItems()> Loader) : v_Loader(std::move(Loader)) {}

    TItems& Items()
    {
        if (!v_Items)
            v_Items = v_Loader();
        else if (v_Stale)
            Reload();
        v_Stale = false;
        return *v_Items;
    }

    // Appends a child. A child whose identity the list already holds (it was inserted
    // before the list was first read) refreshes that entry from its stored values instead,
    // and the entry, which callers may hold, is returned.
    T* Add(std::unique_ptr<T> Child)
    {
        TItems& items = Items();
        if (const auto held = Find(Child->GetID()); Child->GetID() > 0 && held != items.end()) {
            (*held)->CopyStoredData(*Child);
            return held->get();
        }
        items.push_back(std::move(Child));
        return items.back().get();
    }

    // The child with that identity, taken out of the list; nullptr when it holds none.
    std::unique_ptr<T> Take(int ObjID)
    {
        if (!v_Items)
            return nullptr;
        const auto listed = Find(ObjID);
        if (listed == v_Items->end())
            return nullptr;
        std::unique_ptr<T> child = std::move(*listed);
        v_Items->erase(listed);
        return child;
    }

    // The list is read again on next use: the children still stored keep their objects,
    // refreshed from the store; new ones join and the others are freed.
    void Reset() { v_Stale = true; }

    // The steps every parent of the project tree takes with its children.

    // Existing, or else a new child that Relate refers to Parent, inserted and handed to
    // Parent's list through Add.
    template <class TParent>
    static T* ExistingOrNew(T* Existing, TParent& Parent, void (T::*Relate)(const TParent*),
                            T* (TParent::*Add)(std::unique_ptr<T>))
    {
        if (Existing)
            return Existing;
        std::unique_ptr<T> created = T::CreateNew();
        (created.get()->*Relate)(&Parent);
        created->Insert();
        return (Parent.*Add)(std::move(created));
    }

    // Name with the first free "_1", "_2", ... suffix among the children's names.
    QString FreeCopyName(const QString& Name)
    {
        return TRecordNames::FreeName(Name, false, [this](const QString& Taken) {
            return TRecordNames::HasName(Items(), Taken);
        });
    }

    // A copy of Source (byte streams of its own) that Prepare refers to the parent and
    // names, inserted and appended.
    template <class TPrepare> T* AddCopy(const T& Source, TPrepare Prepare)
    {
        std::unique_ptr<T> copy = Source.CopyObject(true);
        Prepare(*copy);
        copy->Insert();
        return Add(std::move(copy));
    }

    // Deletes Child through DeleteRecord, which deletes its record and what hangs off it,
    // takes it out of the list and frees it.
    template <class TDeleteRecord> void Delete(T& Child, TDeleteRecord DeleteRecord)
    {
        const int id = Child.GetID();
        std::invoke(DeleteRecord, Child);
        Take(id);
    }

    // The same for every child.
    template <class TDeleteRecord> void DeleteAll(TDeleteRecord DeleteRecord)
    {
        TItems& items = Items();
        while (!items.empty()) {
            std::invoke(DeleteRecord, *items.back());
            items.pop_back();
        }
        Reset();
    }

private:
    typename TItems::iterator Find(int ObjID)
    {
        return std::find_if(v_Items->begin(), v_Items->end(), [&](const std::unique_ptr<T>& item) {
            return item && item->GetID() == ObjID;
        });
    }

    void Reload()
    {
        TItems stored = v_Loader();
        for (std::unique_ptr<T>& record : stored)
            if (const auto held = Find(record->GetID()); held != v_Items->end()) {
                (*held)->CopyStoredData(*record);
                record = std::move(*held);
            }
        *v_Items = std::move(stored);
    }

    std::function<TItems()> v_Loader;
    std::optional<TItems> v_Items;
    bool v_Stale = false;
};
