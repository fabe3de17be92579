#include "game/cadet/states/character_anima_gear_info_state.h"

#include "game/cadet/cadet_menu_handler.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace {

// The bonus total of the gear tab holds the gears' bonuses alone.
OverrideStatConfig AnimaGearOnly(OverrideStatConfig config) {
    config.IsBondStatCalculationDisable = true;
    config.IsCharacterProgressionStatCalculationDisable = true;
    config.IsSquadElementStatCalculationDisable = true;
    config.IsEnhancementStatCalculationDisable = true;
    return config;
}

} // namespace

CharacterAnimaGearInfoState::CharacterAnimaGearInfoState(const CadetSubstateParam& param)
    : BaseCadetMenuSubstate(param) {}

CharacterAnimaGearInfoState::~CharacterAnimaGearInfoState() = default;

void CharacterAnimaGearInfoState::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterAnimaGearInfoState").On(LogChannel::All).Error("{}", message);
}

void CharacterAnimaGearInfoState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    AddTransitionsToOtherTabs({CadetMenuSubstateTypeEnum::Stats, CadetMenuSubstateTypeEnum::Enhancement,
                               CadetMenuSubstateTypeEnum::Skills, CadetMenuSubstateTypeEnum::Bond,
                               CadetMenuSubstateTypeEnum::Profile});
}

void CharacterAnimaGearInfoState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    characterAnimaGearInfoVisualizer = MakeOwned<CharacterAnimaGearInfoVisualizer>();
    characterAnimaGearInfoVisualizer->Init(cadetMenuHandler ? cadetMenuHandler->GetCadetCanvasVisualizer() : nullptr);
    Subscribe();
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingTransitionScreen();
    loadRoutine.Restart(characterAnimaGearInfoVisualizer->LoadPlayerCharacterPanel(
        Bind(this, [this] { TriggerEventLoadComponentCompleted(); })));
}

void CharacterAnimaGearInfoState::Subscribe() {
    if (characterAnimaGearInfoVisualizer)
        characterAnimaGearInfoVisualizer->EventAnimaGearPathButtonPressed.Add(
            this, &CharacterAnimaGearInfoState::OnAnimaGearButtonPressed);
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventAnimaGearXPUpdatedFromItem.Add(this,
                                                        &CharacterAnimaGearInfoState::OnAnimaGearXPUpdatedFromItem);
        characters->EventAnimaGearTierUpdated.Add(this, &CharacterAnimaGearInfoState::OnAnimaGearTierUpdated);
    }
}

void CharacterAnimaGearInfoState::Unsubscribe() {
    if (characterAnimaGearInfoVisualizer)
        characterAnimaGearInfoVisualizer->EventAnimaGearPathButtonPressed.Remove(this);
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventAnimaGearXPUpdatedFromItem.Remove(this);
        characters->EventAnimaGearTierUpdated.Remove(this);
    }
}

void CharacterAnimaGearInfoState::PopulateUI() {
    BaseCadetMenuSubstate::PopulateUI();
    if (!characterAnimaGearInfoVisualizer)
        return;
    const std::string id = selectedCharacterID();
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager() ? gameDataManager()->TryGetPlayableCharacterAssetData(id) : nullptr;
    if (!asset) {
        LogError("PopulateUI: gameData doesn't contain playable character asset data for ID " + id);
        characterAnimaGearInfoVisualizer->HideUIPage();
        return;
    }
    loadRoutine.Restart(LoadModelThenPopulate(asset->ShowcaseAnimaGearModelPath));
}

Routine CharacterAnimaGearInfoState::LoadModelThenPopulate(std::string modelPath) {
    co_await characterAnimaGearInfoVisualizer->LoadAnimaGearModel(std::move(modelPath), [] {});
    UpdateAnimaGearInfos();
    overrideStatConfig = AnimaGearOnly(OverrideStatConfig());
    PopulatePanel();
}

