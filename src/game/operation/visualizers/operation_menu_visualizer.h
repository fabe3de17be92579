#pragma once

#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "game/backend/enums/currency_id.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameDataManager;
class UIOperationCanvas;
class UIOperationMenuPanel;
class UIPageLoader;
struct OperationAssaultInfoModel;
struct OperationBlitzInfoModel;
struct OperationStoryInfoModel;
struct OperationTacticalDrillInfoModel;
struct AnimaHarvestModeChapterData;
struct TacticalDrillModeChapterData;
struct UIGauntletBossGroupModel;
struct UIGauntletBossSelectionPanelModel;
struct UITacticalDrillModeDataModel;
struct UIAnimaHarvestModeDataModel;
struct UIOperationButtonModel;

/// The operations menu's view: it loads the page "OperationCanvas", relays its panel's events to the operation
/// states, and turns the hub's info models into the panel's card models.
class OperationMenuVisualizer : public Object {
public:
    static constexpr std::string_view NONE_TEXT = "-";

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
    /// The page's back and main-menu buttons.
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;
    /// The chapter selections of the tactical drill, the anima harvest and the gauntlet; the ids are gameplay modes.
    Event<> EventTacticalDrillBackButtonClicked;
    Event<std::string> EventTacticalDrillModeSelected;
    Event<> EventTacticalDrillCurrencyButtonClicked;
    Event<> EventAnimaHarvestBackButtonClicked;
    Event<std::string> EventAnimaHarvestModeSelected;
    Event<std::string> EventGauntletBossSelected;

    void Init();
    /// Calls back with true once the panel is ready, or with false when the page has not loaded.
    void LoadOperationCanvas(Callback<bool> callback);
    void Dispose();

    void ShowUI();
    void HideUI();
    void EnableUI();
    void DisableUI();
    bool IsShowAnimationFinished() const;
    void ShowOperationSelection();
    void ScrollContentToIndex(int index);
    /// Each answers whether there was a panel to pass the call to.
    bool AddTiltGyro(float gyroX, float gyroY);
    bool ResetTiltRotation();
    void ForceDisableBlitzButton(const std::string& displayText);
    void ForceDisableSideStoryButton(const std::string& displayText);

    void PopulateUIAssaultPanel(const OperationAssaultInfoModel& assaultInfoModel);
    void PopulateUIStoryPanel(const OperationStoryInfoModel& storyInfoModel);
    void PopulateUIBlitzButton(const OperationBlitzInfoModel& blitzInfoModel);
    void PopulateUIAssaultTacticalDrill(const OperationTacticalDrillInfoModel& tacticalDrillInfoModel);
    void PopulateUIEventPanel();

    void
    PopulateUITacticalDrillPanel(const std::vector<Shared<TacticalDrillModeChapterData>>& tacticalDrillChapterDatas,
                                 DrillsTicketTypeEnum drillsTicketType, int currentCurrency, int maxCurrency,
                                 TimeSpan rechargeTime);
    void SetTacticalDrillCurrencyText(DrillsTicketTypeEnum drillsTicketType, int currentCurrency, int maxCurrency);
    void SetActiveTacticalDrillRechargeTimer(bool isActive);
    void SetTacticalDrillRechargeTimerText(TimeSpan rechargeTime);
    void PopulateUIAnimaHarvestPanel(const std::vector<Shared<AnimaHarvestModeChapterData>>& animaHarvestChapterDatas);
    void PopulateUIGauntletBossSelectionPanel(
        const std::vector<Shared<TacticalDrillModeChapterData>>& tacticalDrillChapterDatas);
    void ShowTacticalDrillPanel();
    void ShowAnimaHarvestPanel();
    void ShowGauntletPanel();

    const Ref<UIOperationMenuPanel>& Panel() const { return uiOperationMenuPanel; }

    /// What a chapter card of the drill or the harvest shows; the tutorial copies of those cards show the same.
    static UITacticalDrillModeDataModel GetUITacticalDrillChapterDataModel(const TacticalDrillModeChapterData& chapter);
    static UIAnimaHarvestModeDataModel GetUIAnimaHarvestChapterDataModel(const AnimaHarvestModeChapterData& chapter);

private:
    void Subscribe();
    void Unsubscribe();
    std::optional<UIOperationButtonModel> ExpeditionButtonModel(const std::string& actId) const;
    void LogError(std::string_view message) const;
    void SubscribeModePanels();
    void UnsubscribeModePanels();
    static std::vector<std::string> GetTacticalDrillCurrencyParams(DrillsTicketTypeEnum drillsTicketType,
                                                                   int currentCurrency, int maxCurrency);
    std::optional<UIGauntletBossSelectionPanelModel>
    GetUIGauntletBossSelectionPanelModel(const std::vector<Shared<TacticalDrillModeChapterData>>& chapters) const;
    std::optional<UIGauntletBossGroupModel> GetUIGauntletBossGroupModel(const TacticalDrillModeChapterData& chapter,
                                                                        bool& isFailed) const;
    std::string GetLocalizedBossSkillNamesString(const std::string& enemyId) const;

    Ref<GameDataManager> gameDataManager;
    Ref<UIPageLoader> uiPageLoader;
    Ref<UIOperationMenuPanel> uiOperationMenuPanel;
    Ref<UIOperationCanvas> uiOperationCanvas;
    Guid operationCanvasLoadedId;
};

} // namespace pellinor
