/*
 * Runs the widgets of the exploration and hangout pages: balloons that follow characters, a
 * foldable row of character icons, and an on-screen joystick. The two panels rent their nodes from
 * pooled templates, keep them in lists keyed by target transform or character id, and must
 * depopulate a node before returning it, so that no sprite, target or click handler goes along to
 * the next user. Clicks travel from a node to its panel through events. The joystick stands apart:
 * it reads its opacities and hide delay from the game config, follows the player's controller
 * setting, and serves one press at a time.
 */
#include "game/exploration/widgets/ui_exploration_widgets.h"

#include "engine/animation/animator.h"
#include "engine/ui/on_screen_stick.h"
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/exploration/widgets/ui_hangout_popups.h"
#include "game/exploration/widgets/ui_hangout_selection.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/settings/option_setting_controller.h"

namespace pellinor {

namespace {
constexpr Logger BALLOON_LOG("UIHangoutBalloonPanel| ");
// Compared with a squared distance, so 1e-10 stands for a real distance of 1e-5.
constexpr float SQR_EPSILON = 1e-10f;

// Linear search by pointer identity, not by name or position. It returns null when the target has
// no entry, and callers must test for that.
template <class T>
Ref<T> FindByTarget(const std::vector<std::pair<Ref<Transform>, Ref<T>>>& list, const Transform* target) {
    for (const auto& [transform, node] : list)
        if (transform.Get() == target)
            return node;
    return nullptr;
}

} // namespace

REGISTER_COMPONENT(UIHangoutBalloonNode);
REGISTER_COMPONENT(UIHangoutBalloonText);
REGISTER_COMPONENT(UIHangoutBalloonPanel);
REGISTER_COMPONENT(UIHangoutCharacterNode);
REGISTER_COMPONENT(UIHangoutCharacterPanel);
REGISTER_COMPONENT(UIExplorationCanvas);
REGISTER_COMPONENT(UIHangoutCanvas);
REGISTER_COMPONENT(JoystickAreaController);

// Any of the three images may be null and is then skipped. The background and frame are also
// skipped when their atlas name is empty, which leaves the sprite they already have. The sprites
// are loaded through the caller's loader, so it is the caller who must unload them.
void LoadHangoutCharacterIcon(UISimpleAtlasSpriteLoader& loader, const UIHangoutCharacterIconModel& model, Image* icon,
                              Image* background, Image* frame) {
    if (icon)
        loader.LoadSprite(icon, model.IconAtlas, model.IconName);
    if (background && !model.BgIconAtlas.empty())
        loader.LoadSprite(background, model.BgIconAtlas, model.BgIconName);
    if (frame && !model.FrameIconAtlas.empty())
        loader.LoadSprite(frame, model.FrameIconAtlas, model.FrameIconName);
}

// The base class describes its own fields first. emojiText is optional, which is why the code
// below tests it for null but uses emojiImage directly.
void UIHangoutBalloonNode::Describe(Fields& fields) {
    BaseUIFollowObject::Describe(fields);
    fields("emojiImage", emojiImage);
    fields.Optional("emojiText", emojiText);
}

void UIHangoutBalloonNode::OnCreated() {
    BaseUIFollowObject::OnCreated();
}

// The target is set before position updates are switched on, so following never starts without
// one.
void UIHangoutBalloonNode::Populate(Transform* target, bool isEnableUpdatePosition) {
    SetTargetTransform(target);
    SetUpdatePositionStatus(isEnableUpdatePosition);
}

// Picture and text exclude each other. The picture is switched on again here because an earlier
// SetEmojiText may have hidden it.
void UIHangoutBalloonNode::SetEmojiImage(const std::string& emojiAtlasName, const std::string& emojiIconName) {
    emojiImage->GetSceneObject()->SetActive(true);
    if (emojiText)
        emojiText->GetSceneObject()->SetActive(false);
    spriteLoader.LoadSprite(emojiImage.Get(), emojiAtlasName, emojiIconName);
}

// The picture is hidden before the null check, so a node without a text field shows neither.
void UIHangoutBalloonNode::SetEmojiText(const std::string& emojiString) {
    emojiImage->GetSceneObject()->SetActive(false);
    if (!emojiText)
        return;
    emojiText->GetSceneObject()->SetActive(true);
    emojiText->SetText(emojiString);
}

// Reverse of Populate: updates stop first, so the node is no longer following when its target
// becomes null. Unloading the sprites here keeps a pooled node from holding on to them.
void UIHangoutBalloonNode::Depopulate() {
    SetUpdatePositionStatus(false);
    spriteLoader.UnloadAll();
    SetTargetTransform(nullptr);
}

void UIHangoutBalloonText::Describe(Fields& fields) {
    BaseUIFollowObject::Describe(fields);
    fields("message", message);
}

void UIHangoutBalloonText::Populate(const UIHangoutBalloonTextModel& model, bool isEnableUpdatePosition) {
    SetTargetTransform(model.TargetTransform.Get());
    message->SetText(model.LocalizedMessage);
    SetUpdatePositionStatus(isEnableUpdatePosition);
}

// Same order as for the emoji node: stop following, then drop the target. The message is emptied
// so that old words do not show when the object is rented again.
void UIHangoutBalloonText::Depopulate() {
    SetUpdatePositionStatus(false);
    message->SetText("");
    SetTargetTransform(nullptr);
}

void UIHangoutBalloonPanel::Describe(Fields& fields) {
    fields("balloonNodeTemplate", balloonNodeTemplate);
    fields.Optional("balloonTextTemplate", balloonTextTemplate);
    fields("balloonContainer", balloonContainer);
}

// Gives the emoji balloons back to the pool. Each node is cleaned before Return, because once
// returned it may be rented by someone else. Null entries are skipped, and clearing the list drops
// the references to nodes this panel no longer owns.
void UIHangoutBalloonPanel::ReturnBalloonNodes() {
    for (const auto& [target, node] : hangoutBalloonNodes) {
        if (!node)
            continue;
        node->Depopulate();
        node->Return();
    }
    hangoutBalloonNodes.clear();
}

// Replaces the whole set: the balloons of the last call go back first, so an empty list simply
// leaves no emoji balloons.
void UIHangoutBalloonPanel::PopulateHangoutBalloonNodes(const std::vector<Ref<Transform>>& targetTransforms) {
    ReturnBalloonNodes();
    for (const Ref<Transform>& target : targetTransforms) {
        const Ref<UIHangoutBalloonNode> node =
            balloonNodeTemplate->Rent(VECTOR_ZERO, QUATERNION_IDENTITY, balloonContainer.Get())
                .As<UIHangoutBalloonNode>();
        // Rent is given a position, a rotation and a parent but no scale, so the scale is set by
        // hand.
        node->GetTransform()->SetLocalScale({1, 1, 1});
        // SetCoveringRects reaches only balloons that exist when it is called, so a newly rented
        // one must be given the stored rects here.
        node->SetCoveringRects(coveringRects);
        node->Populate(target.Get(), true);
        std::erase_if(hangoutBalloonNodes, [&target](const auto& entry) { return entry.first == target; });
        hangoutBalloonNodes.emplace_back(target, node);
    }
}

void UIHangoutBalloonPanel::PopulateHangoutBalloonTexts(const std::vector<UIHangoutBalloonTextModel>& models) {
    ReturnBalloonNodes();
    if (!balloonTextTemplate)
        return;
    for (const UIHangoutBalloonTextModel& model : models) {
        const Ref<UIHangoutBalloonText> text =
            balloonTextTemplate->Rent(VECTOR_ZERO, QUATERNION_IDENTITY, balloonContainer.Get())
                .As<UIHangoutBalloonText>();
        text->GetTransform()->SetLocalScale({1, 1, 1});
        text->SetCoveringRects(coveringRects);
        text->Populate(model, true);
        std::erase_if(hangoutBalloonTexts,
                      [&model](const auto& entry) { return entry.first == model.TargetTransform; });
        hangoutBalloonTexts.emplace_back(model.TargetTransform, text);
    }
}

// Changes only a balloon that is already there. An unknown target is logged and otherwise ignored,
// and a null target is logged with an empty name instead of being dereferenced.
void UIHangoutBalloonPanel::UpdateBalloonEmoji(Transform* target, const std::string& emojiAtlasName,
                                               const std::string& emojiIconName) {
    const Ref<UIHangoutBalloonNode> node = FindByTarget(hangoutBalloonNodes, target);
    if (!node)
        return BALLOON_LOG.Error("UpdateBalloonEmoji: can't get hangout balloon node with targetTransform of {}",
                                 target ? target->GetSceneObject()->Name() : "");
    node->SetEmojiImage(emojiAtlasName, emojiIconName);
}

void UIHangoutBalloonPanel::UpdateBalloonEmojiText(Transform* target, const std::string& emojiString) {
    const Ref<UIHangoutBalloonNode> node = FindByTarget(hangoutBalloonNodes, target);
    if (!node)
        return BALLOON_LOG.Error("UpdateBalloonEmoji: can't get hangout balloon node with targetTransform of {}",
                                 target ? target->GetSceneObject()->Name() : "");
    node->SetEmojiText(emojiString);
}

// Searches the text balloons, not the emoji ones, so a target that has only an emoji balloon ends
// in the error.
void UIHangoutBalloonPanel::UpdateBalloonTextMessage(Transform* target, const std::string& localizedMessage) {
    const Ref<UIHangoutBalloonText> text = FindByTarget(hangoutBalloonTexts, target);
    if (!text)
        return BALLOON_LOG.Error("UpdateBalloonTextMessage: can't get hangout balloon text with targetTransform of {}",
                                 target ? target->GetSceneObject()->Name() : "");
    text->SetMessageText(localizedMessage);
}

// Stores the rects for balloons rented later and also passes them to those already out, so the
// order of this call and the populate calls does not matter.
void UIHangoutBalloonPanel::SetCoveringRects(const std::vector<Ref<RectTransform>>& rects) {
    coveringRects = rects;
    for (const auto& [target, node] : hangoutBalloonNodes)
        if (node)
            node->SetCoveringRects(rects);
    for (const auto& [target, text] : hangoutBalloonTexts)
        if (text)
            text->SetCoveringRects(rects);
}

// Emoji nodes have their own active flag, which Hide switches off, so switching on the container
// alone would not bring them back. Text balloons are not visited: they are rented under the
// container and follow its state.
void UIHangoutBalloonPanel::Show() {
    balloonContainer->GetSceneObject()->SetActive(true);
    for (const auto& [target, node] : hangoutBalloonNodes)
        if (node)
            node->GetSceneObject()->SetActive(true);
}

void UIHangoutBalloonPanel::Hide() {
    for (const auto& [target, node] : hangoutBalloonNodes)
        if (node)
            node->GetSceneObject()->SetActive(false);
    balloonContainer->GetSceneObject()->SetActive(false);
}

// Clears both kinds of balloon, each cleaned before it goes back to its pool.
void UIHangoutBalloonPanel::Depopulate() {
    ReturnBalloonNodes();
    for (const auto& [target, text] : hangoutBalloonTexts) {
        if (!text)
            continue;
        text->Depopulate();
        text->Return();
    }
    hangoutBalloonTexts.clear();
}

// Only drops the references; unlike Depopulate, it makes no calls on the balloons.
void UIHangoutBalloonPanel::OnDestroyed() {
    hangoutBalloonNodes.clear();
    hangoutBalloonTexts.clear();
}

// The background and frame are optional, and LoadHangoutCharacterIcon accepts null for them.
void UIHangoutCharacterNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("gameButton", gameButton);
    fields("characterIcon", characterIcon);
    fields.Optional("characterBgIcon", characterBgIcon);
    fields.Optional("characterFrameIcon", characterFrameIcon);
    fields("balloonNode", balloonNode);
    fields("selectedIcon", selectedIcon);
}

