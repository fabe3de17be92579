#pragma once

#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/pages/ui_parent.h"
#include "support/backend_test.h"

namespace pellinor {

/// The shared screens over the game's services and data, with the UI root and the page loader of the first scene.
class UIKitTest : public BackendTest {
protected:
    void SetUp() override {
        LoadGameData();
        Instantiate("UIRoot");
        pages->Init();
    }
    void TearDown() override {
        if (SharedContext::Get<UIPageLoader>())
            pages->Dispose();
        UIParentHelper::Cleanup();
    }

    /// Taps what the player sees, after a button's first half second in which it takes no click.
    void PressButton(std::string_view path) {
        WaitFor(path);
        Seconds(0.6);
        Tap(path);
    }
    /// Lets a closing popup fade out and go.
    void Settle() { Seconds(1.5); }

    UIPageLoader& Pages() { return *pages; }

    Owned<UIPageLoader> pages = MakeOwned<UIPageLoader>();
};

} // namespace pellinor
