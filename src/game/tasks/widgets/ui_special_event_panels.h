#pragma once

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/row_list.h"
#include "game/ui/widgets/tooltips.h"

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

/// The frame of the special events screen: the close button, the side bar, the tooltip panel and the container that
/// the events' content panels are placed in.
class UISpecialEventPanel : public BaseUIPage {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    const Ref<UISpecialEventSideBarPanel>& SpecialEventSideBarPanel() const { return specialEventSideBarPanel; }
    const Ref<UIOperationTooltipPanel>& TooltipPanel() const { return tooltipPanel; }
    const Ref<Transform>& ContentContainer() const { return contentContainer; }

private:
    Ref<UISpecialEventSideBarPanel> specialEventSideBarPanel;
    Ref<UIOperationTooltipPanel> tooltipPanel;
    Ref<Transform> contentContainer;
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
