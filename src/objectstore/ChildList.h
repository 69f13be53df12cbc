#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A parent record's list of its child records (a client's projects, a storey's rooms),
// read on first use and then the parent's working set: the parent's operations change it
// together with the store. The list owns its children.
template <class T> class TChildList
{
public:
    using TItems = std::vector<std::unique_ptr<T>>;

    explicit TChildList(std::function<TItems()> Loader) : v_Loader(std::move(Loader)) {}

    TItems& Items()
    {
        if (!v_Items)
            v_Items = v_Loader();
        return *v_Items;
    }

    // Appends a child. A child whose identity the list already holds (it was inserted
    // before the list was first read) takes that entry's place instead.
    T* Add(std::unique_ptr<T> Child)
    {
        TItems& items = Items();
        const int id = Child->GetID();
        const auto listed = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return id > 0 && item->GetID() == id;
        });
        if (listed != items.end()) {
            *listed = std::move(Child);
            return listed->get();
        }
        items.push_back(std::move(Child));
        return items.back().get();
    }

    // The child with that identity, taken out of the list; nullptr when it holds none.
    std::unique_ptr<T> Take(int ObjID)
    {
        if (!v_Items)
            return nullptr;
        const auto listed = std::find_if(v_Items->begin(), v_Items->end(),
                                         [&](const auto& item) { return item->GetID() == ObjID; });
        if (listed == v_Items->end())
            return nullptr;
        std::unique_ptr<T> child = std::move(*listed);
        v_Items->erase(listed);
        return child;
    }

    // Frees the list; it is read again on next use.
    void Reset() { v_Items.reset(); }

private:
    std::function<TItems()> v_Loader;
    std::optional<TItems> v_Items;
};