void UIHangoutCharacterNode::OnRented() {
    PoolObject::OnRented();
}

// Also unloads the sprites when a node is returned without Depopulate. On the usual path
// Depopulate has already done so.
void UIHangoutCharacterNode::OnReturned() {
    PoolObject::OnReturned();
    spriteLoader.UnloadAll();
}

// Call once per rental and pair it with Depopulate, which removes the click handler added here.
// The index is the node's place in the row and is what SetSelectedIcon compares against.
void UIHangoutCharacterNode::Populate(const UIHangoutCharacterModel& model, int index) {
    LoadHangoutCharacterIcon(spriteLoader, model.CharacterIconModel, characterIcon.Get(), characterBgIcon.Get(),
                             characterFrameIcon.Get());
    SetBalloonNodeStatus(model.IsHangoutAvailable);
    gameButton->ButtonClicked.Add(this, &UIHangoutCharacterNode::OnClicked);
    characterIndex = index;
    // Without an available hangout the balloon is hidden, so its emoji is not loaded at all.
    if (model.IsHangoutAvailable)
        balloonNode->SetEmojiImage(model.BalloonAtlasName, model.BalloonIconName);
    // A pooled node may have been the selected one in its last use, so the mark is cleared.
    selectedIcon->SetActive(false);
}

