#pragma once

#include "game/ui/pages/base_ui_page.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
class UISmoothDrag;
class UISmoothZoom;
class UITapEventTrigger;

/// The two sprites of a full-body view.
struct UICharacterFullBodyArtModel {
    Shared<Sprite> FullBodyCharacterSprite;
    Shared<Sprite> FullBodyBGSprite;
};

/// A character's full-body art on a screen of its own: drag to pan, pinch to zoom, double tap or the reset button to
/// put it back, and a button that hides every button.
class UICharacterFullBodyArtPanel : public BaseUIPage {
public:
    Event<> EventBackButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Show() override;
    void ResetFullBodyArt();
    void Populate(const UICharacterFullBodyArtModel& model);
    void SetFullBodyArtCharacter(Shared<Sprite> characterSprite);
    void SetFullBodyArtBG(Shared<Sprite> bgSprite);
    void SetRenderCamera(Camera* camera);

    const Ref<Image>& FullBodyArtCharacter() const { return fullBodyArtCharacter; }
    const Ref<Image>& FullBodyArtBG() const { return fullBodyArtBG; }
    const Ref<Transform>& AnimatedArtParent() const { return animatedArtParent; }
    bool IsUIHidden() const;

private:
    void Subscribe();
    void Unsubscribe();
    void OnHideUIButtonClicked() { SetButtonsShown(false); }
    void OnShowUIButtonClicked() { SetButtonsShown(true); }
    void SetButtonsShown(bool isShown);

    Ref<ButtonWithEvent> resetLocationButton;
    Ref<SceneObject> backButtonGroup;
    Ref<ButtonWithEvent> backButton;
    Ref<ButtonWithEvent> hideUIButton;
    Ref<ButtonWithEvent> showUIButton;
    Ref<RectTransform> fullBodyArtCharacterContainer;
    Ref<Image> fullBodyArtCharacter;
    Ref<Image> fullBodyArtBG;
    Ref<Transform> animatedArtParent;
    Shared<Sprite> defaultFullBodyArtCharacter;
    Shared<Sprite> defaultFullBodyArtBG;
    Ref<UISmoothDrag> smoothDrag;
    Ref<UISmoothZoom> smoothZoom;
    Ref<UITapEventTrigger> tapTrigger;
    bool hasSubscribed = false;
};

} // namespace pellinor
