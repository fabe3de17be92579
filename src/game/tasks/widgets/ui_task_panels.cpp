/*
 * Fills the tasks screen's widgets from plain model structs and passes clicks back up as events.
 * Data goes down: the header hands a model to each tab, the list hands one to each row, and a row
 * sets its tag, texts, rewards and buttons. Control comes up: a tab or row reports its index,
 * which the header or list forwards through its own event. Setup that a tab bar or row needs runs
 * on demand behind a flag, because Populate may come before OnStart.
 */
#include "game/tasks/widgets/ui_task_panels.h"

#include "engine/render/lighting.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/row_turnover.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UITaskPanel");

// An empty key clears the text; any other is shown with its parameters.
void SetText(Text* text, const std::string& key, const std::vector<std::string>& parameters) {
    if (!text)
        return;
    if (key.empty()) {
        LocalizationHelper::ClearLocalizedTextValues(text);
        return;
    }
    LocalizationHelper::SetLocalizedText(text, key, parameters);
}

// Gives back the fallback when the style is not found. Passing a field as its own fallback, as the
// toggle does, keeps that field's default.
Color StyleColorOr(ColorStyleEnum style, Color fallback) {
    if (const std::optional<StyleColor> found = TextStyleUtilities::TryGetColorStyle(style))
        return found->Value;
    return fallback;
}

void ShowObject(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

} // namespace

REGISTER_COMPONENT(UITaskToggle);
REGISTER_COMPONENT(UITaskHeader);
REGISTER_COMPONENT(UITaskBonus);
REGISTER_COMPONENT(UITaskNode);
REGISTER_COMPONENT(UITaskList);
REGISTER_COMPONENT(UITaskBody);
REGISTER_COMPONENT(UITaskPanel);
REGISTER_COMPONENT(UITaskOverlayCanvas);
REGISTER_COMPONENT(UITaskCameraCanvas);

// ---- Toggle

void UITaskToggle::Describe(Fields& fields) {
    fields("toggle", toggle);
    fields("text", text);
    fields("normalNotification", normalNotification);
    fields("alternativeNotification", alternativeNotification);
    fields("blurNotificationBg", blurNotificationBg);
}

// Reads the label colours, then starts listening to the toggle. A change made earlier is not
// forwarded, but the label is painted from the state the toggle has now, so it still matches.
void UITaskToggle::OnStart() {
    Component::OnStart();
    if (isStarted)
        return;
    isStarted = true;
    selectedColor = StyleColorOr(ColorStyleEnum::ColorTaskHeaderSelected, selectedColor);
    notSelectedColor = StyleColorOr(ColorStyleEnum::ColorTaskHeaderNotSelected, notSelectedColor);
    if (toggle) {
        toggle->EventToggleValueChanged.Add(this, &UITaskToggle::OnValueChanged);
        ColorLabel(toggle->IsOn());
    }
}

void UITaskToggle::OnDestroyed() {
    if (toggle)
        toggle->EventToggleValueChanged.Remove(this);
    index = -1;
    Component::OnDestroyed();
}

// Repaints the label as well as the dots. Before OnStart this uses the default colours, and
// OnStart then paints again with those of the style.
void UITaskToggle::Populate(const UITaskToggleModel& model) {
    ShowObject(normalNotification, model.IsShowingNormalNotification);
    ShowObject(alternativeNotification, model.IsShowingAlternativeNotification);
    ShowObject(blurNotificationBg, model.IsShowingNormalNotification || model.IsShowingAlternativeNotification);
    if (toggle)
        ColorLabel(toggle->IsOn());
}

void UITaskToggle::SetDefaultToggleIsOn(bool isOn) {
    if (toggle)
        toggle->SetDefaultToggle(isOn);
}

bool UITaskToggle::IsOn() const {
    return toggle && toggle->IsOn();
}

bool UITaskToggle::IsNormalDotShown() const {
    return normalNotification && normalNotification->IsActiveSelf();
}

// Paints before reporting, so listeners find the label in its new colour. The index is -1 until
// the header's Attach has set it.
void UITaskToggle::OnValueChanged(bool isOn) {
    ColorLabel(isOn);
    EventToggleValueChanged(index, isOn);
}

