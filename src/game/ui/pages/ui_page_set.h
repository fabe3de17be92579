#pragma once

#include "engine/core/guid.h"
#include "engine/core/routine.h"
#include "game/ui/pages/ui_page_enum.h"

#include <initializer_list>
#include <vector>

namespace pellinor {

class BaseUIPage;
class UIPageLoader;

/// The pages that a screen loads together: it asks the loader for each, keeps their load ids, waits until every one
/// has arrived and lets them all go at once.
///
///     co_await pages.Load(*uiPageLoader, {{UIPageEnum::ShopBGCanvas}, {UIPageEnum::Shop, Bind(this, &OnShop)}});
///     ...
///     pages.Unload();
class UIPageSet {
public:
    struct Request {
        UIPageEnum Page;
        /// Called with the page as the loader calls back for it.
        Callback<Ref<BaseUIPage>> OnLoaded = {};
    };

    /// Asks for the pages in the order given, each with its own callback, and answers the wait until all of them have
    /// arrived: at least one frame, as every wait. A page that the set holds already is not asked for again, and its
    /// callback is not called; one that was refused is asked for anew.
    WaitUntil Load(UIPageLoader& loader, std::initializer_list<Request> requests);
    /// Asks for the pages as `Load` does, for a screen that waits for them along with something else.
    void Add(UIPageLoader& loader, std::initializer_list<Request> requests);
    bool IsLoadDone() const;
    /// Lets every page go, in the order asked for, and forgets their ids; a request that was refused holds nothing.
    void Unload();

    bool IsEmpty() const { return ids.empty(); }
    /// The id that the loader answered for the page, empty when it was refused or not asked for.
    Guid IdOf(UIPageEnum page) const;

private:
    struct Held {
        UIPageEnum Page;
        Guid Id;
    };

    Ref<UIPageLoader> loader;
    std::vector<Held> ids;
};

} // namespace pellinor
