#pragma once

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

namespace kmf {

// The one table of a window that maps command ids to its member functions.
// A handler takes no argument, or the notification word that came with the
// command.
template <class T>
class CommandTable {
public:
    using Handler = void (T::*)();
    using NotifyHandler = void (T::*)(int notifyCode);

    struct Entry {
        Entry(int commandId, Handler h) : id(commandId), handler(h) {}
        Entry(int commandId, NotifyHandler h) : id(commandId), notifyHandler(h) {}

        int id;
        Handler handler = nullptr;
        NotifyHandler notifyHandler = nullptr;
    };

    CommandTable(std::initializer_list<Entry> entries) : entries_(entries)
    {
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        assert(std::adjacent_find(entries_.begin(), entries_.end(),
                                  [](const Entry& a, const Entry& b) { return a.id == b.id; })
                   == entries_.end()
               && "a command id is in the table twice");
    }

    // False when the table has no handler for id.
    bool Dispatch(T& target, int id, int notifyCode = 0) const
    {
        const Entry* entry = Find(id);
        if (!entry)
            return false;
        if (entry->handler)
            (target.*(entry->handler))();
        else
            (target.*(entry->notifyHandler))(notifyCode);
        return true;
    }

    bool Handles(int id) const { return Find(id) != nullptr; }

private:
    const Entry* Find(int id) const
    {
        auto it =
            std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, int key) { return e.id < key; });
        return it != entries_.end() && it->id == id ? &*it : nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace kmf