// Every node gets the same index and decides for itself. With index 2, the node holding 2 shows
// its mark and the others hide theirs; an index that no node holds, such as -1, clears all marks.
void UIHangoutCharacterNode::SetSelectedIcon(int index) {
    selectedIcon->SetActive(index == characterIndex);
}

void UIHangoutCharacterNode::SetBalloonNodeStatus(bool isHangoutAvailable) {
    balloonNode->GetSceneObject()->SetActive(isHangoutAvailable);
}

void UIHangoutCharacterNode::Depopulate() {
    gameButton->ButtonClicked.Remove(this);
    balloonNode->Depopulate();
    spriteLoader.UnloadAll();
}

void UIHangoutCharacterPanel::Describe(Fields& fields) {
    fields("showHideButton", showHideButton);
    fields("nodeTemplate", nodeTemplate);
    fields("characterContainer", characterContainer);
    fields("notification", notification);
    fields("animator", animator);
}

void UIHangoutCharacterPanel::Init() {
    hangoutCharacterNodes.clear();
    showHideButton->ButtonClicked.Add(this, &UIHangoutCharacterPanel::OnShowHideButtonClicked);
}

void UIHangoutCharacterPanel::Dispose() {
    hangoutCharacterNodes.clear();
    if (showHideButton)
        showHideButton->ButtonClicked.Remove(this);
}

