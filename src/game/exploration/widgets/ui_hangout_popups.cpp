/*
 * Asks the player to confirm a hangout and later plays its outcome as a chain of animation steps
 * held together by a small state machine. The result popup expects Init, then Populate, then Show:
 * Init empties the bond bar and listens for taps, and Populate fills the widgets and decides
 * whether there is a story step and a level-up step. After that, control comes from two sides:
 * clips report their end through OnAnimationEvent, and taps on the background go through
 * TrySetNextState. The end of the opening clip starts the bond bar's count, and the end of that
 * count picks the next clip.
 */
#include "game/exploration/widgets/ui_hangout_popups.h"

#include "engine/animation/animator.h"
#include "game/data/character/bond_xp_helper.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

namespace {
constexpr Logger RESULT_LOG("UIHangoutResultPopup| ");
} // namespace

REGISTER_COMPONENT(UIHangoutConfirmPopup);
REGISTER_COMPONENT(UIHangoutBondXp);
REGISTER_COMPONENT(UIHangoutBondStatGain);
REGISTER_COMPONENT(UIHangoutLevelUpResult);
REGISTER_COMPONENT(UIHangoutResultPopup);

void UIHangoutConfirmPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("descriptionText", descriptionText);
    fields("dontShowAgainToggle", dontShowAgainToggle);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
}

void UIHangoutConfirmPopup::OnCreated() {
    Popup::OnCreated();
    confirmButton->ButtonClicked.Add(this, &UIHangoutConfirmPopup::OnConfirm);
    // Cancel, close and a press on the background raise the same event, so a listener cannot tell
    // which of them was used.
    for (const Ref<GameButton>& button : {cancelButton, closeButton, backgroundButton})
        button->ButtonClicked.Add(this, &UIHangoutConfirmPopup::OnCancel);
    // The switch is reported the moment it changes, not on confirmation; a listener that honours
    // it only after a confirm has to keep the value itself.
    dontShowAgainToggle->EventToggleValueChanged.Add(this, &UIHangoutConfirmPopup::OnToggle);
}

void UIHangoutConfirmPopup::OnDestroyed() {
    for (const Ref<GameButton>& button : {confirmButton, cancelButton, closeButton, backgroundButton})
        if (button)
            button->ButtonClicked.Remove(this);
    if (dontShowAgainToggle)
        dontShowAgainToggle->EventToggleValueChanged.Remove(this);
    Popup::OnDestroyed();
}

void UIHangoutConfirmPopup::SetDescriptionText(const std::string& textString) {
    descriptionText->GetSceneObject()->SetActive(!textString.empty());
    if (!textString.empty())
        descriptionText->SetText(textString);
}

void UIHangoutBondXp::Describe(Fields& fields) {
    fields("leadBar", leadBar);
    fields("currentBar", currentBar);
    fields("levelText", levelText);
    fields("fullXpImage", fullXpImage);
    fields("XpGainText", xpGainText);
}

void UIHangoutBondXp::Init() {
    bondLevelXpRequirement.clear();
    // The remembered fill starts at 0, so the first step of a count passes for a wrap only when
    // its fill is exactly 0, and then the text is just rewritten with the same level.
    initialXp = targetXp = currentBarNormalizedValue = 0;
}

void UIHangoutBondXp::Dispose() {
    barIncrementRoutine.Stop();
    bondLevelXpRequirement.clear();
    initialXp = targetXp = 0;
}

void UIHangoutBondXp::Populate(const Map<int, Shared<BondXPData>>& requirements, float fromXp, float toXp,
                               Color bondColor) {
    // The map is copied because the count looks levels up on every frame, when the model may be
    // gone; the records in it stay shared.
    bondLevelXpRequirement = requirements;
    initialXp = fromXp;
    targetXp = toXp;
    currentBar->SetColor(bondColor);
    // The lead bar has to go first. For a target at the highest level this call fills both bars
    // and shows the full image; the next call then sets the current bar back to the old value and
    // hides the image, unless the old value was at the highest level too. In the other order the
    // current bar would start out full.
    FillBar(leadBar.Get(), targetXp, false);
    FillBar(currentBar.Get(), initialXp, false);
    // The cast drops the fraction: a gain from 10 to 22.7 reads 12.
    LocalizationHelper::SetLocalizedText(xpGainText.Get(), BOND_XP_GAIN_TEXT_KEY,
                                         {std::to_string(static_cast<int>(targetXp - initialXp))});
    if (const auto levels = BondXpHelper::TryGetLevelInfo(initialXp, bondLevelXpRequirement);
        levels && levels->CurrentLevel)
        levelText->SetText(std::to_string(levels->CurrentLevel->Level));
}

