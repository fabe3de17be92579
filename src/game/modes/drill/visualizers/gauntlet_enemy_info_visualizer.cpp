/*
 * Shows a popup about the first enemy of a gauntlet stage, with its skills as localized text.
 * ShowPopup hands a callback to the loader, and the callback builds the model step by step: the
 * stage, then the enemy's card, then the skill texts of that card's character. Gaps in the data
 * shorten the model but do not keep the popup from opening. Closing runs as a routine kept in a
 * slot, so that Dispose can stop it. Init comes first, because the lookups need the game data it
 * fetches.
 */
#include "game/modes/drill/visualizers/gauntlet_enemy_info_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {
namespace {

constexpr std::string_view ENEMY_LIST_TAB = LocalizationKeys::MainMenu::Operation::Gauntlet::TAB_ENEMY_LIST;
constexpr std::string_view ELEMENT_PROPERTIES_TAB =
    LocalizationKeys::MainMenu::Operation::Gauntlet::TAB_ELEMENT_PROPERTIES;

// The tag names the popup base, not this class, so look for that tag in the log.
void LogError(const std::string& message) {
    DebugLogHelper::LogError("[BasePopupVisualizer] | " + message);
}

// The localized text serves as both label and tab ID. The ID therefore changes with the language
// and can only be compared with text localized from the same key.
UIGenericHeaderTabButtonModel TabModel(std::string_view key, bool isSelected) {
    const std::string text = LocalizationHelper::GetLocalizedString(key);
    return {.HeaderTabId = text, .TabNameString = text, .IsSelected = isSelected, .IsShowNotification = false};
}

} // namespace

void GauntletEnemyInfoVisualizer::Init() {
    BasePopupVisualizer::Init();
    coroutineHelper = CoroutineHelper::Get();
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void GauntletEnemyInfoVisualizer::Dispose() {
    // Stopped first, so that a hide in progress does not go on working with the popup disposed
    // below. The base is disposed last, as CurrentPopup is still needed until then.
    hideRoutine.Stop();
    coroutineHelper = nullptr;
    if (const Ref<UIGauntletEnemyInfoPopup> popup = CurrentPopup())
        popup->Dispose();
    gameDataManager = nullptr;
    BasePopupVisualizer::Dispose();
}

void GauntletEnemyInfoVisualizer::ShowPopup(const std::string& stageId) {
    // The stage ID is captured by value, because the callback may run after the caller's string is
    // gone.
    LoadAndShow(Bind(this, [this, stageId](UIGauntletEnemyInfoPopup& popup) {
        popup.Init();
        const std::optional<UIGauntletEnemyInfoPopupModel> model = ConvertToUIGauntletEnemyInfoPopupModel(stageId);
        // Null stands for an unknown stage, and the popup is shown all the same. The model lives
        // only until this callback ends, so the pointer must not be kept beyond it.
        popup.Populate(model ? &*model : nullptr);
        popup.Show();
    }));
}

std::optional<UIGauntletEnemyInfoPopupModel>
GauntletEnemyInfoVisualizer::ConvertToUIGauntletEnemyInfoPopupModel(const std::string& stageId) const {
    const Shared<StageData> stage =
        gameDataManager ? gameDataManager->TryGetStageData(GameModeEnum::Gauntlet, stageId) : nullptr;
    if (!stage) {
        LogError("ConvertToUIGauntletEnemyInfoPopupModel: Cannot find stage data for Gauntlet with id: " + stageId);
        return std::nullopt;
    }
    const UIOperationCharacterInfoCardGroupModel cards =
        ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(GameModeEnum::Gauntlet, stageId,
                                                                                    false);
    // A stage whose waves give no card shows its title and tabs alone.
    std::optional<UIOperationCharacterInfoCardModel> card;
    // Stays none without a card or without skill data, is empty when the texts are rejected, and
    // otherwise holds one entry per skill.
    std::optional<std::vector<UIGauntletEnemyInfoSkillDetailNodeModel>> skills;
    if (!cards.CharacterCardModels.empty()) {
        // Only the first card counts: of the cards A, B and C, the popup describes A.
        card = cards.CharacterCardModels.front();
        skills = ConvertToUIGauntletEnemyInfoSkillDetailNodeModels(card->CharacterId);
    }
    return UIGauntletEnemyInfoPopupModel(LocalizationHelper::GetLocalizedString(stage->Name),
                                         TabModel(ENEMY_LIST_TAB, true), TabModel(ELEMENT_PROPERTIES_TAB, false),
                                         std::move(card), std::move(skills));
}

std::optional<std::vector<UIGauntletEnemyInfoSkillDetailNodeModel>>
GauntletEnemyInfoVisualizer::ConvertToUIGauntletEnemyInfoSkillDetailNodeModels(const std::string& enemyId) const {
    const Shared<EnemySkillLocalizationData> data =
        gameDataManager ? gameDataManager->TryGetEnemyCharacterSkillLocalizationData(enemyId) : nullptr;
    if (!data) {
        LogError("ConvertToUIGauntletEnemyInfoSkillDetailNodeModels: Cannot find enemy skill localization data with "
                 "id: <" +
                 enemyId + ">");
        return std::nullopt;
    }
    std::vector<UIGauntletEnemyInfoSkillDetailNodeModel> models;
    // Has to stay ahead of the loop, which dereferences both key lists and reads them with one
    // index.
    if (!data->IsVaild()) {
        LogError("ConvertToUIGauntletEnemyInfoSkillDetailNodeModels: Enemy skill localization data is not valid for "
                 "id: <" +
                 enemyId + "> please verify game data");
        return models;
    }
    // Names and descriptions pair up by position: index 2 joins the third name with the third
    // description.
    for (size_t index = 0; index < data->SkillDetailLocalizationKeys->size(); ++index)
        models.emplace_back(LocalizationHelper::GetLocalizedString((*data->SkillNameLocalizationKeys)[index]),
                            CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
                                (*data->SkillDetailLocalizationKeys)[index], ENEMY_SKILL_DETAIL_LEVEL));
    return models;
}

void GauntletEnemyInfoVisualizer::SubscribePopupEvents(UIGauntletEnemyInfoPopup& popup) {
    popup.EventCloseButtonClicked.Add(this, &GauntletEnemyInfoVisualizer::HideGauntletEnemyInfoPopup);
}

void GauntletEnemyInfoVisualizer::UnsubscribePopupEvents(UIGauntletEnemyInfoPopup& popup) {
    popup.EventCloseButtonClicked.Remove(this);
}

void GauntletEnemyInfoVisualizer::HideGauntletEnemyInfoPopup() {
    if (!CurrentPopup())
        return;
    // Kept in the slot so that Dispose can stop a hide that is still running.
    hideRoutine.Restart(HideAndRelease(CurrentPopup()));
}

} // namespace pellinor
