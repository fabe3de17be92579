/*
 * Turns blitz game data and the player's current season state into the plain models that the blitz
 * widgets draw. One conversion builds the whole main face: it looks up the campaign and the chosen
 * difficulty, then calls the smaller conversions for the buttons, the score, the season modifiers
 * and the rooms. The intensity panel has its own entry point and is not part of that fill. Missing
 * data is logged and becomes an empty text, an empty optional or a skipped entry, so one bad
 * record does not stop the rest. The converter keeps no state between calls besides its two
 * references, which Dispose drops.
 */
#include "game/modes/blitz/visualizers/blitz_ui_model_converter.h"

#include "engine/core/format.h"
#include "game/backend/models/squad_models.h"
#include "game/data/character_helper.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/stage_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/services/localization/localization_keys.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "BlitzUIModelConverter");

// Resolves a key to text at the time of the call. Models that carry a key instead of this result
// leave the lookup to the widget.
std::string Localized(std::string_view key, const std::vector<std::string>& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

// Zero stands for "no value yet", so a rank of 0 shows as "-" while a rank of 7 shows as "7". A
// real score of 0 therefore shows as "-" too.
std::string NumberOrNone(int value) {
    return value == 0 ? std::string(BlitzUIModelConverter::NONE_TEXT) : std::to_string(value);
}

// An unset group has no record to read the order from, so it takes the default order instead of
// being dereferenced.
int SortOrderOf(ModifierGroupEnum group) {
    return group ? group->SortOrder : ModifierGroupColumns::DEFAULT_SORT_ORDER;
}

} // namespace

// The testing controller may be null: the one place that uses it checks first. The data manager is
// used without a check by the conversions and must be set.
BlitzUIModelConverter::BlitzUIModelConverter(Ref<GameDataManager> gameDataManager,
                                             Ref<GameTestingController> gameTestingController)
    : gameDataManager(std::move(gameDataManager)), gameTestingController(std::move(gameTestingController)) {}

// After this the data manager is null, so the conversions that look up game data must not be
// called any more.
void BlitzUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    gameTestingController = nullptr;
}

// nearbyint follows the current floating-point rounding mode. Ties go to even only under the
// default mode, so code that changes the mode would change the percentages shown.
float BlitzUIModelConverter::RoundHalfToEven(float value) {
    return std::nearbyint(value);
}

// CampaignData must be set, since it is dereferenced at once. The intensity fields, the squad
// validity and the recommended level of infoModel are not read here; whoever shows those has to
// fill them separately.
UIBlitzMainPanelModel BlitzUIModelConverter::ConvertDataToUIBlitzMainPanelModel(const BlitzInfoModel& infoModel) const {
    UIBlitzMainPanelModel model;
    const BlitzCampaignData& campaign = *infoModel.CampaignData;
    // Without an end date the countdown keeps its default value and the rest of the page is still
    // built.
    if (!campaign.EndDate)
        LOG.Error("ConvertDataToUIBlitzMainPanelModel: blitz campaign data of {} does not contain end date.",
                  campaign.Id);
    else
        model.LocalizedCountdownText = DateTimeHelper::GetGenericRemainingDateTimeKey(*campaign.EndDate);
    // A missing difficulty record is logged but does not end the fill: the base score becomes an
    // empty text and the enemy level becomes "0".
    const Shared<BlitzDifficultyData> difficulty =
        gameDataManager->TryGetBlitzDifficultyDataByDifficulty(infoModel.SelectedDifficulty.Value());
    if (!difficulty)
        LOG.Error("{0}: unable to get blitz difficulty data for {1}.", "ConvertDataToUIBlitzMainPanelModel",
                  infoModel.SelectedDifficulty.Value());
    model.LocalizedBaseScoreText = difficulty ? std::to_string(difficulty->BaseScore) : std::string();
    model.LocalizedEnemyLevelText = std::to_string(difficulty ? difficulty->EnemyLevel : 0);
    // Compares each difficulty with the selected one, so at most one of the five buttons is marked
    // as selected. The result is empty when the data for that difficulty is incomplete, and the
    // panel then hides the button.
    const auto button = [&](DifficultyEnum value) {
        return ConvertDataToUIBlitzDifficultyButtonModel(value, value == infoModel.SelectedDifficulty);
    };
    model.EasyDifficultyButtonModel = button(DifficultyEnum::Easy);
    model.NormalDifficultyButtonModel = button(DifficultyEnum::Normal);
    model.HardDifficultyButtonModel = button(DifficultyEnum::Hard);
    model.NightmareDifficultyButtonModel = button(DifficultyEnum::Nightmare);
    model.ApocalypseDifficultyButtonModel = button(DifficultyEnum::Apocalypse);
    // The score part takes plain numbers instead of the whole info model, so it can also be
    // rebuilt alone when only the rank or the scores change.
    model.ScoreInfoPanelModel = ConvertDataToUIBlitzScoreInfoPanelModel(campaign.Id, infoModel.Rank,
                                                                        infoModel.DailyScore, infoModel.TotalScore);
    model.SeasonModifierInfoPanelModels = ConvertDataToUIBlitzSeasonModifierSlotModels(campaign.ModifierIds);
    model.RoomInfoPanelModels = ConvertDataToUIBlitzRoomInfoPanelModels(
        campaign.Id, infoModel.SelectedDifficulty, infoModel.SquadInfos, infoModel.RecommendedElements);
    return model;
}

