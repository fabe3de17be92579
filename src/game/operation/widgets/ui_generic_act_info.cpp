/*
 * Shows one act's objectives, reward strip, recommended level and elements, and its sweep and
 * enter buttons, and relays their input as its own events. SetData fills the act's details and
 * rewinds the reward strip, while SetSweepData updates the sweep controls apart from it. Reward
 * slots are pooled and kept between fills. A tap on a partly hidden reward first scrolls the strip
 * in a routine and is reported when that ends. Initialize connects the buttons, and Dispose
 * disconnects them, returns the slots and stops the scroll.
 */
#include "game/operation/widgets/ui_generic_act_info.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/data/records/act_data.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/ui_holdable_button.h"
#include "game/ui/widgets/ui_position_helper.h"

namespace pellinor {

// Carries both the finished text and the key with its parameters. SetData prefers the key and
// falls back on the text when the key is empty. The objective's type is dereferenced, so it must
// not be null.
UIGenericActObjectiveModel MakeActObjectiveLine(const ObjectiveData& objective, bool isCompleted) {
    return {.LocalizationDesc = ObjectiveLocalizationHelper::GetLocalizedObjective(objective.Type, objective.Value),
            .IsCompleted = isCompleted,
            .LocalizationKey = std::string(objective.Type->LocalizationDesc),
            .LocalizationParams =
                ObjectiveLocalizationHelper::GetParamBasedOnObjectiveType(objective.Type, objective.Value)};
}

void UIGenericActInfo::ObjectiveComponent::Describe(Fields& fields) {
    fields("Text", Text);
    fields("CompleteObject", CompleteObject);
}

void UIGenericActInfo::Describe(Fields& fields) {
    // The references read as optional here are tested before each use in the methods below, so a
    // layout may leave them out.
    fields.Optional("resetPositionVector", resetPositionVector);
    fields("rewardSlotTemplate", rewardSlotTemplate);
    fields("firstObjective", firstObjective);
    fields("secondObjective", secondObjective);
    fields("thirdObjective", thirdObjective);
    fields("rewardScrollRect", rewardScrollRect);
    fields("container", container);
    fields.Optional("sweepLockObject", sweepLockObject);
    fields.Optional("sweepRequirementText", sweepRequirementText);
    fields.Optional("decreaseSweepHoldableButton", decreaseSweepHoldableButton);
    fields("decreaseSweepButton", decreaseSweepButton);
    fields.Optional("increaseSweepHoldableButton", increaseSweepHoldableButton);
    fields("increaseSweepButton", increaseSweepButton);
    fields("sweepCount", sweepCount);
    fields("actRecommendLevel", actRecommendLevel);
    fields("actRecommendElements", actRecommendElements);
    fields("enterActButton", enterActButton);
    fields.Optional("sweepButton", sweepButton);
    fields.Optional("autoScrollDuration", autoScrollDuration);
}

// May be called again: the button subscriptions are guarded by a flag and an existing sprite
// loader is kept.
void UIGenericActInfo::Initialize() {
    SubscribeButtons();
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    for (const Ref<UIGenericRecommendElements>& element : actRecommendElements)
        if (element)
            element->Initialize();
}

// Each relay is registered under this object, which is how UnsubscribeButtons can remove it again.
// The flag keeps a second call from relaying one press twice.
void UIGenericActInfo::SubscribeButtons() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (increaseSweepHoldableButton) {
        increaseSweepHoldableButton->EventButtonPointerDown.Relay(this, EventIncreaseSweepPointerDown);
        increaseSweepHoldableButton->EventButtonPointerUp.Relay(this, EventIncreaseSweepPointerUp);
    }
    if (decreaseSweepHoldableButton) {
        decreaseSweepHoldableButton->EventButtonPointerDown.Relay(this, EventDecreaseSweepPointerDown);
        decreaseSweepHoldableButton->EventButtonPointerUp.Relay(this, EventDecreaseSweepPointerUp);
    }
    if (sweepButton)
        sweepButton->EventButtonClicked.Relay(this, EventSweepButtonClicked);
    enterActButton->EventButtonClicked.Relay(this, EventEnterActButtonClicked);
}

void UIGenericActInfo::UnsubscribeButtons() {
    if (!isSubscribed)
        return;
    // Cleared so that a later Initialize connects the buttons again.
    isSubscribed = false;
    for (UIHoldableButton* holdable : {increaseSweepHoldableButton.Get(), decreaseSweepHoldableButton.Get()})
        if (holdable) {
            holdable->EventButtonPointerDown.Remove(this);
            holdable->EventButtonPointerUp.Remove(this);
        }
    for (UIGenericSecondaryButton* button : {sweepButton.Get(), enterActButton.Get()})
        if (button)
            button->EventButtonClicked.Remove(this);
}

