#pragma once

#include "engine/core/containers.h"
#include "engine/core/object.h"

#include <vector>

namespace pellinor {

/// Whether a list of references holds one, as `Contains` answers, for questions that mostly walk the list in its own
/// order (a group made of the sides one after the other, asked about each side): the entry after the last one found
/// is looked at first, and only a question that it does not answer searches the list. The list must stay as it was
/// while this is asked.
template <class T>
class RefMembership {
public:
    explicit RefMembership(const std::vector<Ref<T>>& list) : list(list) {}

    template <class U>
    bool Holds(const Ref<U>& reference) {
        if (next < list.size() && list[next] == reference) {
            ++next;
            return true;
        }
        const int found = IndexOf(list, reference);
        if (found < 0)
            return false;
        next = static_cast<size_t>(found) + 1;
        return true;
    }

private:
    const std::vector<Ref<T>>& list;
    size_t next = 0;
};

} // namespace pellinor