// Builds one difficulty button from two records: the difficulty data gives the name, and the
// condition group stored under the same id gives the lock. If either is missing there is no model
// at all, which differs from a locked button.
std::optional<UIActDifficultyButtonModel>
BlitzUIModelConverter::ConvertDataToUIBlitzDifficultyButtonModel(DifficultyEnum difficulty, bool isSelected) const {
    const Shared<BlitzDifficultyData> data = gameDataManager->TryGetBlitzDifficultyDataByDifficulty(difficulty.Value());
    if (!data) {
        LOG.Error("ConvertDataToUIBlitzDifficultyButtonModel: unable to get blitz ui difficulty button model"
                  "due to game data does not contain blitz difficulty data for {}.",
                  difficulty.Value());
        return std::nullopt;
    }
    const Shared<GameConditionGroupData> group = gameDataManager->TryGetGameConditionGroupByID(data->Id);
    if (!group) {
        LOG.Error("ConvertDataToUIBlitzDifficultyButtonModel: unable to find game condition group data for {}.",
                  data->Id);
        return std::nullopt;
    }
    // The button starts unlocked and one failed condition locks it, so all conditions must pass. A
    // group without conditions leaves it unlocked. If several conditions ask for a player level,
    // the text shows the last one.
    std::string requiredLevelText;
    bool isLocked = false;
    // A forced unlock skips the condition checks but not the search for the required level, so the
    // level text is filled in either way.
    const bool isForceUnlock = gameTestingController && gameTestingController->IsForceUnlockGameplay();
    // value_or returns its own copy of the list, which the loop keeps alive until it ends; a group
    // without a list behaves like one with an empty list.
    for (const Shared<GameConditionData>& condition : group->Conditions.value_or(Rows<GameConditionData>{})) {
        if (condition->UnlockCondition == GameConditionEnum::IsPlayerReachLevel &&
            !condition->UnlockConditionParams.empty())
            requiredLevelText = condition->UnlockConditionParams.front();
        if (!isForceUnlock && !GameConditionHelper::IsPassGameCondition(*condition))
            isLocked = true;
    }
    UIActDifficultyButtonModel model(Localized(data->LocalizationName), isSelected, isLocked, requiredLevelText, "");
    // The model carries both the finished text and its key; the key lets the text be looked up
    // again later.
    model.ButtonTextKey = data->LocalizationName;
    return model;
}

// Builds the score panel from values that are passed in, and looks up only the rank tier. The
// reward notification depends on the total score, not on the rank or the daily score.
UIBlitzScoreInfoPanelModel BlitzUIModelConverter::ConvertDataToUIBlitzScoreInfoPanelModel(const std::string& campaignId,
                                                                                          int rank, int dailyScore,
                                                                                          int totalScore) const {
    UIBlitzScoreInfoPanelModel model;
    // A rank without a tier leaves both icon names empty, and the score panel hides its rank icon
    // when either name is empty.
    if (const Shared<BlitzRankingTierData> tier = gameDataManager->TryGetBlitzRankingTierByRank(campaignId, rank)) {
        model.RankIconAtlasName = tier->IconAtlasName;
        model.RankIconSpriteName = tier->IconSpriteName;
    }
    UIGenericSecondaryButtonModel& reward = model.RewardButtonModel;
    reward.ButtonTextKey = LocalizationKeys::MainMenu::Operation::Blitz::REWARD_BUTTON;
    // The enabled and the disabled state share one key, so the wording stays the same when the
    // button changes state.
    reward.DisabledButtonTextKey = reward.ButtonTextKey;
    reward.IsNormalNotificationActive = BlitzLeaderboardNotificationHelper::HasNotification(totalScore);
    model.RankText = NumberOrNone(rank);
    model.DailyScoreText = NumberOrNone(dailyScore);
    model.TotalScoreText = NumberOrNone(totalScore);
    return model;
}