void UIHangoutBondXp::FillBar(Image* bar, float xp, bool isUpdateLevel, bool isCheckFull) {
    const auto levels = BondXpHelper::TryGetLevelInfo(xp, bondLevelXpRequirement);
    // Without both levels the bars, image and text keep their last state. The highest level is
    // tested after this, so it needs a NextLevel as well.
    if (!levels || !levels->CurrentLevel || !levels->NextLevel)
        return;
    if (isCheckFull && levels->IsMaxLevel) {
        fullXpImage->GetSceneObject()->SetActive(true);
        leadBar->SetFillAmount(1);
        currentBar->SetFillAmount(1);
        // The count that reaches the highest level names it, as the level-up result after it does.
        if (isUpdateLevel)
            levelText->SetText(std::to_string(levels->CurrentLevel->Level));
        return;
    }
    if (isCheckFull)
        fullXpImage->GetSceneObject()->SetActive(false);
    const float from = float(levels->CurrentLevel->CumulativeXPRequired);
    const float span = float(levels->NextLevel->CumulativeXPRequired) - from;
    // With 100 XP needed for this level and 300 for the next, 150 XP gives (150 - 100) / 200 =
    // 0.25. A level without any width counts as full, which avoids a division by zero.
    const float fill = span > 0 ? (xp - from) / span : 1;
    bar->SetFillAmount(fill);
    if (!isUpdateLevel)
        return;
    // A fill that is not greater than the last one has wrapped into a new level.
    if (fill <= currentBarNormalizedValue)
        levelText->SetText(std::to_string(levels->CurrentLevel->Level));
    // Stored only by calls that update the level, so filling the lead bar does not disturb the
    // wrap test. A fill of 0.9 followed by 0.1 moves the text to the new level; 0.1 followed by
    // 0.2 leaves it alone.
    currentBarNormalizedValue = fill;
}

void UIHangoutBondXp::PlayXpIncrementAnimation(Callback<> callback) {
    barIncrementRoutine.Restart(
        BarIncrementRoutine(initialXp, targetXp, XP_GAIN_BAR_INCREMENT_DURATION, std::move(callback)));
}

Routine UIHangoutBondXp::BarIncrementRoutine(float fromXp, float toXp, float duration, Callback<> callback) {
    FillBar(currentBar.Get(), fromXp, false, false);
    float elapsed = 0;
    // Time is added after the bar is drawn, so the first pass shows fromXp itself. Counting from
    // 100 to 200 over 1 second, the pass at 0.25 seconds shows 125.
    while (elapsed <= duration) {
        FillBar(currentBar.Get(), fromXp + Clamp01(elapsed / duration) * (toXp - fromXp), true);
        elapsed += Clock::DeltaTime();
        co_await NextFrame();
    }
    // The last pass of the loop can fall short of toXp, so the exact end value is set here, along
    // with a level that is reached only at the very end.
    FillBar(currentBar.Get(), toXp, true);
    FillBar(leadBar.Get(), toXp, false);
    if (callback)
        callback();
}

void UIHangoutBondStatGain::Describe(Fields& fields) {
    fields("originalStatGainText", originalStatGainText);
}

void UIHangoutBondStatGain::Populate(const std::vector<StatGainTextModel>& statGainTexts, Color bondColor) {
    // Lines are kept between results and added only when there are too few. After a result with
    // three stats, one with a single stat reuses the first line and switches the other two off.
    while (Count(statTextList) < Count(statGainTexts))
        statTextList.push_back(Instantiate(originalStatGainText.Get(), originalStatGainText->GetTransform()->Parent()));
    for (int index = 0; index < Count(statTextList); ++index) {
        const Ref<Text>& line = statTextList[index];
        const bool isShown = index < Count(statGainTexts);
        line->GetSceneObject()->SetActive(isShown);
        if (!isShown)
            continue;
        LocalizationHelper::SetLocalizedText(line.Get(), BOND_STATUS_GAIN_TEXT_KEY,
                                             {statGainTexts[index].StatNameValue, statGainTexts[index].StatValue});
        line->SetColor(bondColor);
    }
}

void UIHangoutBondStatGain::Depopulate() {
    // The template is not in the list, so it survives and a later Populate can copy new lines from
    // it.
    for (const Ref<Text>& line : statTextList)
        if (line)
            Destroy(line->GetSceneObject());
    statTextList.clear();
}

void UIHangoutLevelUpResult::Describe(Fields& fields) {
    fields("leftLevelText", leftLevelText);
    fields("rightLevelText", rightLevelText);
    fields("leftIconGlow", leftIconGlow);
    fields("rightIconGlow", rightIconGlow);
}

