#pragma once

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/tasks/widgets/ui_task_panels.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/row_list.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

class GameButton;

struct UISpecialEventBannerButtonModel {
    std::string EventId;
    std::string LocalizedNameKey;
    std::string AtlasName;
    std::string IconName;
    std::string Glyph;
    /// The days left, already formatted; empty hides the timer.
    std::string TimeRemain;
    bool IsNotified = false;
};

/// One event of the special events' side bar: its name and glyph, a dot while it has something to claim, and a frame
/// that its animator fades in while it is the one shown.
class UISpecialEventBannerButton : public Component {
public:
    static constexpr std::string_view HASH_TRIGGER_SELECTE = "Select";
    static constexpr std::string_view HASH_TRIGGER_DESELECTE = "Deselect";

    Event<std::string> EventBannerButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void SetData(const UISpecialEventBannerButtonModel& model);
    /// Empties the id, lets the art go and stops listening to the button.
    void Dispose();
    /// An empty key hides the name.
    void SetName(const std::string& localizedKey);
    void SetBackground(const std::string& atlasName, const std::string& iconName);
    /// An empty time hides the timer.
    void SetTimer(const std::string& timeRemain);
    /// Clears the animator's triggers and sets the select or the deselect one.
    void SetSelectedBannerButton(bool isSelected);
    void SetActiveNotification(bool isActive);
    const std::string& SpecialEventId() const { return specialEventId; }
    bool IsSelected() const;
    bool IsNotificationShown() const;

private:
    void OnClicked() { EventBannerButtonClicked(specialEventId); }

    Ref<GameButton> button;
    Ref<Image> bannerBg;
    Ref<Text> label;
    Ref<SceneObject> nameContainer;
    Ref<Text> timerText;
    Ref<SceneObject> timerContainer;
    Ref<Text> icon;
    Ref<SceneObject> selectedFrame;
    Ref<SceneObject> notification;
    Ref<Animator> animator;
    std::optional<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string specialEventId;
    bool isSubscribed = false;
    bool isSelected = false;
};

/// The special events' side bar: one banner button for each listed event, in display order.
class UISpecialEventSideBarPanel : public Component {
public:
    Event<std::string> EventBannerButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const std::vector<UISpecialEventBannerButtonModel>& models);
    void Depopulate() { buttons.Resize(0); }
    /// Selects the button of the event and deselects the others; the side bar scrolls just far enough to show the
    /// selected one.
    void SetSelectedBannerButton(const std::string& specialEventId);
    /// Shows or hides the dot of each button whose event is in the lookup; the others are left as they are.
    void Refresh(const Map<std::string, bool>& notificationStatusLookup);
    [[nodiscard]] Ref<UISpecialEventBannerButton> TryGetButton(const std::string& specialEventId) const;

private:
    RowList<UISpecialEventBannerButton> buttons;
};

struct UISpecialEventTabModel {
    std::string EventId;
    std::string LabelKey;
    bool IsSelected = false;
    bool IsLocked = false;
    bool IsShowNotification = false;
};

/// One phase of an event with several: its name, a lock until it opens, and a dot while it has a reward.
class UISpecialEventTab : public Component {
public:
    Event<std::string> EventClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UISpecialEventTabModel& model);

private:
    void OnClicked();

    Ref<GameButton> button;
    Ref<Text> label;
    Ref<SceneObject> selectedFrame;
    Ref<SceneObject> lockIcon;
    Ref<SceneObject> notification;
    std::string eventId;
    bool isLocked = false;
};

struct UISpecialEventLoginDayModel {
    int Day = 0;
    std::optional<UIRewardItemModel> Reward;
    bool IsClaimed = false;
    bool IsToday = false;
};

/// One day of a login calendar: its number, its first reward, a tick once claimed and a gold frame on today's.
class UISpecialEventLoginDay : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UISpecialEventLoginDayModel& model);
    void Depopulate();
    void Dispose();
    bool IsClaimedShown() const;

private:
    Ref<Text> dayText;
    Ref<UIRewardItem> reward;
    Ref<SceneObject> claimedMark;
    Ref<SceneObject> todayFrame;
};

/// What the content panel shows of one event: its title and text, then either its tasks or its login calendar, a
/// status line and the panel's one main button.
struct UISpecialEventContentModel {
    std::string SpecialEventId;
    std::string TitleKey;
    std::string DescriptionKey;
    std::string BackgroundAtlasName;
    std::string BackgroundIconName;
    std::string DecorCharacterAtlasName;
    std::string DecorCharacterIconName;
    bool IsShowBackground = false;
    std::string StatusKey;
    std::vector<std::string> StatusParams;
    std::optional<std::vector<UITaskNodeModel>> Tasks;
    /// Shown for an event of more than one phase.
    std::vector<UISpecialEventTabModel> Tabs;
    std::optional<std::vector<UISpecialEventLoginDayModel>> LoginDays;
    bool IsShowMainButton = false;
    UIGenericSecondaryButtonModel MainButton;
};

/// The shown event's content: a task list or a login calendar, whichever the event has.
class UISpecialEventContentPanel : public BasePanel {
public:
    Event<int> EventTaskClaimClicked;
    Event<int> EventTaskShortcutClicked;
    Event<> EventMainButtonClicked;
    Event<std::string> EventTabClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UISpecialEventContentModel& model);
    void Depopulate();
    void Dispose();
    const std::string& SpecialEventId() const { return specialEventId; }
    const Ref<UITaskList>& TaskList() const { return taskList; }

private:
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Text> statusText;
    Ref<SceneObject> taskParent;
    Ref<UITaskList> taskList;
    Ref<SceneObject> loginParent;
    RowList<UISpecialEventLoginDay> loginDays;
    RowList<UISpecialEventTab> tabs;
    Ref<UIGenericSecondaryButton> mainButton;
    Ref<SceneObject> emptyState;
    Ref<Image> background;
    Ref<Image> decorCharacter;
    UISimpleAtlasSpriteLoader backgroundLoader;
    UISimpleAtlasSpriteLoader decorCharacterLoader;
    std::string specialEventId;
    bool isInitialized = false;
};

/// The frame of the special events screen: the close button, the side bar and the content panel.
class UISpecialEventPanel : public BasePanel {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    const Ref<UISpecialEventSideBarPanel>& SpecialEventSideBarPanel() const { return specialEventSideBarPanel; }
    const Ref<UISpecialEventContentPanel>& ContentPanel() const { return contentPanel; }

private:
    Ref<UISpecialEventSideBarPanel> specialEventSideBarPanel;
    Ref<UISpecialEventContentPanel> contentPanel;
    Ref<GameButton> closeButton;
    bool isSubscribed = false;
};

class UISpecialEventCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UISpecialEventPanel>& SpecialEventPanel() const { return specialEventPanel; }

private:
    Ref<UISpecialEventPanel> specialEventPanel;
};

} // namespace pellinor