void UITaskToggle::ColorLabel(bool isOn) {
    if (text)
        text->SetColor(isOn ? selectedColor : notSelectedColor);
}

// ---- Header

void UITaskHeader::Describe(Fields& fields) {
    fields("taskToggles", taskToggles);
}

void UITaskHeader::OnStart() {
    Component::OnStart();
    Attach();
}

// Numbers the tabs by position and subscribes once. OnStart, Populate and SelectIndex call it, so
// whichever comes first does the work; otherwise a selection made before OnStart would not reach
// the header.
void UITaskHeader::Attach() {
    if (isAttached)
        return;
    isAttached = true;
    for (int index = 0; index < Count(taskToggles); ++index) {
        taskToggles[index]->SetIndex(index);
        taskToggles[index]->EventToggleValueChanged.Add(this, &UITaskHeader::OnToggleValueChanged);
    }
}

void UITaskHeader::OnDestroyed() {
    for (const Ref<UITaskToggle>& toggle : taskToggles)
        if (toggle)
            toggle->EventToggleValueChanged.Remove(this);
    Component::OnDestroyed();
}

// Matches models to tabs by position. With 4 tabs and 3 models, tabs 0 to 2 are filled and tab 3
// is hidden; models beyond the last tab are ignored. A null list is logged and leaves the tabs as
// they were, while an empty one hides them all.
void UITaskHeader::Populate(const UITaskHeadersModel& model) {
    if (!model.TaskToggles) {
        LOG.Error("Task Toggles is null");
        return;
    }
    Attach();
    for (int index = 0; index < Count(taskToggles); ++index) {
        const bool isShown = index < Count(*model.TaskToggles);
        taskToggles[index]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            taskToggles[index]->Populate((*model.TaskToggles)[index]);
    }
}

void UITaskHeader::DePopulate() {
    for (const Ref<UITaskToggle>& toggle : taskToggles)
        toggle->DePopulate();
}

// Does not raise EventTaskHeaderSelected itself: it switches the tab on, and the change comes back
// through OnToggleValueChanged. An index of -1, or one equal to the tab count, is logged and
// ignored.
void UITaskHeader::SelectIndex(int index) {
    Attach();
    if (index < 0 || index >= Count(taskToggles)) {
        LOG.Error("Index out of range: {0}", index);
        return;
    }
    taskToggles[index]->SetDefaultToggleIsOn(true);
}

// Only a tab going on counts as a selection. If a switch reports (0, false) and (2, true),
// listeners hear just 2.
void UITaskHeader::OnToggleValueChanged(int index, bool isOn) {
    if (isOn)
        EventTaskHeaderSelected(index);
}

// ---- Bonus

void UITaskBonus::Describe(Fields& fields) {
    fields("headerText", headerText);
    fields("bonusParent", bonusParent);
    fields("trophyCountParent", trophyCountParent);
    fields("trophyCountText", trophyCountText);
    fields("trophyGoldCountText", trophyGoldCountText);
    fields("trophySilverCountText", trophySilverCountText);
    fields("trophyBronzeCountText", trophyBronzeCountText);
    fields("taskCountParent", taskCountParent);
    fields("taskCountSlider", taskCountSlider);
    fields("taskCountText", taskCountText);
    fields("taskCountReward", taskCountReward);
    fields("claimAllButton", claimAllButton);
}

void UITaskBonus::OnCreated() {
    Component::OnCreated();
    if (claimAllButton)
        claimAllButton->EventButtonClicked.Add(this, [this] { EventClaimAllButtonClicked(); });
}

void UITaskBonus::OnDestroyed() {
    if (claimAllButton)
        claimAllButton->EventButtonClicked.Remove(this);
    Component::OnDestroyed();
}

