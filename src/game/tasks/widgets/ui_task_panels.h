/*
 * Declares the widgets of the tasks screen and the plain structs that fill them. A canvas holds
 * the panel, the panel holds the tab bar and the body, and the body holds the bonus area and the
 * list of rows. Each filled widget takes a model in Populate and releases its content in
 * DePopulate, while clicks leave through events. Tabs and rows are known to their listeners by an
 * index, which their owner assigns.
 */
#pragma once

#include "game/operation/widgets/ui_chapter_clear_count_reward.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class Light;
class ScrollView;
class Slider;
} // namespace engine

namespace pellinor {

class GameToggle;

struct UITaskToggleModel {
    bool IsShowingNormalNotification = false;
    bool IsShowingAlternativeNotification = false;
};

// The list starts out empty, not null. Empty is a valid state that hides the tabs, whereas nullopt
// has to be set on purpose and is logged as an error by Populate.
struct UITaskHeadersModel {
    std::optional<std::vector<UITaskToggleModel>> TaskToggles = std::vector<UITaskToggleModel>{};
};

/// One tab of the tasks screen's header, with its two unclaimed-reward dots.
class UITaskToggle : public Component {
public:
    // Carries the tab's index and its new state, for going off as well as on. The header filters
    // out the former.
    Event<int, bool> EventToggleValueChanged;

    void Describe(Fields& fields) override;
    void Populate(const UITaskToggleModel& model);
    void DePopulate() {}
    void SetIndex(int value) { index = value; }
    int Index() const { return index; }
    /// Turns the tab on without its click sound; the change is still reported.
    void SetDefaultToggleIsOn(bool isOn);
    bool IsOn() const;
    bool IsNormalDotShown() const;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnValueChanged(bool isOn);
    void ColorLabel(bool isOn);

    Ref<GameToggle> toggle;
    Ref<Text> text;
    Ref<SceneObject> normalNotification;
    Ref<SceneObject> alternativeNotification;
    Ref<SceneObject> blurNotificationBg;
    // These defaults stay in use when the style lookup in OnStart finds nothing.
    Color selectedColor{1, 1, 1, 1};
    Color notSelectedColor{0.6f, 0.6f, 0.6f, 1};
    bool isStarted = false;
    // Position in the header's taskToggles, or -1 before it is assigned and after destruction.
    int index = -1;
};

/// The tab bar of the tasks screen; toggle i is the tab of the task type whose index is i.
class UITaskHeader : public Component {
public:
    // Raised with the tab's index when it goes on, whether by the player or through SelectIndex.
    Event<int> EventTaskHeaderSelected;

    void Describe(Fields& fields) override;
    void Populate(const UITaskHeadersModel& model);
    void DePopulate();
    void SelectIndex(int index);
    const std::vector<Ref<UITaskToggle>>& TaskToggles() const { return taskToggles; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnToggleValueChanged(int index, bool isOn);
    void Attach();

    std::vector<Ref<UITaskToggle>> taskToggles;
    // Set by the first Attach, so that its several callers subscribe to the tabs only once.
    bool isAttached = false;
};

// IsTrophyActive chooses between the bonus area and the trophy counts, while IsTaskCountActive is
// independent of it. The TaskCount fields are read only when IsTaskCountActive is true.
struct UITaskBonusModel {
    bool IsHeaderTextActive = false;
    std::string HeaderTextKey;
    std::string HeaderTextParam;
    bool IsTrophyActive = false;
    int TrophyCount = 0;
    int TrophyGoldCount = 0;
    int TrophySilverCount = 0;
    int TrophyBronzeCount = 0;
    bool IsTaskCountActive = false;
    float TaskCountCompletedAmount = 0;
    std::string TaskCountTextKey;
    std::vector<std::string> TaskCountTextParams;
    UIChapterClearCountRewardModel TaskCountReward;
    UIGenericSecondaryButtonModel ClaimAllButton;
};

/// The area above the list: the tab's milestone and its reward, or the trophies won, and the claim-all button.
class UITaskBonus : public Component {
public:
    Event<> EventClaimAllButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UITaskBonusModel& model);
    void DePopulate();
    // The two text setters also work on their own, so a text can be changed without a full
    // Populate. An empty key clears the text.
    void SetHeaderText(const std::string& key, const std::string& param);
    void SetCountText(const std::string& key, const std::vector<std::string>& params);
    const Ref<UIGenericSecondaryButton>& ClaimAllButton() const { return claimAllButton; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Ref<Text> headerText;
    Ref<SceneObject> bonusParent;
    Ref<SceneObject> trophyCountParent;
    Ref<Text> trophyCountText, trophyGoldCountText, trophySilverCountText, trophyBronzeCountText;
    Ref<SceneObject> taskCountParent;
    Ref<engine::Slider> taskCountSlider;
    Ref<Text> taskCountText;
    Ref<UIChapterClearCountReward> taskCountReward;
    Ref<UIGenericSecondaryButton> claimAllButton;
};

// Fills one row. The default TasksAchievement of -1 is None, which hides the trophy area and gives
// the normal background. IsShowClaimButton has an effect only while IsShowShortcutButton is false.
struct UITaskNodeModel {
    int TaskTagType = 0;
    std::string HeaderTextKey;
    std::vector<std::string> HeaderTextParams;
    std::string RewardCountNumberKey;
    std::vector<std::string> RewardCountNumberParams;
    float RewardCountSliderAmount = 0;
    std::optional<UIRewardItemModels> RewardSlots = UIRewardItemModels{};
    bool IsShowShortcutButton = false;
    UIGenericSecondaryButtonModel ShortcutButton;
    bool IsShowClaimButton = false;
    UIGenericSecondaryButtonModel ClaimButton;
    bool IsNodeDisabled = false;
    int TasksAchievement = -1;
};

/// One task of the list: its tag, description, progress, rewards, and a go or a claim button.
class UITaskNode : public Component {
public:
    enum class TaskTagEnum { Daily = 0, Weekly = 1, Achievement = 2 };
    // The values from Gold on double as positions in trophySprites, so that list must be ordered
    // gold, silver, bronze. None lies below the range on purpose, so it can never name a sprite.
    enum class TaskAchievementEnum { None = -1, Gold = 0, Silver = 1, Bronze = 2 };

