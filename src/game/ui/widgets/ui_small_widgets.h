#pragma once

#include "engine/scene/scenes.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class LocalizationManager;
class RemoteConfigController;

enum class TransitionTypeEnum : int32_t { SpriteSwap = 0, ObjectSwap = 1 };

/// A button that shows an on or an off look, by its sprite or by two objects.
class UIToggleableButton : public Component {
public:
    void Describe(Fields& fields) override;
    void AddListener(const Callback<>& callback);
    void RemoveListener(const Object* owner);
    void ClearListener();
    void SetIsOn(bool isOn);
    void SetActive(bool isActive);
    void SetInteractable(bool isInteractable);

protected:
    Ref<ButtonWithEvent> button;
    TransitionTypeEnum transitionType = TransitionTypeEnum::SpriteSwap;
    Ref<Image> buttonImage;
    Shared<Sprite> toggleOffButtonSprite;
    Shared<Sprite> toggleOnButtonSprite;
    Ref<SceneObject> toggleOnObject;
    Ref<SceneObject> toggleOffObject;
};

/// The game data's version and the release phase, in the scenes chosen for it; it outlives scene loads.
class UIVersionNumber : public Component {
public:
    static constexpr std::string_view DEFAULT_GAME_DATA_VERSION_NOT_FOUND = "-";
    static constexpr std::string_view DEFAULT_RELEASE_PHASE_TEXT_NOT_FOUND = "";
    static const std::map<std::string, std::string, std::less<>> GAME_RELEASE_VERSION_DICT;

    void Describe(Fields& fields) override;
    void AssignVersionNumberToText();
    void RefreshVisibility(std::string_view scene);

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnSceneLoaded(const std::string& scene, SceneLoadMode mode) { RefreshVisibility(scene); }

    Ref<Text> releasePhaseText;
    Ref<Text> versionNumberText;
    std::vector<std::string> supportedScenes;
    bool isShowAllScene = false;
    Ref<RemoteConfigController> remoteConfigController;
    Ref<LocalizationManager> localizationManager;
};

/// Takes another rectangle's edge offsets a frame after each enabling, once.
class UICopyRectTransform : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override { copyRoutine.Stop(); }

private:
    Routine Copy();

    Ref<RectTransform> targetRectTransform;
    Ref<RectTransform> rectTransform;
    RoutineSlot copyRoutine;
};

/// Shrinks a group of texts together, a point a frame, until the last of them fits or reaches 12 points.
class UILinkedTextExpander : public Component {
public:
    static constexpr float MIN_FONT_SIZE = 12;

    void Describe(Fields& fields) override;

protected:
    void OnUpdate() override;

private:
    Ref<Text> firstText;
    Ref<Text> finalText;
    std::vector<Ref<Text>> otherText;
};

} // namespace pellinor