// Collects modifiers into groups, then orders the groups. With ids a, b, c where a and c belong to
// a group of order 2 and b to one of order 1, the loop gives {a, c}, {b} and the sort gives {b},
// {a, c}. Unknown ids are logged and left out. A group is created only together with its first
// modifier, so none is empty.
std::vector<std::pair<ModifierGroupEnum, Rows<GameplayModifierData>>>
BlitzUIModelConverter::GetSortedModifierDataByGroup(const std::vector<std::string>& modifierIds) const {
    std::vector<std::pair<ModifierGroupEnum, Rows<GameplayModifierData>>> groups;
    for (const std::string& id : modifierIds) {
        const Shared<GameplayModifierData> modifier = gameDataManager->TryGetGameplayModifierData(id);
        if (!modifier) {
            LOG.Error("GetSortedModifierDataByGroup: unable to find modifier data for {}.", id);
            continue;
        }
        // An empty group is the group None.
        const ModifierGroupEnum group = modifier->ModifierGroup ? modifier->ModifierGroup : ModifierGroupEnum::None;
        // A linear search over a vector keeps the groups in order of first appearance, which a map
        // would lose. That order decides between groups with equal sort order.
        auto found = std::ranges::find(groups, group, [](const auto& entry) { return entry.first; });
        // Inserting may move the whole vector, so the iterator must be taken from the return value
        // of insert; the old one would be invalid.
        if (found == groups.end())
            found = groups.insert(groups.end(), {group, {}});
        found->second.push_back(modifier);
    }
    // The sort has to be stable, or groups with the same sort order could change places. Modifiers
    // inside a group keep the order of the incoming ids.
    std::ranges::stable_sort(groups, {}, [](const auto& entry) { return SortOrderOf(entry.first); });
    return groups;
}

// Makes one slot per group. A group with one modifier is described by that modifier's own text; a
// group with two or more uses the group's shared text, with the first two modifiers as its
// parameters. Three ids in one group thus give one slot with at most two icons and two parameters.
std::vector<UIBlitzSeasonModifierSlotModel>
BlitzUIModelConverter::ConvertDataToUIBlitzSeasonModifierSlotModels(const std::vector<std::string>& modifierIds) const {
    std::vector<UIBlitzSeasonModifierSlotModel> slots;
    for (const auto& [group, modifiers] : GetSortedModifierDataByGroup(modifierIds)) {
        UIBlitzSeasonModifierSlotModel slot;
        std::vector<ParameterDetails> parameters;
        for (int k = 0; k < MAX_MODIFIER_PER_GROUP && k < Count(modifiers); ++k) {
            const GameplayModifierData& modifier = *modifiers[k];
            // An icon needs both its atlas and its name. A modifier that lacks one adds no icon
            // but still counts towards the group's size and text.
            if (!modifier.IconAtlasName.empty() && !modifier.IconAssetName.empty())
                slot.ModifierIconInfos.emplace_back(modifier.IconAtlasName, modifier.IconAssetName);
            // The group None has no parameter that GetSeasonModifierParam could resolve; asking
            // for one would only log an error.
            if (group != ModifierGroupEnum::None)
                parameters.push_back(ParameterDetails::Key(
                    GetSeasonModifierParam(group, modifier.ActionIds.empty() ? nullptr : &modifier.ActionIds.front())));
        }
        // The limit of two also decides the wording here, so raising MAX_MODIFIER_PER_GROUP would
        // send groups of two to the single-modifier text.
        if (Count(modifiers) < MAX_MODIFIER_PER_GROUP) {
            slot.ModifierTextKey = modifiers.front()->LocalizationDescription;
        } else {
            slot.ModifierTextKey = group->GroupLocalizationKey;
            slot.ModifierTextParameters = std::move(parameters);
        }
        // The slot is moved into the list, so it must not be read after this point.
        slots.push_back(std::move(slot));
    }
    return slots;
}

