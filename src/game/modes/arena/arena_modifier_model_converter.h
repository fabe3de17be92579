#pragma once

#include "game/combat/presentation/widgets/ui_precombat.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

class GameDataManager;
struct ArenaCampaignData;

/// The arena's models for the panel before a battle and the modifier panel of the pause overview.
class ArenaModifierModelConverter {
public:
    static constexpr std::string_view CLASSIC_TITLE_KEY = LocalizationKeys::Gameplay::Objective::ARENA_CLASSIC_TITLE;
    static constexpr std::string_view DEFEAT_ENEMY_KEY = LocalizationKeys::Gameplay::Objective::DEFEAT_ENEMY;

    explicit ArenaModifierModelConverter(Ref<GameDataManager> gameDataManager);

    /// The campaign's modifiers when it has any, else the classic objective of defeating the opponent.
    std::unique_ptr<UIBasePrecombatModel> CreateUIPrecombatModel(const ArenaCampaignData* campaignData) const;
    UIObjectiveInfoModel CreateUIObjectiveInfoModelFromArena() const;
    /// One slot per modifier of the campaign found in the game data, in the campaign's order.
    Shared<UIBaseGameplayModifierPanelModel>
    CreateGameplayModifierPanelModel(const ArenaCampaignData* campaignData) const;
    Shared<UIBaseGameplayModifierPanelModel> CreateGameplayObjectivePanelModel() const;

private:
    static Logger Log() { return Logger("[ArenaModifierModelConverter]| "); }

    Ref<GameDataManager> gameDataManager;
};

} // namespace pellinor
