#pragma once

#include "game/backend/request_slot.h"
#include "game/modes/act_mode_handler.h"

namespace pellinor {

struct AnimaHarvestActData;
struct AnimaHarvestEndResponseModel;
struct AnimaHarvestStartResponseModel;

/// The handler of anima harvest, the resource mode paid with stamina: the twin of the drill handler, whose end also
/// brings the player's experience, the characters' progress and a level-up.
class AnimaHarvestModeHandler : public ActModeHandler {
public:
    AnimaHarvestModeHandler();
    GameModeEnum GameMode() const override { return GameModeEnum::AnimaHarvest; }
    GameProgressionEnum GameProgression() const override { return GameProgressionEnum::Harvest; }
    SquadTypeEnum SquadType() const override { return SquadTypeEnum::Main; }
    CurrencyId EntryCurrency() const override { return CurrencyId::StaminaCurrency; }
    int EntryRequiredAmount() const override { return selectedStageStaminaRequire; }
    void Init() override;
    void Dispose() override;

    /// The act's conditions are checked before its record is read.
    bool TrySetupSelectStageInfo(const std::string& actID) override;
    /// Available when the stamina covers the next act; its conditions are not asked.
    [[nodiscard]] std::optional<NextAct> TryGetNextActData() const override;
    bool IsCurrencyEnough() const override;
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    /// A forfeit is not reported to the backend, even without a selected stage.
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> harvestReport, BattleReportList battleReport) override;

private:
    Shared<GameplayStageInfo> BuildStageInfo(AnimaHarvestActData& act) const;
    void OnAnimaHarvestStartRespond(const EventResponseModel<AnimaHarvestStartResponseModel>& response);
    void OnAnimaHarvestEndResponed(const EventResponseModel<AnimaHarvestEndResponseModel>& response);

    int selectedStageStaminaRequire = 0;
    RequestSlot animaHarvestStartBackendRequest;
    RequestSlot animaHarvestEndBackendRequest;
};

} // namespace pellinor
