#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// What a list's row shows: its texts and pictures. A row of a list that is filled anew, or that moves up when another
/// leaves, may be handed another entry while it stays under the pointer; to whoever looks at it, it is then a new
/// row, and its buttons ignore clicks for a while as a new button does. So the second click of a double click on a row
/// that has just left the list is not taken for the one moved up under it.
///
///     const RowLook before = RowLook::Of(row);
///     row.Populate(model);
///     RowLook::HoldBackClicksIfChanged(row, before);
struct RowLook {
    std::vector<std::string> texts;
    std::vector<const void*> pictures;

    static RowLook Of(const Component& row);
    /// Restarts the click delay of every button of the row if it no longer looks as it did.
    static void HoldBackClicksIfChanged(const Component& row, const RowLook& before);
    /// Restarts the click delay of every button of the row, shown or not.
    static void HoldBackClicks(const Component& row);

    bool operator==(const RowLook&) const = default;
};

/// Fills a row by `fill()` and holds back its clicks if it now shows something else.
template <class Fill>
void RefillRow(const Component& row, Fill&& fill) {
    const RowLook before = RowLook::Of(row);
    std::forward<Fill>(fill)();
    RowLook::HoldBackClicksIfChanged(row, before);
}

} // namespace pellinor
