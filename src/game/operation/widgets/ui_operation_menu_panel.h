#pragma once

#include "engine/animation/name_hash.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Sprite;
}

namespace pellinor {

class ButtonWithEvent;
class SnapScrollRect;
class UIAutoSmoothScroll;
class UIPaginationButton;
class UITilt;
class UISimpleAtlasSpriteLoader;
class UIAnimaHarvestModeSelectionPanel;
class UIGauntletBossSelectionPanel;
class UITacticalDrillModeSelectionPanel;
struct UIAnimaHarvestPanelModel;
struct UIGauntletBossSelectionPanelModel;
struct UITacticalDrillPanelModel;

/// What one mode card of the operations board shows.
struct UIOperationButtonModel {
    bool IsLocked = false;
    std::string ChapterNumberText;
    std::string ChapterNameText;
    bool IsNotified = false;
    bool IsUnlockByLevel = false;
    std::string UnlockLevelText;
    std::string UnlockCondition;
    std::string RemainingTimeText;
    bool IsShowCurrency = false;
    std::string CurrencySpriteName;
    std::string CurrencyAtlasName;
    std::string CurrencyAmountText;
    bool IsShowRewardButton = false;
    bool IsRewardButtonNotified = false;
};

/// What a card shows besides its art and title, as it stands on the board: empty texts and no sprite for the parts
/// hidden.
struct UIOperationCardLook {
    std::string RemainingTimeText;
    std::string CurrencyAmountText;
    Shared<engine::Sprite> CurrencySprite;
    bool IsShowRewardButton = false;
    bool IsRewardButtonNotified = false;
};

/// The seven assault cards; a missing card is left as it was.
struct UIOperationAssaultPanelModel {
    std::optional<UIOperationButtonModel> ExpeditionButton;
    std::optional<UIOperationButtonModel> AnimaHarvestButton;
    std::optional<UIOperationButtonModel> TacticalDrillButton;
    std::optional<UIOperationButtonModel> TowerButton;
    std::optional<UIOperationButtonModel> GauntletButton;
    std::optional<UIOperationButtonModel> BlitzButton;
    std::optional<UIOperationButtonModel> ArenaButton;
};

struct UIOperationStoryPanelModel {
    UIOperationButtonModel MainStoryButton;
    UIOperationButtonModel SideStoryButton;
};

/// One mode card: its texts, its lock with the level or condition that opens it, a timer, a currency and a reward
/// button. A press of the card or of its reward button reports the lock that the card shows.
class UIOperationButton : public Component {
public:
    Event<bool, std::string> EventButtonPressed;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Populate(const UIOperationButtonModel& infoModel);
    void SetLock(bool locked, const std::string& condition, bool isUnlockByLevel, const std::string& unlockLevel);
    void ForceDisable(const std::string& displayText);
    bool IsLocked() const { return isLocked; }
    const std::string& UnlockCondition() const { return unlockCondition; }
    /// The card's time left, currency and reward button as they show now, for a copy that stands over it.
    UIOperationCardLook ShownLook() const;

private:
    static void SetText(Text* textUI, const std::string& textString);
    void SetImage(Image* image, const std::string& atlasName, const std::string& iconName);
    void SetTimerComponent(const std::string& remainingTimeText);
    void SetCurrencyComponent(bool isShowCurrency, const std::string& currencySpriteName,
                              const std::string& currencyAtlasName, const std::string& currencyAmount);
    void SetRewardButton(bool isShow, bool isNotified);
    void OnPressed() { EventButtonPressed(isLocked, unlockCondition); }

