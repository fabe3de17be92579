#include "game/operation/widgets/ui_expedition.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_holdable_button.h"

namespace pellinor {
namespace {

void SetTextOrHide(Text* text, const std::string& value) {
    if (!text)
        return;
    text->GetSceneObject()->SetActive(!value.empty());
    text->SetText(value);
}

void FillRewards(RowList<UIRewardItem>& list, const std::optional<UIRewardItemModels>& models) {
    if (!models) {
        list.Clear();
        return;
    }
    list.Populate(*models,
                  [](UIRewardItem& row, const std::optional<UIRewardItemModel>& model) { row.SetData(model); });
}

} // namespace

void UIExpeditionActNode::Describe(Fields& fields) {
    fields("button", button);
    fields("nameText", nameText);
    fields("stars", stars);
    fields("lockedObject", lockedObject);
    fields("selectedObject", selectedObject);
}

void UIExpeditionActNode::Init() {
    button->ButtonClicked.Add(this, &UIExpeditionActNode::OnClicked);
}

void UIExpeditionActNode::Dispose() {
    if (button)
        button->ButtonClicked.Remove(this);
}

void UIExpeditionActNode::Populate(const UIExpeditionActNodeModel& model) {
    actId = model.ActId;
    nameText->SetText(model.NameText);
    for (int i = 0; i < Count(stars); ++i)
        stars[i]->SetActive(i < model.StarCount);
    lockedObject->SetActive(model.IsLocked);
    selectedObject->SetActive(model.IsSelected);
}

REGISTER_COMPONENT(UIExpeditionActNode);

void UIExpedition::Describe(Fields& fields) {
    BaseUIOperationActInfoPanel::Describe(fields);
    fields("locationText", locationText);
    fields("completionText", completionText);
    fields("progressBar", progressBar);
    fields("claimButton", claimButton);
    fields("claimNotification", claimNotification);
    fields("milestoneRewards", milestoneRewards);
    fields("nextButton", nextButton);
    fields("previousButton", previousButton);
    fields("normalTab", normalTab);
    fields("hardTab", hardTab);
    fields("nightmareTab", nightmareTab);
    actNodes.Describe(fields, "actNodeTemplate", "actContainer");
    fields("actNameText", actNameText);
    fields("recommendText", recommendText);
    fields("objectiveRows", objectiveRows);
    fields("objectiveTexts", objectiveTexts);
    fields("objectiveStars", objectiveStars);
    firstClearRewards.Describe(fields, "firstClearRewardTemplate", "firstClearContainer");
    fields("firstClearGroup", firstClearGroup);
    rewards.Describe(fields, "rewardTemplate", "rewardContainer");
    fields("enterButton", enterButton);
    fields("enterButtonText", enterButtonText);
    fields("sweepControls", sweepControls);
    fields("sweepLockObject", sweepLockObject);
    fields("sweepRequirementText", sweepRequirementText);
    fields("decreaseSweepButton", decreaseSweepButton);
    fields("increaseSweepButton", increaseSweepButton);
    fields("decreaseSweepHoldableButton", decreaseSweepHoldableButton);
    fields("increaseSweepHoldableButton", increaseSweepHoldableButton);
    fields("sweepCount", sweepCount);
    fields("sweepButton", sweepButton);
    fields("sweepButtonText", sweepButtonText);
    fields("backButton", backButton);
    fields("mainMenuButton", mainMenuButton);
    fields("enemyInfoButton", enemyInfoButton);
    fields("enemyInfoPopup", enemyInfoPopup);
}

void UIExpedition::Initialize() {
    BaseUIOperationActInfoPanel::Initialize();
    actNodes.OnCreated(
        Bind(this, [this](UIExpeditionActNode& node) { node.EventActClicked.Relay(this, EventActSelected); }));
    for (const Ref<UIChapterClearCountReward>& milestone : milestoneRewards) {
        milestone->EventClaimChapterReward.Relay(this, EventClaimChapterRewardClicked);
        milestone->EventRewardButtonClicked.Add(this, &UIExpedition::OnChapterRewardButtonClicked);
    }
    for (RowList<UIRewardItem>* list : {&firstClearRewards, &rewards})
        list->OnCreated(Bind(this, [](UIRewardItem& row) { row.Initialize(); }));
    enterButton->ButtonClicked.Relay(this, EventEnterActButtonClicked);
    sweepButton->ButtonClicked.Relay(this, EventSweepButtonClicked);
    increaseSweepHoldableButton->EventButtonPointerDown.Relay(this, EventIncreaseSweepPointerDown);
    increaseSweepHoldableButton->EventButtonPointerUp.Relay(this, EventIncreaseSweepPointerUp);
    decreaseSweepHoldableButton->EventButtonPointerDown.Relay(this, EventDecreaseSweepPointerDown);
    decreaseSweepHoldableButton->EventButtonPointerUp.Relay(this, EventDecreaseSweepPointerUp);
    claimButton->ButtonClicked.Relay(this, EventClaimChapterRewardClicked);
    nextButton->ButtonClicked.Relay(this, EventNextChapterClicked);
    previousButton->ButtonClicked.Relay(this, EventPreviousChapterClicked);
    backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
    mainMenuButton->ButtonClicked.Relay(this, EventMainMenuButtonClicked);
    enemyInfoButton->ButtonClicked.Relay(this, EventEnemyInfoButtonClicked);
    enemyInfoPopup->Init();
    const std::pair<Toggle*, Event<>*> tabs[] = {{normalTab.Get(), &EventNormalModeSelected},
                                                 {hardTab.Get(), &EventHardModeSelected},
                                                 {nightmareTab.Get(), &EventNightmareModeSelected}};
    for (const auto& [tab, event] : tabs)
        tab->EventValueChanged.Add(this, [this, event](bool isOn) {
            if (isOn && !isPopulating)
                (*event)();
        });
}

void UIExpedition::Dispose() {
    for (ButtonWithEvent* button :
         {enterButton.Get(), sweepButton.Get(), increaseSweepButton.Get(), decreaseSweepButton.Get(), claimButton.Get(),
          nextButton.Get(), previousButton.Get(), backButton.Get(), mainMenuButton.Get(), enemyInfoButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    if (enemyInfoPopup)
        enemyInfoPopup->Dispose();
    for (UIHoldableButton* holdable : {decreaseSweepHoldableButton.Get(), increaseSweepHoldableButton.Get()})
        if (holdable) {
            holdable->EventButtonPointerDown.Remove(this);
            holdable->EventButtonPointerUp.Remove(this);
        }
    for (const Ref<UIChapterClearCountReward>& milestone : milestoneRewards)
        if (milestone)
            milestone->EventRewardButtonClicked.Remove(this);
    for (Toggle* tab : {normalTab.Get(), hardTab.Get(), nightmareTab.Get()})
        if (tab)
            tab->EventValueChanged.Remove(this);
    for (const Ref<UIExpeditionActNode>& node : actNodes)
        node->EventActClicked.Remove(this);
    actNodes.Dispose();
    for (const Ref<UIChapterClearCountReward>& milestone : milestoneRewards)
        if (milestone)
            milestone->EventClaimChapterReward.Remove(this);
    firstClearRewards.Dispose();
    rewards.Dispose();
    BaseUIOperationActInfoPanel::Dispose();
}

void UIExpedition::PopulateChapter(const UIExpeditionChapterModel& model) {
    isPopulating = true;
    locationText->SetText(model.LocationText);
    completionText->SetText(model.CompletionText);
    progressBar->SetFillAmount(model.Progress);
    claimNotification->SetActive(model.HasClaimableReward);
    claimButton->SetInteractable(model.HasClaimableReward);
    for (size_t i = 0; i < milestoneRewards.size(); ++i) {
        const bool isPresent = i < model.MilestoneRewards.size() && model.MilestoneRewards[i];
        if (isPresent)
            milestoneRewards[i]->Populate(*model.MilestoneRewards[i]);
        if (isPresent)
            milestoneRewards[i]->Show();
        else
            milestoneRewards[i]->Hide();
    }
    nextButton->SetInteractable(model.IsNextEnabled);
    previousButton->SetInteractable(model.IsPreviousEnabled);
    normalTab->SetIsOnWithoutNotify(model.Difficulty == DifficultyEnum::Normal);
    hardTab->SetIsOnWithoutNotify(model.Difficulty == DifficultyEnum::Hard);
    nightmareTab->SetIsOnWithoutNotify(model.Difficulty == DifficultyEnum::Nightmare);
    isPopulating = false;
}

void UIExpedition::PopulateActs(const std::vector<UIExpeditionActNodeModel>& models) {
    actNodes.Populate(models);
}

void UIExpedition::PopulateActInfo(const UIExpeditionActInfoModel& model) {
    actNameText->SetText(model.ActNameText);
    SetTextOrHide(recommendText.Get(), model.RecommendText);
    for (int i = 0; i < Count(objectiveTexts); ++i) {
        const bool hasObjective = i < Count(model.Objectives);
        if (i < Count(objectiveRows))
            objectiveRows[i]->SetActive(hasObjective);
        if (!hasObjective)
            continue;
        objectiveTexts[i]->SetText(model.Objectives[i].first);
        if (i < Count(objectiveStars))
            objectiveStars[i]->SetActive(model.Objectives[i].second);
    }
    firstClearGroup->SetActive(model.FirstClearRewards.has_value());
    FillRewards(firstClearRewards, model.FirstClearRewards);
    FillRewards(rewards, model.Rewards);
    enterButtonText->SetText(model.EnterButtonText);
    enterButton->SetInteractable(model.IsAvailable);
}

// A locked sweep shows what opens it in place of the controls.
void UIExpedition::SetSweepData(const UIExpeditionSweepModel& model) {
    sweepControls->SetActive(model.CanSweep);
    sweepLockObject->SetActive(!model.CanSweep);
    if (!model.CanSweep)
        sweepRequirementText->SetText(model.RequirementText);
    sweepCount->SetText(std::to_string(model.SweepCount));
    decreaseSweepButton->SetInteractable(model.IsEnableDecreaseButton);
    increaseSweepButton->SetInteractable(model.IsEnableIncreaseButton);
    sweepButtonText->SetText(model.ButtonText);
    sweepButton->SetInteractable(model.IsAvailableToPlay);
}

REGISTER_COMPONENT(UIExpedition);

} // namespace pellinor