void UIGenericActInfo::SetData(const UIGenericActInfoModel& model) {
    const std::pair<ObjectiveComponent*, const std::optional<UIGenericActObjectiveModel>*> objectives[] = {
        {&firstObjective, &model.FirstObjectiveModel},
        {&secondObjective, &model.SecondObjectiveModel},
        {&thirdObjective, &model.ThirdObjectiveModel}};
    for (const auto& [line, objective] : objectives) {
        if (!*objective)
            continue;
        // With a key, the text component receives the key and parameters themselves; without one,
        // it gets the text already made.
        if (!(*objective)->LocalizationKey.empty())
            LocalizationHelper::SetLocalizedText(line->Text.Get(), (*objective)->LocalizationKey,
                                                 (*objective)->LocalizationParams);
        else
            line->Text->SetText((*objective)->LocalizationDesc);
        line->CompleteObject->SetActive((*objective)->IsCompleted);
    }

    const int rewardCount = Count(model.RewardModelList);
    GenerateRewardPreviewSlots(rewardCount);
    // Runs over all slots, not just the rewards, so that leftovers of a longer fill are hidden:
    // with five slots and three rewards, slots 3 and 4 go off.
    for (int index = 0; index < Count(rewardSlotList); ++index) {
        const Ref<UIGenericActRewardSlot>& slot = rewardSlotList[index];
        slot->GetSceneObject()->SetActive(index < rewardCount);
        if (index < rewardCount)
            slot->SetData(model.RewardModelList[index]);
    }

    if (sweepLockObject)
        sweepLockObject->SetActive(!model.CanSweep);
    if (sweepRequirementText && !model.CanSweep)
        sweepRequirementText->SetText(LocalizationHelper::GetLocalizedString(model.SweepRequirementLocalizationKey,
                                                                             {model.SweepRequirementParam}));
    actRecommendLevel->SetText(std::to_string(model.RecommendLevel));
    const int elementCount = Count(model.RecommendElements);
    // The element widgets come from the layout and are not added to. With three widgets, one
    // element switches two of them off, and a fourth element would not be shown.
    for (int index = 0; index < Count(actRecommendElements); ++index) {
        const Ref<UIGenericRecommendElements>& element = actRecommendElements[index];
        element->GetSceneObject()->SetActive(index < elementCount);
        if (index < elementCount)
            element->SetData(model.RecommendElements[index]);
    }
    enterActButton->Populate(model.EnterActModel);
    // Comes after the slots are filled, so that a new act's rewards do not start at the position
    // to which the last act's were scrolled.
    rewardScrollRect->SetNormalizedPosition(resetPositionVector);
}

// Kept apart from SetData so that a change of the count neither refills the rewards nor moves
// their strip.
void UIGenericActInfo::SetSweepData(int count, bool isEnableDecreaseButton, bool isEnableIncreaseButton,
                                    const UIGenericSecondaryButtonModel& model, bool isAvailableToPlay) {
    sweepCount->SetText(std::to_string(count));
    decreaseSweepButton->SetInteractable(isEnableDecreaseButton);
    increaseSweepButton->SetInteractable(isEnableIncreaseButton);
    if (!sweepButton)
        return;
    sweepButton->Populate(model);
    // Follows Populate so that isAvailableToPlay has the last word on whether the button can be
    // pressed.
    sweepButton->SetInteractable(isAvailableToPlay);
}

// Only ever adds slots: with three present, a count of five rents two more and a count of two
// changes nothing.
void UIGenericActInfo::GenerateRewardPreviewSlots(int count) {
    if (Count(rewardSlotList) >= count)
        return;
    container->GetSceneObject()->SetActive(false);
    while (Count(rewardSlotList) < count) {
        const Ref<UIGenericActRewardSlot> slot =
            rewardSlotTemplate->Rent(Vector3(0), Quaternion{1, 0, 0, 0}, container.Get());
        Transform& transform = *slot->GetTransform();
        // A rented slot may have been used before, so its scale, position and rotation are set
        // afresh under the container.
        transform.SetLocalScale(Vector3(1));
        transform.SetLocalPosition(Vector3(0));
        transform.SetLocalRotation(Quaternion{1, 0, 0, 0});
        slot->Initialize();
        // Done once per rented slot, not per fill; otherwise a slot filled twice would report one
        // tap twice.
        slot->EventRewardButtonClicked.Add(this, &UIGenericActInfo::OnRewardSlotClicked);
        rewardSlotList.push_back(slot);
    }
    container->GetSceneObject()->SetActive(true);
}

