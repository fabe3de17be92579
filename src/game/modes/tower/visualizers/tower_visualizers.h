/*
 * Declares the two views of the tower mode, which stand between the code that decides what to show
 * and the page widgets. Both follow one life cycle: Init, a load coroutine, any number of Populate
 * calls, then Dispose. Data goes in as campaign ids, records and times; player input comes out
 * through the public events, as ids and floor numbers. Each view keeps the load ids of its pages,
 * since a page can need unloading even when no panel came of it.
 */
#pragma once

#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "game/modes/tower/tower_ui_model_converter.h"
#include "game/modes/tower/widgets/ui_tower_mode_panel.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class AssetManager;
class CoroutineHelper;
class GameDataManager;
class TimeManager;
class UIOperationCanvas;
class UIPageLoader;
class UITowerFloorPanel;

/// The tower overview's view: it loads the page "Tower", turns each side's campaign and time into its tower area, and
/// passes the towers' and the shop's buttons on.
class TowerMainVisualizer : public Object {
public:
    // Carries the campaign id that the page reported for the pressed tower.
    Event<std::string> EventTowerEnterButtonClicked;
    Event<> EventShopButtonClicked;

    void Init();
    // True from the moment the page is requested, thus earlier than IsPanelLoaded, which waits for
    // the page's instance.
    bool IsLoadPanelCalled() const { return !towerModePanelLoadId.IsEmpty(); }
    bool IsPanelLoaded() const { return towerModePanel != nullptr; }
    void LoadUIComponents(Callback<> callback);
    void Populate(const Shared<TowerCampaignData>& leftCampaign, TimeSpan leftTime, bool isLeftActive,
                  const Shared<TowerCampaignData>& rightCampaign, TimeSpan rightTime, bool isRightActive);
    void SetCampaignTimerText(const std::string& campaignId, bool isActive, TimeSpan remainingTime);
    void Show();
    void Hide();
    void Dispose();
    // Null until loading has succeeded, and again after Dispose.
    const Ref<UITowerModePanel>& Panel() const { return towerModePanel; }

    /// None, logged, when the featured character has no icon or no record.
    std::optional<UITowerAreaModel> ConvertToUITowerAreaModel(const Shared<TowerCampaignData>& campaign, TimeSpan time,
                                                              bool isActive) const;
    // Needs no instance state, so Populate and SetCampaignTimerText write the timer in the same
    // form.
    static std::string GetTimerText(bool isActive, TimeSpan time);

private:
    Routine LoadUIComponentsRoutine(Callback<> callback);
    void OnTowerEnterButtonClicked(std::string campaignId) { EventTowerEnterButtonClicked(campaignId); }
    void OnShopButtonClicked() { EventShopButtonClicked(); }

    Ref<GameDataManager> gameDataManager;
    Ref<TimeManager> timeManager;
    Ref<UIPageLoader> pageLoader;
    Ref<CoroutineHelper> coroutineHelper;
    Ref<UITowerModePanel> towerModePanel;
    // Holds the page between the loader's callback and its initialisation. It is kept apart from
    // towerModePanel so that IsPanelLoaded does not turn true too early.
    Ref<UITowerModePanel> loadedPanel;
    Guid towerModePanelLoadId;
    bool isPanelLoadDone = false;
    // Holds the running load so that Dispose can stop it halfway.
    RoutineSlot loadRoutine;
};

/// The floor page's view: it loads the page "TowerFloorSelection" with the operations canvas behind it and the art
/// of the campaign's floors, fills the page, passes its buttons on as floor numbers, and shows its tooltips.
class TowerFloorSelectionVisualizer : public Object {
public:
    Event<int> EventFloorNodeClicked;
    // Raised when a drag of the column ends, with the number of the floor nearest to the middle of
    // the view. The column does not snap there by itself; that takes a call to
    // SelectFloorNodeAndSnapToScreenCenter.
    Event<int> EventFloorNodeDragEnded;
    Event<> EventSkipSquadButtonClicked;
    Event<> EventEnterButtonClicked;

    void Init();
    // Must run to its end before PopulatePanel, which needs both the page and the floors' art.
    Routine LoadUIComponentRoutine(std::string campaignId);
    void PopulatePanel(const std::string& campaignId, int highestUnlockedFloorNumber,
                       const std::vector<int>& claimedRewardFloorNumbers, bool isSquadSkippable,
                       bool isSettingSkipSquad);
    void PopulateFloorInfo(const std::string& campaignId, int floorNumber, int highestUnlockedFloorNumber,
                           const std::vector<int>& claimedRewardFloorNumbers, bool isSquadSkippable,
                           bool isSettingSkipSquad);
    void PopulateFloorInfoIsSkipSquad(bool isSkip);
    void SelectFloorNodeAndSnapToScreenCenter(int floorNumber);
    void DepopulatePanel();
    void Dispose();
    const Ref<UITowerFloorPanel>& Panel() const { return floorPanel; }
    // Counts distinct art addresses, not floors, as floors can share their art.
    int FloorNodeAssetCount() const { return Count(floorNodeAssetLookup); }

private:
    void OnFloorNodeClicked(Ref<UITowerFloorNode> node);
    void OnFloorNodeDragEnded(Ref<UITowerFloorNode> node);
    void OnSkipSquadButtonClicked() { EventSkipSquadButtonClicked(); }
    void OnEnterButtonClicked() { EventEnterButtonClicked(); }
    void OnMainCharacterMoreInfoButtonClicked(Transform* button);
    void OnSubCharacterMoreInfoButtonClicked(Transform* button);
    void OnCardWeaknessTooltipButtonClicked(Transform* button);
    void OnCardResistanceTooltipButtonClicked(Transform* button);
    void ShowModifierTooltip(const Shared<GameplayModifierData>& modifier, Transform* button);
    void ShowElementTooltip(std::string_view titleKey, std::string_view textKey, Transform* button);
    void SubscribePanel();
    void UnsubscribePanel();
    Map<std::string, Ref<UITowerFloorNode>> LoadedFloorNodes() const;

    Ref<GameDataManager> gameDataManager;
    Ref<UIPageLoader> pageLoader;
    Ref<AssetManager> assetManager;
    TowerUIModelConverter converter;
    // Supplies the camera for dragging and the rect for placing tooltips.
    Ref<UIOperationCanvas> operationCanvas;
    Guid operationCanvasLoadId;
    Ref<UITowerFloorPanel> floorPanel;
    Guid floorPanelLoadId;
    bool isCanvasLoadDone = false;
    bool isFloorPanelLoadDone = false;
    // Keyed by art address. Each handle is held until Dispose releases it.
    Map<std::string, Shared<AssetComponentHandle<UITowerFloorNode>>> floorNodeAssetLookup;
    // Both modifiers come from the last PopulatePanel call and feed the tooltips of the two info
    // buttons.
    Shared<GameplayModifierData> mainCharacterModifier;
    Shared<GameplayModifierData> subCharacterModifier;
};

} // namespace pellinor