// Shows either the bonus area or the trophy counts, not both. The slider, text and reward of the
// task count are written only while that part is active, so they keep their former values when it
// is off.
void UITaskBonus::Populate(const UITaskBonusModel& model) {
    if (headerText)
        headerText->GetSceneObject()->SetActive(model.IsHeaderTextActive);
    SetHeaderText(model.HeaderTextKey, model.HeaderTextParam);
    // Off and then on: an area that was already showing is activated afresh instead of just
    // staying on.
    ShowObject(bonusParent, false);
    ShowObject(bonusParent, !model.IsTrophyActive);
    ShowObject(trophyCountParent, model.IsTrophyActive);
    if (trophyCountText)
        trophyCountText->GetSceneObject()->SetActive(model.IsTrophyActive);
    // Pointers to the references let one loop write the four numbers with a single null test. They
    // are written even while the trophies are hidden.
    const std::pair<const Ref<Text>*, int> counts[] = {{&trophyCountText, model.TrophyCount},
                                                       {&trophyGoldCountText, model.TrophyGoldCount},
                                                       {&trophySilverCountText, model.TrophySilverCount},
                                                       {&trophyBronzeCountText, model.TrophyBronzeCount}};
    for (const auto& [text, count] : counts)
        if (*text)
            (*text)->SetText(std::to_string(count));
    ShowObject(taskCountParent, model.IsTaskCountActive);
    if (model.IsTaskCountActive) {
        if (taskCountSlider)
            taskCountSlider->SetValueWithoutNotify(model.TaskCountCompletedAmount);
        SetCountText(model.TaskCountTextKey, model.TaskCountTextParams);
        if (taskCountReward)
            taskCountReward->Populate(model.TaskCountReward);
    }
    if (claimAllButton)
        claimAllButton->Populate(model.ClaimAllButton);
}

void UITaskBonus::DePopulate() {
    if (taskCountReward)
        taskCountReward->DePopulate();
    if (claimAllButton)
        claimAllButton->Depopulate();
}

// An empty parameter means none, so the text gets an empty list rather than a list with one blank
// entry.
void UITaskBonus::SetHeaderText(const std::string& key, const std::string& param) {
    SetText(headerText.Get(), key, param.empty() ? std::vector<std::string>{} : std::vector<std::string>{param});
}

void UITaskBonus::SetCountText(const std::string& key, const std::vector<std::string>& params) {
    SetText(taskCountText.Get(), key, params);
}

// ---- Node

void UITaskNode::Describe(Fields& fields) {
    fields("keyTags", keyTags);
    fields("valueTags", valueTags);
    fields("headerText", headerText);
    fields("rewardCountNumber", rewardCountNumber);
    fields("rewardCountSlider", rewardCountSlider);
    fields("rewardSlots", rewardSlots);
    fields("shortcutButton", shortcutButton);
    fields("claimButton", claimButton);
    fields("nodeDisabled", nodeDisabled);
    fields("achievementParent", achievementParent);
    fields("bg", bg);
    fields("trophySprites", trophySprites);
}

void UITaskNode::OnStart() {
    Component::OnStart();
    Start();
}

// One-time setup, kept apart from OnStart so that Populate can run it first. The list fills a node
// in the same call that creates it, and the tags, colours and reward slots must be ready by then.
void UITaskNode::Start() {
    if (isStarted)
        return;
    isStarted = true;
    // Keys and tag objects are paired by position. For keys 0, 1, 2 and two objects, key 2 gets no
    // entry; if a key occurs twice, the later object replaces the earlier.
    for (int position = 0; position < Count(keyTags); ++position)
        if (position < Count(valueTags) && valueTags[position])
            tagDictionary[keyTags[position]] = valueTags[position];
    bgColorDictionary[int(TaskAchievementEnum::None)] =
        StyleColorOr(ColorStyleEnum::ColorTasksAchievementNormal, Color{0.1f, 0.14f, 0.22f, 1});
    bgColorDictionary[int(TaskAchievementEnum::Gold)] =
        StyleColorOr(ColorStyleEnum::ColorTasksAchievementGold, Color{0.36f, 0.29f, 0.12f, 1});
    bgColorDictionary[int(TaskAchievementEnum::Silver)] =
        StyleColorOr(ColorStyleEnum::ColorTasksAchievementSilver, Color{0.26f, 0.29f, 0.33f, 1});
    bgColorDictionary[int(TaskAchievementEnum::Bronze)] =
        StyleColorOr(ColorStyleEnum::ColorTasksAchievementBronze, Color{0.33f, 0.21f, 0.13f, 1});
    for (const Ref<UIRewardItem>& slot : rewardSlots)
        slot->Initialize();
    // The index is read at the click, not captured here, so SetIndex may be called after this
    // setup.
    if (shortcutButton)
        shortcutButton->EventButtonClicked.Add(this, [this] { EventShortcutButtonClicked(index); });
    if (claimButton)
        claimButton->EventButtonClicked.Add(this, [this] { EventClaimButtonClicked(index); });
}