void UIHangoutLevelUpResult::Populate(const HangoutLevelUpResultModel& model) {
    leftLevelText->SetText(model.LeftLevelText);
    rightLevelText->SetText(model.RightLevelText);
    leftIconGlow->GetSceneObject()->SetActive(model.LeftIconGlow);
    rightIconGlow->GetSceneObject()->SetActive(model.RightIconGlow);
}

void UIHangoutResultPopup::UIHangoutResultCharacterNode::Describe(Fields& fields) {
    fields("characterIcon", characterIcon);
    fields("characterNameText", characterNameText);
    fields("characterBGIcon", characterBGIcon);
    fields("characterFrameIcon", characterFrameIcon);
}

void UIHangoutResultPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("bgButton", bgButton);
    fields("animator", animator);
    fields("leftCharacter", leftCharacter);
    fields("rightCharacter", rightCharacter);
    fields("bondXpUI", bondXpUI);
    fields("bondStatGainUI", bondStatGainUI);
    fields("hangoutLevelUpResultUI", hangoutLevelUpResultUI);
    fields("storyUnlockText", storyUnlockText);
    fields("tapToCloseText", tapToCloseText);
}

void UIHangoutResultPopup::Init() {
    currentState = HangoutResultPopupState::Idle;
    bgButton->ButtonClicked.Add(this, &UIHangoutResultPopup::OnBgButtonClicked);
    bondXpUI->Init();
    isNewStoryUnlocked = isLeveledUp = false;
    LocalizationHelper::SetLocalizedText(tapToCloseText.Get(), TAP_TO_CLOSE_TEXT_KEY);
}

void UIHangoutResultPopup::Dispose() {
    // Set directly and not through TrySetState, so disposing raises no EventResultSequenceEnded.
    currentState = HangoutResultPopupState::Idle;
    bondXpUI->Dispose();
    bgButton->ButtonClicked.Remove(this);
    Depopulate();
}

void UIHangoutResultPopup::Depopulate() {
    spriteLoader.UnloadAll();
    bondStatGainUI->Depopulate();
}

void UIHangoutResultPopup::PopulateCharacter(
    UIHangoutResultCharacterNode& node,
    const std::optional<UIHangoutResultPopupModel::UIHangoutResultCharacterModel>& model) {
    if (!model)
        return RESULT_LOG.Error("PopulateCharacter: missing character node model.");
    spriteLoader.LoadSprite(node.characterIcon.Get(), model->CharacterIconAtlasName, model->CharacterIconSpriteName);
    spriteLoader.LoadSprite(node.characterBGIcon.Get(), model->CharacterBgIconAtlasName,
                            model->CharacterBgIconSpriteName);
    spriteLoader.LoadSprite(node.characterFrameIcon.Get(), model->CharacterFrameIconAtlasName,
                            model->CharacterFrameIconSpriteName);
    LocalizationHelper::SetLocalizedText(node.characterNameText.Get(), model->CharacterLocalizationNameKey);
}

void UIHangoutResultPopup::Populate(const UIHangoutResultPopupModel& model) {
    HideLevelUpResult();
    // Both nodes must be complete before either is filled. A failure here costs only the portraits
    // and names; the bar, stats and story below are still set.
    if (!leftCharacter.IsValid())
        RESULT_LOG.Error("PopulateCharacters: the left character node is not valid.");
    else if (!rightCharacter.IsValid())
        RESULT_LOG.Error("PopulateCharacters: the right character node is not valid.");
    else {
        PopulateCharacter(leftCharacter, model.LeftCharacterModel);
        PopulateCharacter(rightCharacter, model.RightCharacterModel);
    }
    bondXpUI->Populate(model.BondXpRequirements, model.BondInitialXp, model.BondTargetXp, model.BondColor);
    bondStatGainUI->Populate(model.StatGainTextModels, model.BondColor);
    isNewStoryUnlocked = !model.UnlockedStageNameKey.empty();
    if (isNewStoryUnlocked)
        LocalizationHelper::SetLocalizedText(storyUnlockText.Get(), STORY_UNLOCK_TEXT_KEY,
                                             {LocalizationHelper::GetLocalizedString(model.UnlockedStageNameKey)});
    SetStoryUnlockTextActiveStatus(isNewStoryUnlocked);
    const auto from = BondXpHelper::TryGetLevelInfo(model.BondInitialXp, model.BondXpRequirements);
    const auto to = BondXpHelper::TryGetLevelInfo(model.BondTargetXp, model.BondXpRequirements);
    // A level that cannot be found counts as 0. Values in levels 2 and 3 give the texts 2 and 3
    // and a level-up; if neither is found, both are 0 and the level-up step is skipped.
    const int fromLevel = from && from->CurrentLevel ? from->CurrentLevel->Level : 0;
    const int toLevel = to && to->CurrentLevel ? to->CurrentLevel->Level : 0;
    hangoutLevelUpResultUI->Populate(
        {std::to_string(fromLevel), std::to_string(toLevel), from && from->IsMaxLevel, to && to->IsMaxLevel});
    isLeveledUp = fromLevel != toLevel;
}