// Follows the modifier's first action to its target value and reads that value according to the
// group: as an element, as a role, or as a character id. It returns a localization key, not a
// finished text; the text is looked up when the slot is shown. Each failure is logged and gives an
// empty key, so the parameter keeps its position in the group's text.
std::string BlitzUIModelConverter::GetSeasonModifierParam(ModifierGroupEnum modifierGroup,
                                                          const std::string* modifierActionId) const {
    const std::string actionId = modifierActionId ? *modifierActionId : std::string();
    const Shared<SkillActionData> action = gameDataManager->TryGetSkillActionDataById(actionId);
    if (!action) {
        LOG.Error("GetSeasonModifierParam: Unable to find skill action with id {}.", actionId);
        return {};
    }
    const std::string& value = action->TargetConditionValue;
    // A new group needs a case here as soon as two of its modifiers can appear together, since the
    // group text takes its parameters from this method. Groups with a different bonus but the same
    // kind of target share a branch.
    switch (modifierGroup) {
    case ModifierGroupEnum::ElementDamageUp30:
    case ModifierGroupEnum::ElementDamageUp15: {
        const ElementTypeEnum element = ElementTypeEnum::FromString(value);
        if (!element) {
            LOG.Error("GetSeasonModifierParam: Fail to convert {} to ElementTypeEnum", value);
            return {};
        }
        return std::string(element->LocalizationNameKey);
    }
    case ModifierGroupEnum::RoleDamageUp30:
    case ModifierGroupEnum::RoleDamageUp15: {
        const CharacterRoleEnum role = CharacterRoleEnum::FromString(value);
        if (!role) {
            LOG.Error("GetSeasonModifierParam: Fail to convert {} to CharacterRoleEnum", value);
            return {};
        }
        return std::string(role->LocalizationNameKey);
    }
    // The character id is checked before the lookup so that an empty value and an unknown id are
    // logged as different errors.
    case ModifierGroupEnum::CharacterDamageUp30: {
        if (value.empty()) {
            LOG.Error("GetSeasonModifierParam: Character Id is null or empty for {}.", actionId);
            return {};
        }
        const Shared<BaseCharacterAssetData> asset = gameDataManager->TryGetCharacterAssetData(value);
        if (!asset) {
            LOG.Error("GetSeasonModifierParam: Unable to find character asset data for Id {}.", value);
            return {};
        }
        return asset->LocalizedNameKey;
    }
    default:
        LOG.Error("{0}: Function is not supported for modifier group {1}.", "GetSeasonModifierParam",
                  modifierGroup.Value());
        return {};
    }
}

// Pairs stages, squads and recommended elements by room index. The list always has MAX_ROOM_AMOUNT
// entries: with only one stage, the second entry is empty rather than missing, so the room panels
// keep their positions.
std::vector<std::optional<UIBlitzRoomInfoPanelModel>> BlitzUIModelConverter::ConvertDataToUIBlitzRoomInfoPanelModels(
    const std::string& campaignId, DifficultyEnum selectedDifficulty,
    const std::array<Shared<SquadInfo>, 2>& squadInfos,
    const std::array<std::vector<ElementTypeEnum>, 2>& recommendedElements) const {
    const Shared<BlitzDifficultyData> difficulty =
        gameDataManager->TryGetBlitzDifficultyDataByDifficulty(selectedDifficulty.Value());
    if (!difficulty)
        LOG.Error("{0}: unable to get blitz difficulty data for {1}.", "ConvertDataToUIBlitzRoomInfoPanelModels",
                  selectedDifficulty.Value());
    // The enemy level belongs to the difficulty, so both rooms show the same one; without a
    // difficulty record it is 0.
    const int enemyLevel = difficulty ? difficulty->EnemyLevel : 0;
    const Rows<BlitzStageData> stages =
        gameDataManager->GetBlitzStageDataListByCampaignIdAndDifficulty(campaignId, selectedDifficulty);
    if (stages.empty())
        LOG.Error("ConvertDataToUIBlitzRoomInfoPanelModels: unable to get blitz stage data for campaign Id {} "
                  "difficulty {}.",
                  campaignId, selectedDifficulty.Value());
    std::vector<std::optional<UIBlitzRoomInfoPanelModel>> rooms;
    // The squad and element arrays hold two entries each and are indexed without a check, so
    // MAX_ROOM_AMOUNT must not grow beyond their size.
    for (int i = 0; i < MAX_ROOM_AMOUNT; ++i)
        rooms.push_back(ConvertDataToUIBlitzRoomInfoPanelModel(
            i < Count(stages) ? stages[i].Get() : nullptr, enemyLevel, squadInfos[i].Get(), recommendedElements[i]));
    return rooms;
}