void CharacterAnimaGearInfoState::UpdateAnimaGearInfos(const AnimaGearPaths* overridePathProgression) {
    cachedAnimaGearInfos.clear();
    const std::string id = selectedCharacterID();
    const Ref<GameDataManager> data = gameDataManager();
    const Ref<CharacterManager> characters = characterManager();
    const Shared<BaseCharacterData> character = data ? data->TryGetCharacterData(id) : nullptr;
    if (!character || !characters) {
        LogError("UpdateAnimaGearInfos: doesn't contain base character data for ID : " + id);
        return;
    }
    const AnimaGearPaths* paths = overridePathProgression;
    Shared<PlayerCharacterModel> owned;
    if (!paths) {
        owned = userDataManager() ? userDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id)
                                  : nullptr;
        if (!owned) {
            LogError("UpdateAnimaGearInfos: userData doesn't contain characterModel for ID : " + id);
            return;
        }
        paths = &owned->AnimaGearPathsProgression;
    }
    const int maxTier = data->GetGameConfig() ? data->GetGameConfig()->MaxEquipmentTier : 0;
    for (const EquipmentAttributeEnum attribute :
         {EquipmentAttributeEnum::Offensive, EquipmentAttributeEnum::Defensive, EquipmentAttributeEnum::Utility}) {
        const auto path = paths->find(attribute);
        if (path == paths->end()) {
            LogError(fmt::format("{}: character doesn't contain gear progression for path : {}", "UpdateAnimaGearInfos",
                                 int(attribute)));
            return;
        }
        const EquipmentProgressionModel& gear = path->second;
        const auto tierData = data->GetEquipmentTierMaxLevelData().GetOr(gear.Tier);
        if (!tierData) {
            LogError(fmt::format("{}: equipmentTierMaxLevelData doesn't contain max level data for tier {}",
                                 "UpdateAnimaGearInfos", gear.Tier));
            return;
        }
        const LevelInfo level = characters->GetAnimaGearLevel(gear.XP, tierData->MaxLevel);
        cachedAnimaGearInfos.emplace_back(
            attribute, AnimaGearInfoModel{level.IsReachMaxLevel, gear.Tier == maxTier, level.Level,
                                          character->GetGearType(attribute), gear.Tier, gear.XP,
                                          int(level.CurrentLevelXPRequired), int(level.NextLevelXPRequired)});
    }
}

const AnimaGearInfoModel* CharacterAnimaGearInfoState::FindGearInfo(EquipmentAttributeEnum attribute) const {
    for (const auto& [path, info] : cachedAnimaGearInfos)
        if (path == attribute)
            return &info;
    return nullptr;
}

void CharacterAnimaGearInfoState::PopulatePanel() {
    if (!characterAnimaGearInfoVisualizer || !characterManager())
        return;
    const std::string id = selectedCharacterID();
    const BonusStatInfo total =
        characterManager()->GetBonusStatsFromAllCalculation(id, nullptr, overrideStatConfig, true);
    characterAnimaGearInfoVisualizer->PopulatePlayerMainPanel(id, total, cachedAnimaGearInfos,
                                                              selectedEquipmentAttribute);
    PopulateSelectedGearInfo();
    characterAnimaGearInfoVisualizer->ShowUIPlayerPage();
}

void CharacterAnimaGearInfoState::PopulateSelectedGearInfo() {
    const AnimaGearInfoModel* gear = FindGearInfo(selectedEquipmentAttribute);
    if (!gear || !characterAnimaGearInfoVisualizer || !characterManager())
        return;
    const BonusStatInfo current = characterManager()->GetBonusStatsFromAnimaGearPath(
        selectedCharacterID(), selectedEquipmentAttribute, gear->XP, gear->Tier);
    characterAnimaGearInfoVisualizer->PopulateInfoPanel(current, *gear, selectedEquipmentAttribute);
}

void CharacterAnimaGearInfoState::OnAnimaGearButtonPressed(EquipmentAttributeEnum attribute) {
    selectedEquipmentAttribute = attribute;
    PopulateSelectedGearInfo();
}

void CharacterAnimaGearInfoState::OnAnimaGearXPUpdatedFromItem(const Map<std::string, int>& newItems) {
    UpdateAnimaGearInfos();
    PopulatePanel();
    if (!newItems.empty() && cadetMenuHandler)
        cadetMenuHandler->ShowRewardPopup(&newItems);
}

void CharacterAnimaGearInfoState::OnAnimaGearTierUpdated() {
    UpdateAnimaGearInfos();
    PopulatePanel();
}

void CharacterAnimaGearInfoState::PopulateUI(const PreviewCharacterModel& /*previewCharacterModel*/,
                                             bool /*isPreviewButtonEnable*/, bool /*isPreviewMaxLevel*/) {
    if (characterAnimaGearInfoVisualizer)
        characterAnimaGearInfoVisualizer->HideUIPage();
}

void CharacterAnimaGearInfoState::OnExitState() {
    Unsubscribe();
    if (characterAnimaGearInfoVisualizer) {
        characterAnimaGearInfoVisualizer->HideUIPage();
        std::exchange(characterAnimaGearInfoVisualizer, nullptr)->Dispose();
    }
    cachedAnimaGearInfos.clear();
    loadRoutine.Stop();
    BaseCadetMenuSubstate::OnExitState();
}

void CharacterAnimaGearInfoState::CleanupStateCoroutines() {
    BaseCadetMenuSubstate::CleanupStateCoroutines();
    loadRoutine.Stop();
}

void CharacterAnimaGearInfoState::Dispose() {
    Unsubscribe();
    if (characterAnimaGearInfoVisualizer)
        std::exchange(characterAnimaGearInfoVisualizer, nullptr)->Dispose();
    cachedAnimaGearInfos.clear();
    BaseCadetMenuSubstate::Dispose();
}

} // namespace pellinor
