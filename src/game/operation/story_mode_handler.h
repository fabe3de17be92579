#pragma once

#include "game/combat/battle/modes/base_game_mode_handler.h"

namespace pellinor {

struct StoryResultModel;

/// Knows the fixed progression of a story act's cast. The story runner registers itself under this type.
class IStoryCharacterStats {
public:
    [[nodiscard]] virtual std::optional<OverrideStatConfig>
    TryGetStoryCharacterOverrideStat(const std::string& characterID) const = 0;

protected:
    virtual ~IStoryCharacterStats() = default;
};

/// The handler of story acts. It sends nothing: the story runner reports to the backend, and gives it the session id.
class StoryModeHandler : public BaseGameModeHandler {
public:
    Event<const StoryResultModel&> EventStoryStageEnded;

    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    CurrencyId EntryCurrency() const override { return CurrencyId::None; }
    int EntryRequiredAmount() const override { return 0; }
    void Dispose() override;

    /// An act without a battle gets a stage info that holds its id alone.
    bool TrySetupSelectStageInfo(const std::string& actID) override;
    bool IsCurrencyEnough() const override { return true; }
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> storyReport, BattleReportList battleReport) override;
    void SetupPregameInfo(const SquadInfo& activeSquad) override;
    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetCharacterOverrideStatByGameMode(const std::string& characterId, const SquadInfo*,
                                          GameplayFactionEnum) const override {
        return TryGetStoryModeCharacterModel(characterId);
    }

private:
    std::optional<OverrideStatConfig> TryGetStoryModeCharacterModel(const std::string& characterID) const;
};

} // namespace pellinor
