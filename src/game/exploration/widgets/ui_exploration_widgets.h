#pragma once

#include "engine/animation/name_hash.h"
#include "engine/ui/pointer_events.h"
#include "game/ui/pages/base_ui_follow_object.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
class OnScreenStick;
} // namespace engine

namespace pellinor {

enum class ExplorationControllerTypeEnum;
class CoroutineHelper;
class OptionSettingController;
class UIHangoutBalloonPanel;
class UIHangoutCharacterSelectionPanel;
class UIHangoutConfirmPopup;
class UIHangoutResultPopup;

/// A character's portrait with its rarity ground and frame, as a list shows it.
struct UIHangoutCharacterIconModel {
    std::string IconName, IconAtlas;
    std::string BgIconName, BgIconAtlas;
    std::string FrameIconName, FrameIconAtlas;
};

/// One of the day's characters in the hangout character panel.
struct UIHangoutCharacterModel {
    std::string CharacterId;
    UIHangoutCharacterIconModel CharacterIconModel;
    std::string BalloonAtlasName, BalloonIconName;
    bool IsHangoutAvailable = false;
};

struct UIHangoutBalloonTextModel {
    Ref<Transform> TargetTransform;
    std::string LocalizedMessage;
};

/// Loads the three sprites of an icon model.
void LoadHangoutCharacterIcon(UISimpleAtlasSpriteLoader& loader, const UIHangoutCharacterIconModel& model, Image* icon,
                              Image* background, Image* frame);

/// A speech balloon over a character's head: an emoji picture or an emoji string.
class UIHangoutBalloonNode : public BaseUIFollowObject {
public:
    void Describe(Fields& fields) override;
    void Populate(Transform* targetTransform, bool isEnableUpdatePosition);
    void SetEmojiImage(const std::string& emojiAtlasName, const std::string& emojiIconName);
    void SetEmojiText(const std::string& emojiString);
    void Depopulate();

protected:
    void OnCreated() override;

private:
    Ref<Image> emojiImage;
    Ref<Text> emojiText;
    UISimpleAtlasSpriteLoader spriteLoader;
};

/// A balloon with a line of text over a character's head.
class UIHangoutBalloonText : public BaseUIFollowObject {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIHangoutBalloonTextModel& model, bool isEnableUpdatePosition);
    void SetMessageText(const std::string& messageString) { message->SetText(messageString); }
    void Depopulate();

private:
    Ref<Text> message;
};

/// Keeps one balloon over the head of each of the day's characters as the camera moves.
class UIHangoutBalloonPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void PopulateHangoutBalloonNodes(const std::vector<Ref<Transform>>& targetTransforms);
    void PopulateHangoutBalloonTexts(const std::vector<UIHangoutBalloonTextModel>& models);
    void UpdateBalloonEmoji(Transform* targetTransform, const std::string& emojiAtlasName,
                            const std::string& emojiIconName);
    void UpdateBalloonEmojiText(Transform* targetTransform, const std::string& emojiString);
    void UpdateBalloonTextMessage(Transform* targetTransform, const std::string& localizedMessage);
    /// The parts of the pages over the scene that every balloon, of now and later, hides under while it meets them.
    void SetCoveringRects(const std::vector<Ref<RectTransform>>& rects);
    void Show();
    void Hide();
    void Depopulate();
    int NodeCount() const { return Count(hangoutBalloonNodes); }

private:
    void ReturnBalloonNodes();
    void OnDestroyed() override;

    Ref<UIHangoutBalloonNode> balloonNodeTemplate;
    Ref<UIHangoutBalloonText> balloonTextTemplate;
    Ref<Transform> balloonContainer;
    std::vector<std::pair<Ref<Transform>, Ref<UIHangoutBalloonNode>>> hangoutBalloonNodes;
    std::vector<std::pair<Ref<Transform>, Ref<UIHangoutBalloonText>>> hangoutBalloonTexts;
    std::vector<Ref<RectTransform>> coveringRects;
};

/// One of the day's characters in the collapsible panel of the headquarters.
class UIHangoutCharacterNode : public PoolObject<UIHangoutCharacterNode> {
public:
    Event<int> EventCharacterNodeClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIHangoutCharacterModel& model, int index);
    void SetSelectedIcon(int index);
    void SetBalloonNodeStatus(bool isHangoutAvailable);
    void Depopulate();

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    void OnClicked() { EventCharacterNodeClicked(characterIndex); }

    Ref<GameButton> gameButton;
    Ref<Image> characterIcon, characterBgIcon, characterFrameIcon;
    Ref<UIHangoutBalloonNode> balloonNode;
    Ref<SceneObject> selectedIcon;
    UISimpleAtlasSpriteLoader spriteLoader;
    int characterIndex = -1;
};

