/*
 * Requests a group of pages from one loader and keeps an id for each, so that they can be awaited
 * and unloaded together. A refused request stays in the list with an empty id, which neither
 * blocks the wait nor needs unloading.
 */
#include "game/ui/pages/ui_page_set.h"

#include "game/ui/pages/base_ui_page.h"
#include "game/ui/pages/ui_page_loader.h"

#include <algorithm>

namespace pellinor {

WaitUntil UIPageSet::Load(UIPageLoader& pageLoader, std::initializer_list<Request> requests) {
    Add(pageLoader, requests);
    // The wait polls this set, so the set must outlive it.
    return WaitUntil([this] { return IsLoadDone(); });
}

void UIPageSet::Add(UIPageLoader& pageLoader, std::initializer_list<Request> requests) {
    loader = &pageLoader;
    for (const Request& request : requests) {
        if (!IdOf(request.Page).IsEmpty())
            continue;
        // Drops the entry of an earlier refusal, keeping one entry per page.
        std::erase_if(ids, [&request](const Held& held) { return held.Page == request.Page; });
        ids.push_back({request.Page, pageLoader.LoadUIPage(request.Page, request.OnLoaded)});
    }
}

bool UIPageSet::IsLoadDone() const {
    return !loader || std::ranges::all_of(
                          ids, [this](const Held& held) { return held.Id.IsEmpty() || loader->IsLoadDone(held.Id); });
}

void UIPageSet::Unload() {
    // The list is emptied first, so the set already reads as empty while the pages are being let
    // go.
    for (const Held& held : std::exchange(ids, {}))
        if (loader && !held.Id.IsEmpty())
            loader->UnloadUIPage(held.Id);
}

Guid UIPageSet::IdOf(UIPageEnum page) const {
    const auto found = std::ranges::find(ids, page, &Held::Page);
    return found == ids.end() ? Guid() : found->Id;
}

} // namespace pellinor