// Only the stage is required. A room without a squad still shows its enemies, level and elements,
// but has no character list and only transparent bond colors.
std::optional<UIBlitzRoomInfoPanelModel> BlitzUIModelConverter::ConvertDataToUIBlitzRoomInfoPanelModel(
    const BlitzStageData* stageData, int enemyLevel, const SquadInfo* squadInfo,
    const std::vector<ElementTypeEnum>& recommendedElements) const {
    if (!stageData)
        return std::nullopt;
    UIBlitzRoomInfoPanelModel model;
    // Both entries exist from the start and are fully transparent, so a missing bond stays
    // invisible and the widget can count on two colors.
    model.SquadBondColors.assign(MAX_BOND_IN_SQUAD, Color(0, 0, 0, 0));
    if (squadInfo) {
        // Gives no color when the character has no pairing, the pairing has no bond type, or the
        // type has no icon color. In each case the transparent default stays.
        const auto bondColor = [squadInfo](int characterIndex) -> std::optional<Color> {
            const Shared<CharacterPairingInfo> pairing = squadInfo->TryGetCharacterPairingInfo(characterIndex);
            if (!pairing || !pairing->BondType)
                return std::nullopt;
            return pairing->BondType->TryGetIconColor();
        };
        // The bonds are looked up by character index 0 and 2 but stored at positions 0 and 1,
        // which is why two sets of constants are needed.
        if (const std::optional<Color> color = bondColor(FIRST_PAIR_BOND_INDEX))
            model.SquadBondColors[FIRST_INDEX] = *color;
        if (const std::optional<Color> color = bondColor(SECOND_PAIR_BOND_INDEX))
            model.SquadBondColors[SECOND_INDEX] = *color;
    }
    model.EnemyPortraitInfos = ConvertToUIOperationHelper::GetEnemyPortraitInfos(&stageData->DisplayEnemyIds);
    model.PlayableCharacterIconInfos = squadInfo ? GetCharacterSlotModels(&squadInfo->Characters) : std::nullopt;
    model.EnemyLevel = enemyLevel;
    model.RecommendedElementIcons = GetRecommendedElementSprites(recommendedElements);
    return model;
}

// Distinguishes three results: an empty optional when there is no list or an icon record is
// missing, an empty entry for an unoccupied position, and a filled entry for a character. One
// missing icon record discards the whole list, not just that character.
std::optional<std::vector<std::optional<UICharacterSlotModel>>>
BlitzUIModelConverter::GetCharacterSlotModels(const std::vector<std::string>* characterIds) const {
    if (!characterIds)
        return std::nullopt;
    std::vector<std::optional<UICharacterSlotModel>> slots;
    for (const std::string& id : *characterIds) {
        // An empty id keeps its place as an empty slot, so the characters after it stay at their
        // squad positions.
        if (id.empty()) {
            slots.emplace_back();
            continue;
        }
        const std::optional<CharacterIconAssetData> icon = CharacterHelper::TryGetCharacterIconAssetData(id);
        if (!icon) {
            LOG.Error("GetCharacterSlotModels: Fail to get character icon asset data for character <{}>.", id);
            return std::nullopt;
        }
        UICharacterSlotModel slot;
        slot.CharacterName = Localized(icon->NameLocalizationKey);
        slot.CharacterAtlasIconName = icon->IconAtlasName;
        slot.CharacterIconName = icon->IconSpriteName;
        slot.IconBgSpriteAtlasName = icon->RarityBackgroundAtlasName;
        slot.IconBgSpriteName = icon->RarityBackgroundSpriteName;
        slot.RarityFrameAtlasName = icon->RarityFrameAtlasName;
        slot.RarityFrameIconName = icon->RarityFrameSpriteName;
        slot.QualityVFXColor = Color(0, 0, 0, 0);
        // Another player's squad may hold characters that this player lacks; they show no glow.
        slot.IsShowBGVFX = CharacterHelper::GetPlayerCharacterModel(id) && CharacterHelper::IsCharacterHighQuality(id);
        slot.BGVFXColor = icon->BackgroundVFXColor;
        slots.emplace_back(std::move(slot));
    }
    return slots;
}

