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

    /// For a list that gives its rows back and takes others: what each place of the list showed.
    template <class Rows>
    static std::vector<RowLook> OfEach(const Rows& rows) {
        std::vector<RowLook> looks;
        for (const auto& row : rows)
            looks.push_back(Of(*row));
        return looks;
    }
    /// A pool need not hand a place the row that stood there: each place is held back if it now shows something else
    /// than it did, or nothing stood there.
    template <class Rows>
    static void HoldBackClicksWhereChanged(const Rows& rows, const std::vector<RowLook>& before) {
        int place = 0;
        for (const auto& row : rows) {
            if (place >= Count(before) || Of(*row) != before[place])
                HoldBackClicks(*row);
            ++place;
        }
    }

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
