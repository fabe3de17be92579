/*
 * Builds the modifier lines for the battle screens from the player's active blitz campaign and the
 * intensity chosen for a run. The panel method finds the campaign through the player's blitz,
 * turns its modifiers into slots in the campaign's order, and appends one intensity slot when the
 * percent method yields a value. Missing campaign data gives up the whole panel, while a missing
 * modifier or percent only leaves out its own line.
 */
#include "game/modes/blitz/blitz_modifier_ui_model_converter.h"

#include "game/backend/models/blitz_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr Logger LOG("[BlitzModifierUIModelConverter]| ");

} // namespace

BlitzModifierUIModelConverter::BlitzModifierUIModelConverter(Ref<GameDataManager> gameDataManager,
                                                             PlayerBlitz* playerBlitz)
    : gameDataManager(std::move(gameDataManager)), playerBlitz(playerBlitz) {}

// After this the panel method finds no campaign and returns null, and the percent method finds no
// difficulty data and returns nothing.
void BlitzModifierUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    playerBlitz = nullptr;
}

Shared<UIBaseGameplayModifierPanelModel> BlitzModifierUIModelConverter::CreateUIBlitzObjectivePanelModel(
    DifficultyEnum selectedDifficulty, const std::optional<std::vector<std::string>>& selectedIntensityIds) const {
    // A disposed converter, a player without a blitz model and a blitz without a campaign all
    // become an empty id here, so the one check below covers the three cases.
    const Shared<BlitzModel> blitz = playerBlitz ? playerBlitz->Blitz() : nullptr;
    const std::string campaignId = blitz ? blitz->ActiveCampaignId : std::string();
    if (campaignId.empty()) {
        LOG.Error("CreateUIBlitzObjectivePanelModel: Unable to get intensity level modifier ids,player currently "
                  "doesn't contain active blitz campaign");
        return nullptr;
    }
    const Shared<BlitzCampaignData> campaign =
        gameDataManager ? gameDataManager->TryGetBlitzCampaign(campaignId) : nullptr;
    if (!campaign) {
        LOG.Error("CreateUIBlitzObjectivePanelModel: Unable to get intensity level modifier ids,game data doesn't "
                  "contain blitz campaign data for {}",
                  campaignId);
        return nullptr;
    }
    auto panel = MakeShared<UIBaseGameplayModifierPanelModel>();
    for (const std::string& id : campaign->ModifierIds) {
        const Shared<GameplayModifierData> modifier = gameDataManager->TryGetGameplayModifierData(id);
        // An id the game data doesn't know is passed over without a log line, and the remaining
        // modifiers still get their slots.
        if (!modifier)
            continue;
        auto slot = MakeShared<UIBlitzModifierSlotModel>();
        slot->LocalizedText = LocalizationHelper::GetLocalizedString(modifier->LocalizationDescription);
        slot->IsSeasonModifier = true;
        slot->SeasonModifierIconAtlasName = modifier->IconAtlasName;
        slot->SeasonModifierIconAssetName = modifier->IconAssetName;
        panel->ModifierSlotModels.push_back(slot);
    }
    // The intensity line comes after the season's modifiers. Having no percent is no failure of
    // the panel, which is then returned with the season's lines alone.
    if (const std::optional<std::string> percent =
            TryGetIntensityLevelPercent(selectedDifficulty, selectedIntensityIds)) {
        auto slot = MakeShared<UIBlitzModifierSlotModel>();
        slot->LocalizedText = LocalizationHelper::GetLocalizedString(
            LocalizationKeys::Gameplay::Objective::BLITZ_INTENSITY_LEVEL, {*percent});
        panel->ModifierSlotModels.push_back(slot);
    }
    return panel;
}

std::optional<std::string> BlitzModifierUIModelConverter::TryGetIntensityLevelPercent(
    DifficultyEnum selectedDifficulty, const std::optional<std::vector<std::string>>& selectedIntensityIds) const {
    if (!selectedDifficulty) {
        LOG.Error("TryGetIntensityLevelPercent: Unable to get intensity level percent,selected difficulty is null.");
        return std::nullopt;
    }
    const Shared<BlitzDifficultyData> difficulty =
        gameDataManager ? gameDataManager->TryGetBlitzDifficultyDataByDifficulty(selectedDifficulty.Value()) : nullptr;
    if (!difficulty) {
        LOG.Error("TryGetIntensityLevelPercent: Unable to get intensity level percent,game data doesn't contain "
                  "blitz difficulty data for {}",
                  selectedDifficulty.Value());
        return std::nullopt;
    }
    // Choosing no intensity is a normal case, so nothing is logged. The last check also keeps the
    // divisor below from being zero.
    if (!selectedIntensityIds || selectedIntensityIds->empty() || difficulty->IntensityModifierIds.empty())
        return std::nullopt;
    // The share counts ids and doesn't look at which ones they are: 1 chosen of 3 gives 33.33,
    // which ends as the text 33.
    const float percent =
        (PERCENT_MULTIPLIER * float(selectedIntensityIds->size())) / float(difficulty->IntensityModifierIds.size());
    // Under the default rounding mode halves go to the even number: 1 of 8 is 12.5 and becomes 12,
    // 3 of 8 is 37.5 and becomes 38.
    return std::to_string(static_cast<int>(std::nearbyint(percent)));
}

} // namespace pellinor
