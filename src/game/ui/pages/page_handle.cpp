/*
 * Builds the load sources that page and popup handles run on: each is a name plus closures to
 * load, release and find the instance, tied together by shared state. A page goes straight to the
 * UIPageLoader found when the source is made. A popup first needs its canvas, so PopupLoad chains
 * the two loads and undoes them in reverse. A failed load still reports done, and the missing
 * instance is what tells it apart.
 */
#include "game/ui/pages/page_handle.h"

#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/popups/ui_popup_canvas.h"

namespace pellinor {
namespace {

/// The two steps to a popup: the canvas, then the popup in it.
class PopupLoad : public Object {
public:
    // onDone also serves as the canvas's failure callback, so a canvas that fails to load ends the
    // request with a null instance.
    void Start(const std::string& className, const std::string& address, const Callback<>& onDone) {
        canvas.Load(UIPageEnum::PopupCanvas, Bind(this, [=, this] { CreatePopup(className, address, onDone); }),
                    onDone);
    }
    // The popup goes before the canvas, since removing it needs the canvas. Clearing popupId in
    // the same step keeps a repeated call from removing it twice.
    void Release() {
        if (canvas && !popupId.IsEmpty())
            canvas->RemovePopup(std::exchange(popupId, {}));
        canvas.Release();
    }
    const Ref<SceneObject>& Instance() const { return instance; }

private:
    void CreatePopup(const std::string& className, const std::string& address, const Callback<>& onDone) {
        const Callback<Ref<SceneObject>> onCreated = Bind(this, [this, onDone](const Ref<SceneObject>& created) {
            instance = created;
            onDone();
        });
        // A reference of its own, because onDone may release the canvas handle while the popup is
        // still being created.
        const Ref<UIPopupCanvas> holder = canvas.Get();
        popupId =
            address.empty() ? holder->CreatePopup(className, onCreated) : holder->CreateTypePopup(address, onCreated);
        // A popup that was there already has called back by now, and its holder may have let go of it in that call.
        if (!canvas && !popupId.IsEmpty())
            holder->RemovePopup(std::exchange(popupId, {}));
    }

    PageHandle<UIPopupCanvas> canvas;
    Guid popupId;
    Ref<SceneObject> instance;
};

} // namespace

LoadSource PageSource(UIPageEnum page, std::optional<UIConfigurationEnum> configuration) {
    const Ref<UIPageLoader> loader = SharedContext::Get<UIPageLoader>();
    // Written by load and read by findInstance; it may be filled before load returns, when the
    // page is already there.
    const auto instance = MakeShared<Ref<SceneObject>>();
    LoadSource source;
    source.name = page.Value();
    source.load = [=](Callback<> onDone) {
        const auto onLoaded = [instance, onDone](const Ref<BaseUIPage>& loaded) {
            *instance = loaded ? loaded->GetSceneObject() : nullptr;
            onDone();
        };
        return loader ? loader->LoadUIPage(page, Unguarded(onLoaded), configuration) : Guid();
    };
    // Disposing the loader clears its history, so an id released after that is skipped here
    // instead of being logged as unknown.
    source.release = [loader](Guid id) {
        if (loader.IsLive() && loader->IsHeld(id))
            loader->UnloadUIPage(id);
    };
    source.findInstance = [instance] { return *instance; };
    return source;
}

LoadSource PopupSource(std::string className, std::string address) {
    const auto popup = MakeShared<PopupLoad>();
    LoadSource source;
    source.name = address.empty() ? className : address;
    source.load = [=](Callback<> onDone) {
        popup->Start(className, address, onDone);
        // Just a token for the request: release ignores it, as this source has a single PopupLoad.
        return Guid::NewGuid();
    };
    source.release = [popup](Guid) { popup->Release(); };
    source.findInstance = [popup] { return popup->Instance(); };
    return source;
}

} // namespace pellinor
