#pragma once

#include "game/services/assets/single_scene_object_loader.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

class UIToastPopup;

/// The page that the shared popups appear in: one instance of each, counted by load ids. Features reach it through a
/// PopupHandle or a BasePopupVisualizer.
class UIPopupCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;

    /// Calls back with the popup, or with none; before returning when that is known already.
    template <class T>
    Guid CreatePopup(Callback<Ref<T>> callback) {
        return CreatePopup(TypeName<T>(), AsComponent(std::move(callback)));
    }
    template <class T>
    Guid CreateTypePopup(const std::string& addressableName, Callback<Ref<T>> callback) {
        return CreateTypePopup(addressableName, AsComponent(std::move(callback)));
    }
    Guid CreatePopup(const std::string& className, Callback<Ref<SceneObject>> callback);
    Guid CreateTypePopup(const std::string& addressableName, Callback<Ref<SceneObject>> callback);
    void RemovePopup(Guid guid);

protected:
    void OnCreated() override;
    void OnDestroyed() override { loader.Dispose(); }
    virtual void RegisterPopupTypes();

    /// Addresses by class name.
    Map<std::string, std::string> registeredPopupTypes;

private:
    template <class T>
    static Callback<Ref<SceneObject>> AsComponent(Callback<Ref<T>> callback) {
        return Unguarded(
            [callback](const Ref<SceneObject>& root) { callback(root ? root->GetComponent<T>() : nullptr); });
    }

    Ref<Transform> popupParent;
    SingleSceneObjectLoader loader;
};

/// A popup canvas that needs nothing downloaded, and makes only toasts.
class UILocalPopupCanvas : public BaseUIPage {
public:
    void Describe(Fields& fields) override;
    /// A new one on every call.
    Ref<UIToastPopup> GetToastPopup();

private:
    Ref<Transform> popupParent;
    Ref<UIToastPopup> toastPopupTemplate;
};

} // namespace pellinor