/// The list of the day's characters on the headquarters' face: a press walks to one; the arrow folds it away.
class UIHangoutCharacterPanel : public Component {
public:
    static constexpr int SHOW_TRIGGER_HASH = HashName("Show");
    static constexpr int HIDE_TRIGGER_HASH = HashName("Hide");
    static constexpr int SHOW_ANIMATION_ID = HashName("Anim_ShowHangoutList");
    static constexpr int HIDE_ANIMATION_ID = HashName("Anim_HideHangoutList");
    static constexpr int ANIMATION_LAYER = 0;
    static constexpr float FINISHED_NORMALIZED_TIME = 1.0f;

    /// With the new shown state.
    Event<bool> EventShowHideButonClicked;
    Event<int> EventCharacterNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateHangoutCharacterNodes(const std::vector<UIHangoutCharacterModel>& models);
    void Depopulate();
    void SetSelectedHangoutCharacterNodes(int selectedIndex);
    /// Plays only a change.
    void ForceUpdateStatus(bool isShow);
    void Show();
    void Hide();
    bool IsShowing() const { return isShowing; }
    int NodeCount() const { return Count(hangoutCharacterNodes); }
    /// The characters of the rows, in their order.
    std::vector<std::string> CharacterIds() const {
        std::vector<std::string> ids;
        for (const auto& [id, node] : hangoutCharacterNodes)
            ids.push_back(id);
        return ids;
    }

private:
    void OnEnabled() override;
    void OnShowHideButtonClicked();
    void OnNodeClicked(int index) { EventCharacterNodeClicked(index); }
    void Fire(int trigger);

    Ref<GameButton> showHideButton;
    Ref<UIHangoutCharacterNode> nodeTemplate;
    Ref<Transform> characterContainer;
    Ref<SceneObject> notification;
    Ref<Animator> animator;
    std::vector<std::pair<std::string, Ref<UIHangoutCharacterNode>>> hangoutCharacterNodes;
    bool isShowing = false;
};

/// The page over the scene that holds the balloons.
class UIExplorationCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIHangoutBalloonPanel>& HangoutBalloonPanel() const { return hangoutBalloonPanel; }

private:
    Ref<UIHangoutBalloonPanel> hangoutBalloonPanel;
};

/// The hangout page: the partner selection panel and the two popups.
class UIHangoutCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIHangoutCharacterSelectionPanel>& CharacterSelectionPanel() const { return characterSelectionPanel; }
    const Ref<UIHangoutConfirmPopup>& ConfirmPopup() const { return confirmPopup; }
    const Ref<UIHangoutResultPopup>& HangoutResultPopup() const { return uiHangoutResultPopup; }

private:
    Ref<UIHangoutCharacterSelectionPanel> characterSelectionPanel;
    Ref<UIHangoutConfirmPopup> confirmPopup;
    Ref<UIHangoutResultPopup> uiHangoutResultPopup;
};

/// The touch area of the on-screen stick: a press shows the stick and one finger drives it; at rest it dims, and a
/// while after the release it hides. Under the tap control type it is switched off.
class JoystickAreaController : public UIComponent,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler {
public:
    static constexpr float CONVERT_OPACITY_TO_ALPHA = 0.01f;

    void Describe(Fields& fields) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void SetJoystickEnableStatus(ExplorationControllerTypeEnum type);
    void EnableJoystick();
    void DisableJoystick();
    void SetJoyStickOpacity(float opacity);
    void SetJoystickActiveStatus(bool isActive);
    void ResetJoyStick();
    bool IsDragging() const { return isDragging; }

private:
    void OnStart() override;
    void OnDestroyed() override;
    Routine AutoHideJoystickRoutine();
    bool IsOwnPress(const PointerEventData& eventData) const;

    Ref<RectTransform> joystickArea;
    Ref<OnScreenStick> joystick;
    Ref<Image> joystickImage;
    Ref<SceneObject> joystickController;
    float idleAnalogOpacity = 35, activeAnalogOpacity = 90, autoHideAnalogTime = 3;
    bool isDisableJoyStick = false;
    bool isDragging = false;
    Vector2 currentPointerDownPosition{0, 0};
    Ref<OptionSettingController> optionSettingController;
    RoutineSlot autoHideRoutine;
};

} // namespace pellinor