void UITaskNode::OnDestroyed() {
    tagDictionary.clear();
    // A slot may be gone before its row, so only live ones are disposed.
    for (const Ref<UIRewardItem>& slot : rewardSlots)
        if (slot.IsLive())
            slot->Dispose();
    for (const Ref<UIGenericSecondaryButton>& button : {shortcutButton, claimButton})
        if (button)
            button->EventButtonClicked.Remove(this);
    index = -1;
    Component::OnDestroyed();
}

void UITaskNode::Populate(const UITaskNodeModel& model) {
    // Has to come first, as the tag, colour and slot steps below use what it builds.
    Start();
    SetTagsActive(model.TaskTagType);
    SetHeaderText(model.HeaderTextKey, model.HeaderTextParams);
    SetRewardCountNumberText(model.RewardCountNumberKey, model.RewardCountNumberParams);
    SetRewardCountSlider(model.RewardCountSliderAmount);
    SetAchievementTrophy(model.TasksAchievement);
    SetBGColor(model.TasksAchievement);
    PopulateRewardSlots(model.RewardSlots);
    PopulateClaimButton(model);
    if (shortcutButton)
        shortcutButton->GetSceneObject()->SetActive(model.IsShowShortcutButton);
    ShowObject(nodeDisabled, model.IsNodeDisabled);
}

void UITaskNode::DePopulate() {
    DePopulateRewardSlots();
    DePopulateClaimButton();
}

// A type without an entry in the dictionary hides all the tags.
void UITaskNode::SetTagsActive(int tagType) {
    for (const auto& [key, tag] : tagDictionary)
        tag->SetActive(key == tagType);
}

void UITaskNode::SetHeaderText(const std::string& key, const std::vector<std::string>& params) {
    SetText(headerText.Get(), key, params);
}

void UITaskNode::SetRewardCountNumberText(const std::string& key, const std::vector<std::string>& params) {
    SetText(rewardCountNumber.Get(), key, params);
}

void UITaskNode::SetRewardCountSlider(float amount) {
    if (rewardCountSlider)
        rewardCountSlider->SetValueWithoutNotify(amount);
}

// Apart from None, the value is the position of the sprite to show: 1 turns trophySprites[1] on
// and the others off.
void UITaskNode::SetAchievementTrophy(int achievement) {
    if (achievement == int(TaskAchievementEnum::None)) {
        ShowObject(achievementParent, false);
        return;
    }
    ShowObject(achievementParent, true);
    if (achievement < 0 || achievement >= Count(trophySprites)) {
        LOG.Error("Trophy sprite index is out of range.");
        return;
    }
    for (int rank = 0; rank < Count(trophySprites); ++rank)
        ShowObject(trophySprites[rank], rank == achievement);
}

// None (-1) has a colour of its own, so a row without a trophy is painted too. A value with no
// entry, such as 3, is logged and the background keeps its colour.
void UITaskNode::SetBGColor(int achievement) {
    const auto found = bgColorDictionary.find(achievement);
    if (found == bgColorDictionary.end()) {
        LOG.Error("achievement value: {0} does not exist in the bgColorDict.", achievement);
        return;
    }
    if (bg)
        bg->SetColor(found->second);
}

// The number of slots is fixed. With 3 slots, a list of 5 shows its first 3, and a list of 1 hides
// slots 1 and 2. A null list is logged and leaves the slots untouched.
void UITaskNode::PopulateRewardSlots(const std::optional<UIRewardItemModels>& slots) {
    if (!slots) {
        LOG.Error("Reward slots list is null.");
        return;
    }
    for (int position = 0; position < Count(rewardSlots); ++position) {
        const bool isShown = position < Count(*slots);
        rewardSlots[position]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            rewardSlots[position]->SetData((*slots)[position]);
    }
}