// A slot that is partly hidden brings the strip one slot width its way first; only the last of such scrolls tells.
void UIGenericActInfo::OnRewardSlotClicked(const UIRewardItemButtonInfoModel& model) {
    const auto* target =
        model.RewardButtonTransform ? dynamic_cast<RectTransform*>(model.RewardButtonTransform.Get()) : nullptr;
    std::optional<ValidateCornerResultModel> corner;
    // Without a RectTransform there is nothing to scroll to, so the tap is reported at once, as it
    // is for a slot already inside the viewport along the x axis.
    if (!target ||
        UIPositionHelper::IsInsideContainer(*target, rewardScrollRect->Viewport(), corner, UIAxisTypeEnum::XAxis)) {
        EventRewardButtonClicked(model);
        return;
    }
    smoothScrollRoutine.Restart(SmoothScrollRoutine(const_cast<RectTransform*>(target), model));
}

// Both parameters are taken by value because the routine runs on over later frames, when the
// reference given to the click handler may no longer be valid.
Routine UIGenericActInfo::SmoothScrollRoutine(Ref<RectTransform> target, UIRewardItemButtonInfoModel model) {
    RectTransform& content = *rewardScrollRect->Content();
    const float viewportWidth = rewardScrollRect->Viewport().GetRect().width;
    const Vector2 start = content.AnchoredPosition();
    // A slot to the right of the viewport's position moves the strip left, any other moves it
    // right. With the viewport at 0, a slot at 700 that is 120 wide gives -120.
    const float shift = rewardScrollRect->Viewport().AnchoredPosition().x - target->AnchoredPosition().x < 0
                            ? -target->GetRect().width
                            : target->GetRect().width;
    // The strip stops at either end: never past its right end, and never past its left one, which would leave a gap
    // before the first slot and a tooltip beside the slot that it names.
    const float overhang = std::max(content.GetRect().width - viewportWidth, 0.0f);
    // With content 900 wide in a viewport of 600, the overhang is 300: a start of -100 and a shift
    // of -120 give -220, but a start of -250 gives -370, held at -300. Content narrower than the
    // viewport has no overhang and goes to 0.
    const Vector2 goal(Clamp(start.x + shift, -overhang, 0.0f), start.y);
    float elapsed = 0;
    // A duration of zero skips the loop, and the strip jumps straight to its goal.
    while (elapsed < autoScrollDuration) {
        const float fraction = Clamp(elapsed / autoScrollDuration, 0.0f, 1.0f);
        // Fetched anew each frame, since the scroll view may go away during a wait; the routine
        // then ends without reporting the tap.
        const Ref<RectTransform> strip = rewardScrollRect ? rewardScrollRect->Content() : nullptr;
        if (!strip)
            co_return;
        const Vector2 current = strip->AnchoredPosition();
        // The fraction applies to the distance still left, not to the whole way. With 100 to go, a
        // duration of 0.4 and frames of 0.1, the rest shrinks to 100, 75, 37.5 and 9.375; the line
        // after the loop closes the last gap.
        strip->SetAnchoredPosition(current + (goal - current) * fraction);
        elapsed += Clock::DeltaTime();
        co_await NextFrame();
    }
    if (const Ref<RectTransform> strip = rewardScrollRect ? rewardScrollRect->Content() : nullptr)
        strip->SetAnchoredPosition(goal);
    // Raised after the strip has come to rest, so that a listener placing something beside the
    // slot reads its final position.
    EventRewardButtonClicked(model);
}

void UIGenericActInfo::Dispose() {
    UnsubscribeButtons();
    for (const Ref<UIGenericActRewardSlot>& slot : rewardSlotList)
        if (slot) {
            // Disconnected before Return, so that the slot's next user does not send taps here.
            slot->EventRewardButtonClicked.Remove(this);
            slot->Dispose();
            slot->Return();
        }
    for (const Ref<UIGenericRecommendElements>& element : actRecommendElements)
        if (element)
            element->Dispose();
    // A scroll still under way would otherwise go on and report its tap after the disposal.
    smoothScrollRoutine.Stop();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

REGISTER_COMPONENT(UIGenericActInfo);

} // namespace pellinor
