/*
 * Turns an arena campaign's modifier ids into display models, and supplies the plain
 * defeat-the-enemy objective for campaigns that have none. CreateUIPrecombatModel picks one of the
 * two forms and delegates the filling to the matching builder. CreateGameplayObjectivePanelModel
 * puts the same objective text into a modifier slot instead. Nothing is cached, so a call builds
 * new models from its argument and the game data.
 */
#include "game/modes/arena/arena_modifier_model_converter.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/stage_data.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {

ArenaModifierModelConverter::ArenaModifierModelConverter(Ref<GameDataManager> gameData)
    : gameDataManager(std::move(gameData)) {}

std::unique_ptr<UIBasePrecombatModel>
ArenaModifierModelConverter::CreateUIPrecombatModel(const ArenaCampaignData* campaignData) const {
    // The test looks at the ids alone, not at their records. A campaign whose ids are all missing
    // from the game data still takes the modifier form, with a panel that has no slots.
    if (campaignData && !campaignData->ModifierIds.empty()) {
        auto model = std::make_unique<UIArenaPrecombatModel>();
        model->ArenaObjectivePanelModel = CreateGameplayModifierPanelModel(campaignData);
        return model;
    }
    auto model = std::make_unique<UIPrecombatModel>();
    model->ObjectivePanelModel.GameMode = GameModeEnum::Arena;
    model->ObjectivePanelModel.IsSpecialAct = false;
    model->ObjectivePanelModel.LocalizedTitleKey = std::string(CLASSIC_TITLE_KEY);
    model->ObjectivePanelModel.ObjectiveInfoModel = CreateUIObjectiveInfoModelFromArena();
    return model;
}

UIObjectiveInfoModel ArenaModifierModelConverter::CreateUIObjectiveInfoModelFromArena() const {
    UIObjectiveInfoModel info;
    UIObjectivePairSlotModel line;
    line.ObjectiveModel = UIGenericActObjectiveModel{
        .LocalizationDesc = LocalizationHelper::GetLocalizedString(std::string(DEFEAT_ENEMY_KEY))};
    info.ObjectiveModels.push_back(line);
    return info;
}

Shared<UIBaseGameplayModifierPanelModel>
ArenaModifierModelConverter::CreateGameplayModifierPanelModel(const ArenaCampaignData* campaignData) const {
    auto panel = MakeShared<UIBaseGameplayModifierPanelModel>();
    // The caller gets a panel without slots here, not null, and can read the slot list directly.
    if (!campaignData || !gameDataManager)
        return panel;
    for (const std::string& id : campaignData->ModifierIds) {
        const Shared<GameplayModifierData> modifier = gameDataManager->TryGetGameplayModifierData(id);
        // An unknown id leaves no gap: of three ids with the second unknown, the panel holds two
        // slots, for the first and the third.
        if (!modifier)
            continue;
        auto slot = MakeShared<UIArenaModifierSlotModel>();
        slot->LocalizedText = LocalizationHelper::GetLocalizedString(modifier->LocalizationDescription);
        slot->ModifierSpriteName = modifier->IconAssetName;
        slot->ModifierAtlasName = modifier->IconAtlasName;
        panel->ModifierSlotModels.push_back(slot);
    }
    return panel;
}

Shared<UIBaseGameplayModifierPanelModel> ArenaModifierModelConverter::CreateGameplayObjectivePanelModel() const {
    auto panel = MakeShared<UIBaseGameplayModifierPanelModel>();
    auto slot = MakeShared<UIArenaModifierSlotModel>();
    slot->LocalizedText = LocalizationHelper::GetLocalizedString(std::string(DEFEAT_ENEMY_KEY));
    panel->ModifierSlotModels.push_back(slot);
    return panel;
}

} // namespace pellinor