// The shortcut button wins: if the model asks for both, the claim button is hidden. It is filled
// only when shown.
void UITaskNode::PopulateClaimButton(const UITaskNodeModel& model) {
    if (!claimButton)
        return;
    const bool isShown = model.IsShowClaimButton && !model.IsShowShortcutButton;
    claimButton->GetSceneObject()->SetActive(isShown);
    if (isShown)
        claimButton->Populate(model.ClaimButton);
}

void UITaskNode::DePopulateRewardSlots() {
    for (const Ref<UIRewardItem>& slot : rewardSlots)
        slot->Depopulate();
}

void UITaskNode::DePopulateClaimButton() {
    if (claimButton)
        claimButton->Depopulate();
}

// ---- List

void UITaskList::Describe(Fields& fields) {
    fields("nodeTemplate", nodeTemplate);
    fields("nodeParent", nodeParent);
    fields("scrollRect", scrollRect);
}

void UITaskList::OnStart() {
    Component::OnStart();
    // A template under a parent sits in the hierarchy and would show as an extra row, so it is
    // hidden. Its copies are not affected, because Populate sets the active state of each node.
    if (nodeTemplate && nodeTemplate->GetSceneObject()->GetTransform()->Parent())
        nodeTemplate->GetSceneObject()->SetActive(false);
}

void UITaskList::OnDestroyed() {
    for (const Ref<UITaskNode>& node : nodes)
        if (node.IsLive()) {
            node->EventShortcutButtonClicked.Remove(this);
            node->EventClaimButtonClicked.Remove(this);
        }
    Component::OnDestroyed();
}

// Grows the nodes to the longest list so far, fills the first ones and hides the rest. After a
// list of 5, a list of 3 reuses nodes 0 to 2 and hides 3 and 4. A null list keeps the rows as they
// are, but the scroll position is still applied.
void UITaskList::Populate(const UITaskListModel& model, float verticalNormalizedPosition) {
    if (!model.Nodes) {
        LOG.Error("model.Nodes cannot be null.");
        if (scrollRect)
            scrollRect->SetVerticalNormalizedPosition(verticalNormalizedPosition);
        return;
    }
    while (Count(nodes) < Count(*model.Nodes)) {
        Ref<UITaskNode> node = Instantiate(nodeTemplate, nodeParent);
        // Counted before push_back, so the index equals the node's place in nodes and that of its
        // model. A listener can find the task by it.
        node->SetIndex(Count(nodes));
        // Relayed once, at creation: nodes are reused, and doing this on each fill could forward
        // one click several times.
        node->EventShortcutButtonClicked.Relay(this, EventShortcutButtonClicked);
        node->EventClaimButtonClicked.Relay(this, EventClaimedButtonClicked);
        nodes.push_back(node);
    }
    for (int position = 0; position < Count(nodes); ++position) {
        const bool isShown = position < Count(*model.Nodes);
        nodes[position]->GetSceneObject()->SetActive(isShown);
        // The lambda captures by reference, so it is valid only within this turn of the loop.
        if (isShown)
            RefillRow(*nodes[position], [&] { nodes[position]->Populate((*model.Nodes)[position]); });
    }
    // The content's height is known only once the nodes are there.
    if (scrollRect)
        scrollRect->SetVerticalNormalizedPosition(verticalNormalizedPosition);
}

void UITaskList::DePopulate() {
    if (scrollRect)
        scrollRect->SetVerticalNormalizedPosition(1);
    // Hidden nodes are included, since they may still hold content from a longer list.
    for (const Ref<UITaskNode>& node : nodes)
        node->DePopulate();
}

float UITaskList::GetVerticalNormalizedPosition() const {
    return scrollRect ? scrollRect->VerticalNormalizedPosition() : 1.0f;
}

// ---- Body, panel and canvases

void UITaskBody::Describe(Fields& fields) {
    fields("bonus", bonus);
    fields("list", list);
}

void UITaskPanel::Describe(Fields& fields) {
    // Run first so that the inherited fields are described along with the three added here.
    BasePanel::Describe(fields);
    fields("headers", headers);
    fields("body", body);
    fields("taskLight", taskLight);
}

void UITaskOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("panel", panel);
}

} // namespace pellinor