void UIHangoutResultPopup::Show() {
    // Close leaves the object switched off, so it has to be on again before the animator gets its
    // trigger. While a sequence is running, the state change below is refused and the clips do not
    // restart.
    GetSceneObject()->SetActive(true);
    Popup::Show();
    TrySetState(HangoutResultPopupState::Show);
}

void UIHangoutResultPopup::Close() {
    CloseThen(Bind(this, [this] { GetSceneObject()->SetActive(false); }));
}

void UIHangoutResultPopup::SetStoryUnlockTextActiveStatus(bool isActive) {
    storyUnlockText->GetSceneObject()->SetActive(isActive);
}

void UIHangoutResultPopup::Fire(int trigger) {
    // A trigger stays set until a transition uses it, so one left from an earlier step could play
    // after this one. To queue two steps, the second must be set on the animator directly.
    animator->ResetAllTriggers();
    animator->SetTrigger(trigger);
}

void UIHangoutResultPopup::OnAnimationEvent(AnimationEventCall& call) {
    // These strings have to match the event names in the clips; a mismatch would leave the
    // sequence waiting after that clip.
    call("OnAnimationEventShowCompleted", this, &UIHangoutResultPopup::OnAnimationEventShowCompleted);
    call("OnAnimationEventShowStoryUnlockCompleted", this,
         &UIHangoutResultPopup::OnAnimationEventShowStoryUnlockCompleted);
    call("OnAnimationEventHideCompleted", this, &UIHangoutResultPopup::OnAnimationEventHideCompleted);
}

void UIHangoutResultPopup::OnAnimationEventShowCompleted() {
    bondXpUI->PlayXpIncrementAnimation(Bind(this, [this] {
        // The count goes on for about a second after the opening clip, and a tap in that time may
        // already have moved the result to Hide, so the state is read now and not when the count
        // starts.
        if (!IsShowingSteps())
            return;
        const int next = isNewStoryUnlocked ? SHOW_STORY_UNLOCK_ANIMATION_KEY : SHOW_TAP_TO_CLOSE_ANIMATION_KEY;
        if (bondStatGainUI->IsEmpty())
            return Fire(next);
        // Both stay set: the next step waits for the stats' clip to end.
        Fire(SHOW_STATS_ANIMATION_KEY);
        animator->SetTrigger(next);
    }));
}

void UIHangoutResultPopup::OnAnimationEventShowStoryUnlockCompleted() {
    if (IsShowingSteps())
        Fire(SHOW_TAP_TO_CLOSE_ANIMATION_KEY);
}

bool UIHangoutResultPopup::TrySetNextState() {
    // The enum's numbers are the order of the steps. Show is 1 and leads to 2, the level-up
    // result; Hide is 3 and leads to 4, which is past the end and becomes Idle.
    const int next = int(currentState) + 1;
    return TrySetState(next > int(HangoutResultPopupState::Hide) ? HangoutResultPopupState::Idle
                                                                 : HangoutResultPopupState(next));
}

bool UIHangoutResultPopup::TrySetState(HangoutResultPopupState state) {
    switch (state) {
    case HangoutResultPopupState::Idle:
        // Listeners run before the state changes: they still read the old one, and a Show called
        // from inside this event is refused because the popup is not Idle yet.
        EventResultSequenceEnded();
        currentState = HangoutResultPopupState::Idle;
        return true;
    case HangoutResultPopupState::Show:
        if (currentState != HangoutResultPopupState::Idle)
            return false;
        Fire(SHOW_ANIMATION_KEY);
        currentState = HangoutResultPopupState::Show;
        return true;
    case HangoutResultPopupState::ShowLevelUpResult:
        if (currentState != HangoutResultPopupState::Show)
            return false;
        // Without a level-up the same tap falls through to the hide step, so the state goes
        // straight from 1 to 3.
        if (isLeveledUp) {
            hangoutLevelUpResultUI->Show();
            EventResultLevelUpShown();
            currentState = HangoutResultPopupState::ShowLevelUpResult;
            return true;
        }
        [[fallthrough]];
    case HangoutResultPopupState::Hide:
        Fire(HIDE_ANIMATION_KEY);
        HideLevelUpResult();
        currentState = HangoutResultPopupState::Hide;
        return true;
    }
    return false;
}

} // namespace pellinor