    Ref<ButtonWithEvent> operationButton;
    Ref<SceneObject> unlockedObjectContainer;
    Ref<Text> chapterNumberText;
    Ref<Text> chapterNameText;
    Ref<SceneObject> notificationObject;
    Ref<SceneObject> timerObjectContainer;
    Ref<Text> timerText;
    Ref<SceneObject> currencyObjectContainer;
    Ref<Text> currencyAmountText;
    Ref<Image> currencyIcon;
    Ref<ButtonWithEvent> rewardButton;
    Ref<SceneObject> rewardButtonNotification;
    Ref<SceneObject> lockedObjectContainer;
    Ref<SceneObject> unlockedLevelObject;
    Ref<SceneObject> unlockedConditionObject;
    Ref<Text> unlockedLevelText;
    Ref<Text> unlockConditionText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isLocked = false;
    std::string unlockCondition;
};

/// The board's group of battle modes.
class UIAssaultPanel : public BaseUIPage {
public:
    Event<bool, std::string> EventExpeditionButtonPressed;
    Event<bool, std::string> EventTacticalDrillsButtonPressed;
    Event<bool, std::string> EventAnimaHarvestButtonPressed;
    Event<bool, std::string> EventBlitzButtonPressed;
    Event<bool, std::string> EventArenaButtonPressed;
    Event<bool, std::string> EventGauntletButtonPressed;
    Event<bool, std::string> EventTowerButtonPressed;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Populate(const UIOperationAssaultPanelModel& model);
    void PopulateBlitzButton(const UIOperationButtonModel& model) { blitzButton->Populate(model); }
    void PopulateTacticalDrill(const UIOperationButtonModel& model) { tacticalDrillsButton->Populate(model); }
    void ForceDisableBlitzButton(const std::string& displayText) { blitzButton->ForceDisable(displayText); }
    const Ref<UIOperationButton>& ExpeditionButton() const { return expeditionButton; }
    const Ref<UIOperationButton>& BlitzButton() const { return blitzButton; }
    const Ref<UIOperationButton>& TacticalDrillsButton() const { return tacticalDrillsButton; }
    const Ref<UIOperationButton>& AnimaHarvestButton() const { return animaHarvestButton; }

private:
    std::vector<std::pair<UIOperationButton*, Event<bool, std::string>*>> Buttons();

    Ref<UIOperationButton> expeditionButton;
    Ref<UIOperationButton> tacticalDrillsButton;
    Ref<UIOperationButton> animaHarvestButton;
    Ref<UIOperationButton> blitzButton;
    Ref<UIOperationButton> arenaButton;
    Ref<UIOperationButton> towerButton;
    Ref<UIOperationButton> gauntletButton;
};

/// The board's group of stories.
class UIStoryPanel : public BaseUIPage {
public:
    Event<bool, std::string> EventMainStoryButtonPressed;
    Event<bool, std::string> EventSideStoryButtonPressed;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Populate(const UIOperationStoryPanelModel& model);
    void ForceDisableSideStoryButton(const std::string& displayText) { sideStoryButton->ForceDisable(displayText); }
    const Ref<UIOperationButton>& SideStoryButton() const { return sideStoryButton; }

private:
    Ref<UIOperationButton> mainStoryButton;
    Ref<UIOperationButton> sideStoryButton;
};

/// The operations board: pages of mode cards side by side on a snap scroll, one pagination button per page. A drag
/// settles on a page, a button glides to its page, and the buttons follow the board. It eases in on `Show` and
/// reports when that has finished.
class UIOperationMenuPanel : public BaseUIPageWithAnimation {
public:
    const int ANIM_HASH_SHOW_STATE = engine::HashName("Anim_Operation_Starmap_FadeIn");

    Event<> EventAssaultTabSelected;
    Event<> EventStoryTabSelected;
    Event<> EventEventTabSelected;
    Event<bool, std::string> EventExpeditionButtonPressed;
    Event<bool, std::string> EventTacticalDrillsButtonPressed;
    Event<bool, std::string> EventGauntletButtonPressed;
    Event<bool, std::string> EventAnimaHarvestButtonPressed;
    Event<bool, std::string> EventBlitzButtonPressed;
    Event<bool, std::string> EventMainStoryButtonPressed;
    Event<bool, std::string> EventSideStoryButtonPressed;
    Event<bool, std::string> EventArenaButtonPressed;
    Event<bool, std::string> EventTowerButtonPressed;
    Event<> EventScrollRectContentSnapped;
    /// The canvas's own back and main-menu buttons.
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;
    /// The chapter selections of the tactical drill, the anima harvest and the gauntlet, which stand in for the
    /// board while their mode is open.
    Event<> EventTacticalDrillBackButtonClicked;
    Event<std::string> EventTacticalDrillModeSelected;
    Event<> EventTacticalDrillCurrencyButtonClicked;
    Event<> EventAnimaHarvestBackButtonClicked;
    Event<std::string> EventAnimaHarvestModeSelected;
    Event<std::string> EventGauntletBossSelected;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void PopulateUITacticalDrillPanel(const UITacticalDrillPanelModel& model);
    void PopulateAnimaHarvestPanel(const UIAnimaHarvestPanelModel& model);
    void PopulateGauntletPanel(const std::optional<UIGauntletBossSelectionPanelModel>& model);
    void SetTacticalDrillCurrencyText(const std::string& currencyLocalizationKey,
                                      const std::vector<std::string>& currencyParams);
    void SetActiveTacticalDrillRechargeTimer(bool isActive);
    void SetTacticalDrillRechargeTimerText(const std::string& rechargeText);
    /// Switches the three chapter selections on or off at once, without animation.
    void SetActiveSubPanel(bool isActive);
    void ShowTacticalDrillPanel();
    void ShowAnimaHarvestPanel();
    void ShowGauntletPanel();