// Rebuilds the row from scratch. Nodes are numbered in list order, so three models get 0, 1 and 2,
// and SetSelectedHangoutCharacterNodes must be given these numbers. The notification shows if at
// least one model has an available hangout; an empty list switches it off.
void UIHangoutCharacterPanel::PopulateHangoutCharacterNodes(const std::vector<UIHangoutCharacterModel>& models) {
    Depopulate();
    bool hasAvailable = false;
    int index = 0;
    for (const UIHangoutCharacterModel& model : models) {
        const Ref<UIHangoutCharacterNode> node =
            nodeTemplate->Rent(VECTOR_ZERO, QUATERNION_IDENTITY, characterContainer.Get());
        node->GetTransform()->SetLocalScale({1, 1, 1});
        node->Populate(model, index++);
        std::erase_if(hangoutCharacterNodes, [&model](const auto& entry) { return entry.first == model.CharacterId; });
        hangoutCharacterNodes.emplace_back(model.CharacterId, node);
        node->EventCharacterNodeClicked.Add(this, &UIHangoutCharacterPanel::OnNodeClicked);
        hasAvailable = hasAvailable || model.IsHangoutAvailable;
    }
    notification->SetActive(hasAvailable);
}

// The panel's handler is removed before the node is returned, otherwise a node rented elsewhere
// would still report its clicks here.
void UIHangoutCharacterPanel::Depopulate() {
    for (const auto& [id, node] : hangoutCharacterNodes) {
        if (!node)
            continue;
        node->EventCharacterNodeClicked.Remove(this);
        node->Depopulate();
        node->Return();
    }
    hangoutCharacterNodes.clear();
}