    Event<int> EventShortcutButtonClicked;
    Event<int> EventClaimButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UITaskNodeModel& model);
    void DePopulate();
    // May be called before or after the row's setup, because the click handlers read the index at
    // the moment of the click.
    void SetIndex(int value) { index = value; }
    int Index() const { return index; }

    void SetHeaderText(const std::string& key, const std::vector<std::string>& params);
    void SetRewardCountNumberText(const std::string& key, const std::vector<std::string>& params);
    void SetRewardCountSlider(float amount);
    void SetAchievementTrophy(int achievement);
    void SetBGColor(int achievement);
    void SetTagsActive(int tagType);
    void PopulateRewardSlots(const std::optional<UIRewardItemModels>& slots);
    void PopulateClaimButton(const UITaskNodeModel& model);
    void DePopulateRewardSlots();
    void DePopulateClaimButton();

    const Ref<UIGenericSecondaryButton>& ClaimButton() const { return claimButton; }
    const Ref<UIGenericSecondaryButton>& ShortcutButton() const { return shortcutButton; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Start();

    // keyTags and valueTags are parallel lists: the entry at a position in one belongs to the same
    // position in the other. Start joins them into tagDictionary, which is what SetTagsActive
    // reads.
    std::vector<int> keyTags;
    std::vector<Ref<SceneObject>> valueTags;
    Ref<Text> headerText;
    Ref<Text> rewardCountNumber;
    Ref<engine::Slider> rewardCountSlider;
    std::vector<Ref<UIRewardItem>> rewardSlots;
    Ref<UIGenericSecondaryButton> shortcutButton;
    Ref<UIGenericSecondaryButton> claimButton;
    Ref<SceneObject> nodeDisabled;
    Ref<SceneObject> achievementParent;
    Ref<Image> bg;
    std::vector<Ref<SceneObject>> trophySprites;
    // Keyed by the raw number and not the enum, since the model carries the achievement as an int.
    // It is empty until Start has run, so SetBGColor called on its own before then finds no
    // colour.
    Map<int, Color> bgColorDictionary;
    Map<int, Ref<SceneObject>> tagDictionary;
    bool isStarted = false;
    int index = -1;
};

struct UITaskListModel {
    std::optional<std::vector<UITaskNodeModel>> Nodes = std::vector<UITaskNodeModel>{};
};

/// The scrolling list of tasks. Nodes are made as a longer list needs them, and only hidden when it is shorter.
class UITaskList : public Component {
public:
    // Both events carry the index of the clicked row, which is also the position of its model in
    // the last list given to Populate.
    Event<int> EventShortcutButtonClicked;
    Event<int> EventClaimedButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UITaskListModel& model, float verticalNormalizedPosition);
    void DePopulate();
    float GetVerticalNormalizedPosition() const;
    // Includes rows that are hidden at present, so the size may exceed the number of tasks shown.
    const std::vector<Ref<UITaskNode>>& Nodes() const { return nodes; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Ref<UITaskNode> nodeTemplate;
    Ref<Transform> nodeParent;
    Ref<engine::ScrollView> scrollRect;
    // Only grows. A node's place here never changes, which keeps the index it was given valid.
    std::vector<Ref<UITaskNode>> nodes;
};

// Groups the bonus area and the list, and leaves filling them to whoever holds the panel.
class UITaskBody : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UITaskBonus>& Bonus() const { return bonus; }
    const Ref<UITaskList>& TaskList() const { return list; }

private:
    Ref<UITaskBonus> bonus;
    Ref<UITaskList> list;
};

class UITaskPanel : public BasePanel {
public:
    void Describe(Fields& fields) override;
    const Ref<UITaskHeader>& Headers() const { return headers; }
    // Returned by value, unlike Headers, because the result may be a fresh null when there is no
    // body. Callers have to test it.
    Ref<UITaskBonus> Bonus() const { return body ? body->Bonus() : nullptr; }
    Ref<UITaskList> TaskList() const { return body ? body->TaskList() : nullptr; }
    const Ref<engine::Light>& TaskLight() const { return taskLight; }

private:
    Ref<UITaskHeader> headers;
    Ref<UITaskBody> body;
    Ref<engine::Light> taskLight;
};

class UITaskOverlayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UITaskPanel>& Panel() const { return panel; }

private:
    Ref<UITaskPanel> panel;
};

// Adds nothing to the base; it exists as a type of its own so that it can be registered and told
// apart from the overlay canvas.
class UITaskCameraCanvas : public BaseUICanvas {};

} // namespace pellinor