    void PopulateUIAssaultPanel(const UIOperationAssaultPanelModel& model) { assaultPanel->Populate(model); }
    void PopulateUIStoryPanel(const UIOperationStoryPanelModel& model) { storyPanel->Populate(model); }
    void PopulateUIBlitzButton(const UIOperationButtonModel& model) { assaultPanel->PopulateBlitzButton(model); }
    void PopulateUIAssaultTacticalDrill(const UIOperationButtonModel& model) {
        assaultPanel->PopulateTacticalDrill(model);
    }
    void PopulateUIEventPanel() {}
    const Ref<UIAssaultPanel>& AssaultPanel() const { return assaultPanel; }
    void ShowOperationSelectionPanel();
    void SetActiveMainPanel(bool isActive);
    bool IsShowAnimationFinished() const;
    void ScrollContentToIndex(int index);
    void ForceDisableBlitzButton(const std::string& displayText) { assaultPanel->ForceDisableBlitzButton(displayText); }
    void ForceDisableSideStoryButton(const std::string& displayText) {
        storyPanel->ForceDisableSideStoryButton(displayText);
    }
    int CurrentSnapPointIndex() const { return currentSnapPointIndex; }
    /// One frame of the gyroscope's rate to every tilting part of the board.
    void AddTiltGyroRotationRate(float gyroX, float gyroY);
    void ResetTiltRotation();

protected:
    void OnLateUpdate() override { FitPagesToBoard(); }

private:
    /// Each page takes the board's whole view, again whenever the screen changes shape.
    void FitPagesToBoard();
    void Subscribe();
    void Unsubscribe();
    void OnSnapPointUpdated(int index);
    void OnEndDrag(int index) { ScrollContentToIndex(index); }
    void OnPaginationButtonClicked(int index) { ScrollContentToIndex(index); }
    void OnSmoothScrollToPositionFinished() { EventScrollRectContentSnapped(); }
    void TriggerPaginationButtonsAnimation(int selectIndex, std::optional<int> deselectIndex);
    void LogError(std::string_view message) const;
    void DescribeSubPanels(Fields& fields);
    void InitSubPanels();
    void ShowWithSubPanel(BaseUIPageWithAnimation& subPanel);
    void DisposeSubPanels();

    Ref<UIAssaultPanel> assaultPanel;
    Ref<UITacticalDrillModeSelectionPanel> tacticalDrillPanel;
    Ref<UIAnimaHarvestModeSelectionPanel> animaHarvestPanel;
    Ref<UIGauntletBossSelectionPanel> gauntletPanel;
    Ref<UIStoryPanel> storyPanel;
    Ref<SnapScrollRect> scrollRect;
    Ref<UIAutoSmoothScroll> smoothScroll;
    std::vector<Ref<UIPaginationButton>> paginationButtons;
    std::vector<Ref<UITilt>> uiTilt;
    Ref<ButtonWithEvent> backButton;
    Ref<ButtonWithEvent> mainMenuButton;
    int currentSnapPointIndex = -1;
    Vector2 fittedViewSize{0, 0};
};

/// The page of the operations menu.
class UIOperationCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIOperationMenuPanel>& OperationMenuPanel() const { return operationMenuPanel; }

private:
    Ref<UIOperationMenuPanel> operationMenuPanel;
};

} // namespace pellinor