// Turns elements into sprites in the given order. Without the atlas the list is empty; a single
// missing sprite drops only its own element, so the result can be shorter than the input.
std::vector<Shared<Sprite>>
BlitzUIModelConverter::GetRecommendedElementSprites(const std::vector<ElementTypeEnum>& recommendedElements) const {
    const std::string atlasName(ELEMENT_ATLAS_NAME);
    const Shared<SpriteAtlas> atlas = UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(atlasName);
    if (!atlas) {
        LOG.Error("GetRecommendedElementSprites: has no element atlas.");
        return {};
    }
    std::vector<Shared<Sprite>> sprites;
    for (ElementTypeEnum element : recommendedElements) {
        const Shared<Sprite> sprite = UISimpleAtlasSpriteHelper::TryGetSpriteFromAtlas(atlas, element->IconName);
        if (!sprite) {
            LOG.Error("GetRecommendedElementSprites: unable to get sprite icon for {} from {}.", element->IconName,
                      atlasName);
            continue;
        }
        // Elements that resolve to the same sprite are shown once, at the position of the first.
        // The list is short, so a linear search is enough.
        if (std::ranges::find(sprites, sprite) == sprites.end())
            sprites.push_back(sprite);
    }
    return sprites;
}

// Either pointer may be null and then counts as an empty list. With 8 options and 5 selected the
// fraction is 0.625: the bar gets 0.625, while the text rounds 62.5 to the even neighbour and
// shows "62%".
UIBlitzIntensityLevelPanelModel
BlitzUIModelConverter::ConvertDataToUIBlitzIntensityLevelPanelModel(const std::vector<std::string>* campaignIds,
                                                                    const std::vector<std::string>* selectedIds) const {
    UIBlitzIntensityLevelPanelModel model;
    const int selected = selectedIds ? Count(*selectedIds) : 0;
    const int total = campaignIds ? Count(*campaignIds) : 0;
    // Without options nothing can be chosen: the bar stays dark and the share is 0 rather than 0 / 0.
    const float fraction = total > 0 ? float(selected) / float(total) : 0.0f;
    const int percent = static_cast<int>(RoundHalfToEven(fraction * PERCENT_MULTIPLIER));
    model.IntensityBarEffectPercent = fraction;
    model.FormattedIntensityPercentText = FormatList(INTENSITY_PERCENT_FORMAT, {std::to_string(percent)});
    model.SelectAllToggleButtonModel.LocalizedOptionText =
        Localized(LocalizationKeys::MainMenu::Operation::Blitz::SELECT_ALL_TOGGLE);
    // The toggle compares only the two counts, so the selected ids are expected to be distinct ids
    // of this campaign. With no options it stays off, although 0 equals 0.
    model.SelectAllToggleButtonModel.IsSelected = total > 0 && total == selected;
    if (campaignIds)
        for (const std::string& id : *campaignIds) {
            const bool isSelected = selectedIds && std::ranges::find(*selectedIds, id) != selectedIds->end();
            // An option without data is still added as an empty entry, so each position in the
            // list matches the position of its id in the campaign.
            model.IntensityLevelOptionModels.push_back(ConvertDataToUIBlitzIntensityLevelOptionModel(id, isSelected));
        }
    return model;
}

std::optional<UIBlitzIntensityLevelOptionModel>
BlitzUIModelConverter::ConvertDataToUIBlitzIntensityLevelOptionModel(const std::string& modifierId,
                                                                     bool isSelected) const {
    const Shared<GameplayModifierData> modifier = gameDataManager->TryGetGameplayModifierData(modifierId);
    if (!modifier) {
        LOG.Error("ConvertDataToUIBlitzIntensityLevelOptionModel: unable to get blitz ui intensity option model"
                  "due to game data does not contain modifier data for {}.",
                  modifierId);
        return std::nullopt;
    }
    // The name and the description are resolved here and joined into one line, so the option holds
    // finished text and no key.
    return UIBlitzIntensityLevelOptionModel{
        modifier->IconAtlasName, modifier->IconAssetName,
        FormatList(INTENSITY_OPTION_TEXT_FORMAT,
                   {Localized(modifier->LocalizationName), Localized(modifier->LocalizationDescription)}),
        isSelected};
}

} // namespace pellinor