void UIHangoutCharacterPanel::SetSelectedHangoutCharacterNodes(int selectedIndex) {
    for (const auto& [id, node] : hangoutCharacterNodes)
        if (node)
            node->SetSelectedIcon(selectedIndex);
}

// A trigger that is set stays pending until a transition uses it. Both are reset first, so that
// quick changes leave only the latest request: after show and then hide, no old show is left to
// reopen the panel.
void UIHangoutCharacterPanel::Fire(int trigger) {
    animator->ResetTrigger(SHOW_TRIGGER_HASH);
    animator->ResetTrigger(HIDE_TRIGGER_HASH);
    animator->SetTrigger(trigger);
}

// Does nothing when the panel is already in the wanted state, so the animation is not played
// twice. Unlike a click on the button, it does not raise the show/hide event.
void UIHangoutCharacterPanel::ForceUpdateStatus(bool isShow) {
    if (isShow == isShowing)
        return;
    isShow ? Show() : Hide();
}

void UIHangoutCharacterPanel::Show() {
    isShowing = true;
    Fire(SHOW_TRIGGER_HASH);
}

void UIHangoutCharacterPanel::Hide() {
    isShowing = false;
    Fire(HIDE_TRIGGER_HASH);
}

// A page that comes back shows the settled state without playing the fold again.
void UIHangoutCharacterPanel::OnEnabled() {
    // isShowing is the record of the fold, so the animator is set from it and not the other way
    // round.
    if (animator)
        animator->Play(isShowing ? SHOW_ANIMATION_ID : HIDE_ANIMATION_ID, FINISHED_NORMALIZED_TIME);
}

// The flag is flipped before it is used, so listeners get the new state: a click on a folded panel
// reports true.
void UIHangoutCharacterPanel::OnShowHideButtonClicked() {
    isShowing = !isShowing;
    Fire(isShowing ? SHOW_TRIGGER_HASH : HIDE_TRIGGER_HASH);
    EventShowHideButonClicked(isShowing);
}

void UIExplorationCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("hangoutBalloonPanel", hangoutBalloonPanel);
}

void UIHangoutCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("characterSelectionPanel", characterSelectionPanel);
    fields("confirmPopup", confirmPopup);
    fields("uiHangoutResultPopup", uiHangoutResultPopup);
}

void JoystickAreaController::Describe(Fields& fields) {
    fields.Optional("joystickArea", joystickArea);
    fields("joystick", joystick);
    fields("joystickImage", joystickImage);
    fields("joystickController", joystickController);
}

// Without a data manager the opacities and the hide delay keep the values they already have, and
// without a settings controller the type falls back to Analog. The setting is applied first and
// the stick hidden last, so even an enabled joystick stays out of sight until the first press.
void JoystickAreaController::OnStart() {
    if (const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>()) {
        const Shared<GameConfig>& config = gameData->GetGameConfig();
        idleAnalogOpacity = config->IdleAnalogOpacity;
        activeAnalogOpacity = config->ActiveAnalogOpacity;
        autoHideAnalogTime = config->AutoHideAnalogTime;
    }
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        optionSettingController = game->GetOptionSettingController().Get();
    SetJoystickEnableStatus(optionSettingController ? optionSettingController->GetExplorationControllerSetting()
                                                    : ExplorationControllerTypeEnum::Analog);
    SetJoyStickOpacity(idleAnalogOpacity);
    SetJoystickActiveStatus(false);
    if (optionSettingController)
        optionSettingController->EventExplorationControllerTypeChanged.Add(
            this, &JoystickAreaController::SetJoystickEnableStatus);
}

