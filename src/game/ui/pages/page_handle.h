#pragma once

#include "game/services/assets/load_handle.h"
#include "game/ui/pages/ui_page_enum.h"

namespace pellinor {

LoadSource PageSource(UIPageEnum page, std::optional<UIConfigurationEnum> configuration = std::nullopt);
/// A popup together with the popup canvas. Without an address, the canvas looks one up by the class name.
LoadSource PopupSource(std::string className, std::string address = {});

/// Holds a page of the page table, and acts as a pointer to its component. See docs/adding-a-page.md.
///
///     panel.Load(UIPageEnum::Shop, Bind(this, &ShopVisualizer::OnLoaded), Bind(this, &ShopVisualizer::OnFailed));
///     if (panel)
///         panel->Populate(model);
///     panel.Release();
template <class T>
class PageHandle : public InstanceHandle<T> {
public:
    void Load(UIPageEnum page, Callback<> onLoaded = {}, Callback<> onFailed = {},
              std::optional<UIConfigurationEnum> configuration = std::nullopt) {
        InstanceHandle<T>::Load(PageSource(page, configuration), std::move(onLoaded), std::move(onFailed));
    }
    /// Calls the page's own `Dispose` first, if it has arrived.
    void DisposeAndRelease() {
        if (const Ref<T> page = this->Get())
            page->Dispose();
        this->Release();
    }
};

/// Holds a popup of the popup canvas, and that canvas.
template <class T>
class PopupHandle : public InstanceHandle<T> {
public:
    void Load(Callback<> onLoaded = {}, Callback<> onFailed = {}) {
        InstanceHandle<T>::Load(PopupSource(TypeName<T>()), std::move(onLoaded), std::move(onFailed));
    }
};

} // namespace pellinor
