#pragma once

#include "game/combat/battle/modes/base_game_mode_handler.h"

namespace pellinor {

class TowerManager;
struct TowerCampaignData;
struct TowerEndResponseModel;
struct TowerFloorData;
struct TowerStartResponseModel;

/// The handler of the tower. It selects in two steps, a campaign and then one of its floors, and starts and ends the
/// floor's battle through the tower manager. The tower costs nothing to enter.
class TowerModeHandler : public BaseGameModeHandler {
public:
    GameModeEnum GameMode() const override { return GameModeEnum::Tower; }
    GameProgressionEnum GameProgression() const override { return GameProgressionEnum::Tower; }
    SquadTypeEnum SquadType() const override { return SquadTypeEnum::Tower; }
    CurrencyId EntryCurrency() const override { return CurrencyId::None; }
    int EntryRequiredAmount() const override { return 0; }
    void Init() override;
    /// The selected campaign and floor stay, so that the tower menu opens on them again.
    void Dispose() override;

    bool TrySetupSelectCampaignInfo(const std::string& campaignId);
    void DeselectCampaign();
    /// Takes a floor id of the selected campaign.
    bool TrySetupSelectStageInfo(const std::string& floorId) override;
    bool IsCurrencyEnough() const override { return true; }
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    /// A forfeit is reported like any other result.
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> towerReport, BattleReportList battleReport) override;

    const Shared<TowerCampaignData>& SelectedCampaignData() const { return selectedCampaign; }
    const Shared<TowerFloorData>& SelectedFloorData() const { return selectedFloor; }

private:
    void OnTowerStartResponded(bool isSuccess, Shared<TowerStartResponseModel> response);
    void OnTowerEndResponded(bool isSuccess, Shared<TowerEndResponseModel> response);

    Ref<TowerManager> towerManager;
    Shared<TowerCampaignData> selectedCampaign;
    Shared<TowerFloorData> selectedFloor;
};

} // namespace pellinor