// Unsubscribes so that a later settings change does not call a destroyed object, and stops the
// hide routine, which would otherwise wake up and touch the stick.
void JoystickAreaController::OnDestroyed() {
    if (optionSettingController)
        optionSettingController->EventExplorationControllerTypeChanged.Remove(this);
    autoHideRoutine.Stop();
    optionSettingController = nullptr;
}

// Every type other than Analog switches the joystick off.
void JoystickAreaController::SetJoystickEnableStatus(ExplorationControllerTypeEnum type) {
    type == ExplorationControllerTypeEnum::Analog ? EnableJoystick() : DisableJoystick();
}

// Makes the area ready for presses but does not show the stick itself; OnPointerDown does that.
void JoystickAreaController::EnableJoystick() {
    isDisableJoyStick = false;
    GetSceneObject()->SetActive(true);
    joystickController->SetActive(true);
}

// While the flag is set, all three pointer handlers return at once.
void JoystickAreaController::DisableJoystick() {
    isDisableJoyStick = true;
    SetJoystickActiveStatus(false);
    GetSceneObject()->SetActive(false);
    joystickController->SetActive(false);
}

// Takes opacity in the config's unit and scales it to alpha. The colour is read first and only its
// alpha replaced, so the tint of the image is kept.
void JoystickAreaController::SetJoyStickOpacity(float opacity) {
    Color color = joystickImage->GetColor();
    color.a = opacity * CONVERT_OPACITY_TO_ALPHA;
    joystickImage->SetColor(color);
}

void JoystickAreaController::SetJoystickActiveStatus(bool isActive) {
    joystick->GetSceneObject()->SetActive(isActive);
}

// Lets go of the stick without waiting for a pointer event. Clearing isDragging is what allows
// OnPointerDown to accept the next press.
void JoystickAreaController::ResetJoyStick() {
    joystick->Release();
    SetJoyStickOpacity(idleAnalogOpacity);
    isDragging = false;
}

// Tells presses apart by where they began, not by where the finger is now. After a press at (100,
// 200), a drag to (160, 200) still carries the press position (100, 200), so the difference is 0
// and it matches. A second finger pressed at (400, 200) gives 300 squared, 90000, and is turned
// away.
bool JoystickAreaController::IsOwnPress(const PointerEventData& eventData) const {
    return SqrMagnitude(eventData.pressPosition - currentPointerDownPosition) < SQR_EPSILON;
}

// A second finger is ignored while a press is being served. The pending hide is stopped first, or
// the stick could vanish under the new press. The stick is made active before it receives the
// event.
void JoystickAreaController::OnPointerDown(PointerEventData& eventData) {
    if (isDisableJoyStick || isDragging)
        return;
    autoHideRoutine.Stop();
    SetJoystickActiveStatus(true);
    SetJoyStickOpacity(activeAnalogOpacity);
    joystick->OnPointerDown(eventData);
    isDragging = true;
    currentPointerDownPosition = eventData.pressPosition;
}

void JoystickAreaController::OnDrag(PointerEventData& eventData) {
    if (isDisableJoyStick || !IsOwnPress(eventData))
        return;
    joystick->OnDrag(eventData);
}

// Only the release of the served press counts, so lifting another finger does not end the drag.
// The stick fades to its idle opacity and a fresh hide wait begins.
void JoystickAreaController::OnPointerUp(PointerEventData& eventData) {
    if (isDisableJoyStick || !IsOwnPress(eventData))
        return;
    joystick->OnPointerUp(eventData);
    SetJoyStickOpacity(idleAnalogOpacity);
    isDragging = false;
    autoHideRoutine.Restart(AutoHideJoystickRoutine());
}

// Waits in real seconds, so pausing or slowing game time does not stretch the delay. A new press
// stops the routine before it hides the stick.
Routine JoystickAreaController::AutoHideJoystickRoutine() {
    co_await WaitRealSeconds(autoHideAnalogTime);
    SetJoystickActiveStatus(false);
}

} // namespace pellinor
