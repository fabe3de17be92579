/*
 * Small interface helpers that work apart from one another: a button with two looks, a text of the
 * game data's version, a copier of rectangle offsets and a shrinker of linked texts. Their
 * references are optional fields, so methods test them before use. The version text is driven by
 * scene loads, localization and remote config, whose events lead to one method that rewrites the
 * texts from scratch. The copier works once per enabling, the shrinker frame by frame.
 */
#include "game/ui/widgets/ui_small_widgets.h"

#include "engine/scene/scenes.h"
#include "game/backend/config/game_environment.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"

namespace pellinor {
namespace {

constexpr Logger TOGGLE_LOG("UIToggleableButton| ");
constexpr Logger VERSION_LOG;

} // namespace

REGISTER_COMPONENT(UIToggleableButton);

void UIToggleableButton::Describe(Fields& fields) {
    fields.Optional("button", button);
    fields.Optional("transitionType", transitionType);
    fields.Optional("buttonImage", buttonImage);
    fields.Optional("toggleOffButtonSprite", toggleOffButtonSprite);
    fields.Optional("toggleOnButtonSprite", toggleOnButtonSprite);
    fields.Optional("toggleOnObject", toggleOnObject);
    fields.Optional("toggleOffObject", toggleOffObject);
}

// The button itself holds the listeners. Without a button the callback is dropped, not kept for
// later.
void UIToggleableButton::AddListener(const Callback<>& callback) {
    if (button)
        button->AddListener(callback);
}

void UIToggleableButton::RemoveListener(const Object* owner) {
    if (button)
        button->RemoveListener(owner);
}

void UIToggleableButton::ClearListener() {
    if (button)
        button->ClearListener();
}

// Draws the look only: the state is not stored, so the owner keeps it and calls again when it
// changes. With ObjectSwap the two objects get opposite states, and either may be missing.
void UIToggleableButton::SetIsOn(bool isOn) {
    switch (transitionType) {
    case TransitionTypeEnum::ObjectSwap:
        if (toggleOnObject)
            toggleOnObject->SetActive(isOn);
        if (toggleOffObject)
            toggleOffObject->SetActive(!isOn);
        return;
    case TransitionTypeEnum::SpriteSwap:
        if (buttonImage)
            buttonImage->SetSprite(isOn ? toggleOnButtonSprite : toggleOffButtonSprite);
        return;
    }
    TOGGLE_LOG.Error("{0}: Transition type <{1}> is not supported.", "SetIsOn", int(transitionType));
}

void UIToggleableButton::SetActive(bool isActive) {
    if (button)
        button->GetSceneObject()->SetActive(isActive);
}

void UIToggleableButton::SetInteractable(bool isInteractable) {
    if (button)
        button->SetInteractable(isInteractable);
}

// The values are localization keys, not texts, so the phase is looked up again whenever the texts
// are written.
const std::map<std::string, std::string, std::less<>> UIVersionNumber::GAME_RELEASE_VERSION_DICT = {
    {"alpha1", LocalizationKeys::Config::AppVersion::ALPHA_1_RELEASE_VERSION},
    {"alpha2", LocalizationKeys::Config::AppVersion::ALPHA_2_RELEASE_VERSION},
    {"cbt", LocalizationKeys::Config::AppVersion::CBT_RELEASE_VERSION},
    {"obt", LocalizationKeys::Config::AppVersion::OBT_RELEASE_VERSION},
};

REGISTER_COMPONENT(UIVersionNumber);

void UIVersionNumber::Describe(Fields& fields) {
    fields.Optional("releasePhaseText", releasePhaseText);
    fields.Optional("versionNumberText", versionNumberText);
    fields.Optional("supportedScenes", supportedScenes);
    fields.Optional("isShowAllScene", isShowAllScene);
}

void UIVersionNumber::OnStart() {
    KeepAcrossLoads(GetSceneObject());
    // The object survives loads, so this event is what makes it check the new scene against its
    // list.
    Scenes::EventLoaded().Add(this, &UIVersionNumber::OnSceneLoaded);
    localizationManager = SharedContext::Get<LocalizationManager>();
    remoteConfigController = SharedContext::Get<RemoteConfigController>();
    if (localizationManager)
        localizationManager->DataUpdated.Add(this, &UIVersionNumber::AssignVersionNumberToText);
    if (remoteConfigController)
        remoteConfigController->OnGameConfigGenerated.Add(this, &UIVersionNumber::AssignVersionNumberToText);
    AssignVersionNumberToText();
}

void UIVersionNumber::OnDestroyed() {
    Scenes::EventLoaded().Remove(this);
    if (localizationManager)
        localizationManager->DataUpdated.Remove(this);
    if (remoteConfigController)
        remoteConfigController->OnGameConfigGenerated.Remove(this);
    localizationManager = nullptr;
    remoteConfigController = nullptr;
}

void UIVersionNumber::RefreshVisibility(std::string_view scene) {
    // Names must match exactly. With isShowAllScene off and an empty list the number is hidden
    // after each load.
    const bool isVisible = isShowAllScene || std::ranges::find(supportedScenes, scene) != supportedScenes.end();
    if (versionNumberText)
        versionNumberText->GetSceneObject()->SetActive(isVisible);
    if (isVisible)
        AssignVersionNumberToText();
}

void UIVersionNumber::AssignVersionNumberToText() {
    if (!versionNumberText)
        return VERSION_LOG.Error("UIVersionNumber: versionNumberText ref is missing.");
    std::string version(DEFAULT_GAME_DATA_VERSION_NOT_FOUND);
    std::string releaseKey;
    // With no controller, or no config from it, the version stays a dash and no phase is looked
    // up.
    if (const Shared<GameEnvironmentConfig> config =
            remoteConfigController ? remoteConfigController->GetGameEnvironmentConfig() : nullptr) {
        version = config->GameDataVersion;
        // A phase such as cbt is found only in that spelling, since the map compares case.
        if (const auto phase = GAME_RELEASE_VERSION_DICT.find(config->ReleasePhase);
            phase != GAME_RELEASE_VERSION_DICT.end())
            releaseKey = phase->second;
    }
    if (releasePhaseText)
        releasePhaseText->SetText(LocalizationHelper::TryGetLocalizedString(releaseKey)
                                      .value_or(std::string(DEFAULT_RELEASE_PHASE_TEXT_NOT_FOUND)));
    versionNumberText->SetText(version);
}

REGISTER_COMPONENT(UICopyRectTransform);

void UICopyRectTransform::Describe(Fields& fields) {
    fields.Optional("targetRectTransform", targetRectTransform);
}

void UICopyRectTransform::OnCreated() {
    rectTransform = RectTransform::Of(this);
}

void UICopyRectTransform::OnEnabled() {
    copyRoutine.Restart(Copy(), this);
}

Routine UICopyRectTransform::Copy() {
    co_await NextFrame();
    // Tested after the wait, because any of these may have gone during that frame.
    if (!GetSceneObject() || !targetRectTransform || !rectTransform)
        co_return;
    // Only the offsets are written; the rectangle's anchors stay as they are.
    rectTransform->SetOffsets(targetRectTransform->OffsetMin(), targetRectTransform->OffsetMax());
}

REGISTER_COMPONENT(UILinkedTextExpander);

void UILinkedTextExpander::Describe(Fields& fields) {
    fields.Optional("firstText", firstText);
    fields.Optional("finalText", finalText);
    fields.Optional("otherText", otherText);
}

// Takes at most one step a frame and measures again on the next. Nothing here raises a size, so a
// shorter text later stays small. The limit is tested on finalText alone and the others follow by
// the same amount: with finalText at 14 and another at 16, steady overflow ends after two frames
// at 12 and 14.
void UILinkedTextExpander::OnUpdate() {
    if (!finalText || finalText->GetText().empty() || finalText->FontSize() <= MIN_FONT_SIZE)
        return;
    // Before its first layout the box has no size, and anything would overflow it.
    const RectTransform* box = RectTransform::Of(finalText.Get());
    if (!box || box->Size().x <= 0 || box->Size().y <= 0 || !finalText->IsOverflowing())
        return;
    // A text listed twice still shrinks by one point.
    std::vector<Text*> linked{firstText.Get(), finalText.Get()};
    for (const Ref<Text>& text : otherText)
        linked.push_back(text.Get());
    // std::unique drops only neighbours that are equal, so the pointers are sorted first. Empty
    // references end up as one null, which the loop skips.
    std::ranges::sort(linked);
    linked.erase(std::unique(linked.begin(), linked.end()), linked.end());
    for (Text* text : linked)
        if (text)
            text->SetFontSize(text->FontSize() - 1);
}

} // namespace pellinor
