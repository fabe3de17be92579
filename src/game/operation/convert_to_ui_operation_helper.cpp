/*
 * Builds the models that the operation screens show from game data records and the player's
 * progression. The enemy cards take the longest path: a stage gives its substages, these give wave
 * ids, each wave gives one CharacterCardModelParam per enemy, and the params are freed of
 * duplicates, sorted by character type and turned into cards. Act nodes and reward slots take a
 * shorter path that flags or counts the objectives passed in the player's act record. The helpers
 * keep no state between calls and look up the GameDataManager when they need it. On the card path
 * a record that is not found is logged and skipped, so the other cards are still built.
 */
#include "game/operation/convert_to_ui_operation_helper.h"

#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr std::string_view GROUP_CONVERTER = "ConvertToUIOperationCharacterInfoCardGroupModel";

// Fetched anew on each call and may be null. Callers either return early on null or let it lead to
// a null record, which then takes the same path as a record that was not found.
Ref<GameDataManager> GameData() {
    return SharedContext::Get<GameDataManager>();
}

std::string AtlasOf(UISpriteAtlasEnum atlas) {
    return std::string(atlas->AtlasName);
}

} // namespace

CharacterCardModelParam::CharacterCardModelParam(std::string characterId,
                                                 const std::vector<ElementTypeEnum>* weaknessElements,
                                                 const std::vector<ElementTypeEnum>* resistanceElements)
    : characterId(std::move(characterId)), weaknessElements(FormatElementTypes(weaknessElements)),
      resistanceElements(FormatElementTypes(resistanceElements)) {
    // The parameter of the same name has been moved from by now, so the check must go through
    // this-> to read the member. An empty id is only logged; the object is still constructed and
    // can be passed on.
    if (this->characterId.empty())
        LogError("CharacterCardModelParam: CharacterId can't be null or empty.");
}

// Brings an element list into the one form that Equals relies on, since it compares the vectors
// position by position. A null list gives an empty one, so an enemy without element data equals
// one whose list holds nothing but NONE. Repeated elements are kept.
std::vector<ElementTypeEnum> CharacterCardModelParam::FormatElementTypes(const std::vector<ElementTypeEnum>* elements) {
    if (!elements)
        return {};
    std::vector<ElementTypeEnum> formatted;
    // Null elements have to go before the sort, because its projection dereferences each element
    // to read SortOrder.
    for (const ElementTypeEnum element : *elements)
        if (element && element != ElementTypeEnum::NONE)
            formatted.push_back(element);
    // Two lists with the same elements in a different order end up equal: sort orders 3, 1, 2 and
    // 2, 3, 1 both become 1, 2, 3.
    std::ranges::stable_sort(formatted, {}, [](ElementTypeEnum element) { return element->SortOrder; });
    return formatted;
}

// A null other is never equal. The element vectors can be compared directly because the
// constructor has already filtered and sorted them.
bool CharacterCardModelParam::Equals(const CharacterCardModelParam* other) const {
    return other && other->characterId == characterId && other->weaknessElements == weaknessElements &&
           other->resistanceElements == resistanceElements;
}

void CharacterCardModelParam::LogError(std::string_view message) {
    Logger("pellinor::CharacterCardModelParam| ").Error("{}", message);
}

std::vector<UIGenericActNodeModel> ConvertToUIOperationHelper::ConvertToGenericActNodeModelList(
    GameProgressionEnum gameMode, const std::vector<Shared<GameplayModeActData>>& actDataList,
    const GameplayModeActData& currentActData, const PlayerGameProgression& playerProgression, bool isForceUnlock) {
    std::vector<UIGenericActNodeModel> models;
    // Stays empty when the list is empty or its last entry is null. In the latter case no act with
    // an id matches it, so each node built gets its dot.
    const std::string lastActId = actDataList.empty() || !actDataList.back() ? std::string() : actDataList.back()->ID;
    for (const Shared<GameplayModeActData>& act : actDataList) {
        if (!act)
            continue;
        // An act without a progression record is treated as one with no completed objectives; the
        // objective infos are still asked for with an empty list.
        const Shared<ActProgressionModel> record = playerProgression.TryGetActProgression(gameMode, act->ID);
        const std::vector<std::string> completed = record ? record->CompletedObjectives : std::vector<std::string>();
        // There are always three flags, whatever the act defines. With two objective infos of
        // which the first has passed, the result is true, false, false; a fourth info would be
        // ignored.
        std::vector<bool> flags(3, false);
        if (const auto infos = act->TryGetGameplayObjectiveInfos(completed))
            for (int index = 0; index < 3 && index < Count(*infos); ++index)
                flags[index] = (*infos)[index] && (*infos)[index]->HasPassed;
        UIGenericActNodeModel model;
        model.ActID = act->ID;
        model.LocalizationName = act->LocalizationName;
        model.IsObjectivesCompleted = flags;
        // A forced unlock overrides both reasons for a lock. Otherwise either one is enough: a
        // previous act that has not been played, or a condition group that is not passed. An act
        // with no previous act can be locked only by its conditions.
        model.IsLocked =
            !isForceUnlock &&
            ((!act->PreviousActID.empty() && !playerProgression.HasPlayed(gameMode, act->PreviousActID, 0)) ||
             IsActWaitingForConditions(*act));
        model.IsHighlight = act->ID == currentActData.ID;
        model.ShowClearCount = false;
        // The dot appears on each node but the last: for acts A, B and C it is shown on A and B.
        model.ShowDotObject = act->ID != lastActId;
        models.push_back(std::move(model));
    }
    return models;
}

// The group is looked up by the act's own id. An act without a group, or a call without a data
// manager, counts as not waiting, so the act is not locked for that reason.
bool ConvertToUIOperationHelper::IsActWaitingForConditions(const GameplayModeActData& act) {
    const Ref<GameDataManager> gameData = GameData();
    const Shared<GameConditionGroupData> group = gameData ? gameData->TryGetGameConditionGroupByID(act.ID) : nullptr;
    return group && !GameConditionHelper::IsPassGameCondition(group);
}

UIGenericActRewardSlotModel ConvertToUIOperationHelper::ConvertToActRewardSlotModel(
    const RewardItemData& data, const Shared<AssetDataModel>& assetData, bool isShowFirstTime, bool isShowThreeStars) {
    UIGenericActRewardSlotModel model;
    model.RewardItemInfo = ConvertToUIRewardItemInfoModel(data);
    // Without usable asset data the slot is still returned with its amount and flags, but its icon
    // names and tier background keep their defaults.
    if (assetData && !assetData->IsEmpty()) {
        model.AtlasIconName = assetData->SpriteHolderName;
        model.SpriteIconName = assetData->SpriteIconName;
        // The tier can be null, and then only the background sprite is left unset; the item icon
        // does not depend on it.
        if (assetData->Tier)
            model.BgSpriteIconName = std::string(assetData->Tier->RewardBgSpriteName);
    }
    model.BgAtlasIconName = AtlasOf(UISpriteAtlasEnum::UIGenericAtlas);
    model.IsShowAmount = true;
    model.Amount = ItemLocalizationHelper::GetItemAmount(data.Amount, data.MinAmount);
    model.IsShowFirstTime = isShowFirstTime;
    model.IsShowThreeStars = isShowThreeStars;
    return model;
}

// Gives one model per element in the order received, so the cards show the sorted order set by
// CharacterCardModelParam. A null list gives no models, while a null element keeps its place with
// an empty icon name.
std::vector<UIRecommendElementsWithIconModel>
ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(const std::vector<ElementTypeEnum>* elements) {
    std::vector<UIRecommendElementsWithIconModel> models;
    if (!elements)
        return models;
    for (const ElementTypeEnum element : *elements)
        models.push_back({AtlasOf(UISpriteAtlasEnum::ElementAtlas), element ? std::string(element->IconName) : ""});
    return models;
}

UIRewardItemInfoModel ConvertToUIOperationHelper::ConvertToUIRewardItemInfoModel(const RewardItemData& data) {
    // The values are matched to the model's members by position, so a change in the order of those
    // members must be repeated here.
    return {data.ItemID, data.Amount, data.MinAmount, data.Rate};
}

std::optional<UIOperationCharacterInfoCardPanelModel>
ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardPanelModel(GameModeEnum gameModeEnum,
                                                                            const std::vector<std::string>* stageIds) {
    if (!gameModeEnum || !stageIds) {
        LogError("ConvertToUIOperationCharacterInfoCardPanelModel: Inputs can't be null.");
        return std::nullopt;
    }
    UIOperationCharacterInfoCardPanelModel panel;
    // A stage that cannot be found still adds a group, though an empty one, so the panel holds one
    // group per stage id in the same order.
    for (const std::string& stageId : *stageIds)
        panel.CharacterCardGroupModels.push_back(
            ConvertToUIOperationCharacterInfoCardGroupModel(gameModeEnum, stageId, false));
    return panel;
}

UIOperationCharacterInfoCardGroupModel ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(
    GameModeEnum gameModeEnum, const std::string& stageId, bool ignoreGroupName) {
    UIOperationCharacterInfoCardGroupModel group;
    const Ref<GameDataManager> gameData = GameData();
    // The text is used only in the log messages below. A null mode becomes an empty string, as
    // ToString is not called on it.
    const std::string mode(gameModeEnum ? gameModeEnum.ToString() : std::string_view());
    const Shared<StageData> stage = gameData ? gameData->TryGetStageData(gameModeEnum, stageId) : nullptr;
    // A null data manager ends here too, since it leaves stage null. The lookups further down can
    // therefore use gameData without another check.
    if (!stage) {
        LogError(fmt::format("{0}: Fail to find stage data with [mode = {1}] and [id = {2}]", GROUP_CONVERTER, mode,
                             stageId));
        return group;
    }
    std::vector<std::string> waveIds;
    // One bad substage id costs only its own waves. A wave that two substages share is collected
    // twice; its repeated enemies are dropped later, when the cards are built.
    for (const std::string& substageId : stage->GetAllSubstages()) {
        const Shared<SubstageData> substage = gameData->TryGetSubstageData(gameModeEnum, substageId);
        if (!substage) {
            LogError(fmt::format("{0}: Fail to find substage data with [mode = {1}] and [id = {2}]", GROUP_CONVERTER,
                                 mode, substageId));
            continue;
        }
        waveIds.insert(waveIds.end(), substage->EnemyWaveIDs.begin(), substage->EnemyWaveIDs.end());
    }
    std::vector<CharacterCardModelParam> params;
    for (const std::string& waveId : waveIds) {
        const Shared<EnemyWaveData> wave = gameData->TryGetEnemyWaveData(gameModeEnum, waveId);
        if (!wave) {
            LogError(fmt::format("{0}: Fail to find enemy wave data with [mode = {1}] and [id = {2}]", GROUP_CONVERTER,
                                 mode, waveId));
            continue;
        }
        // The returned vector is a temporary that lives until the loop ends, so its params can be
        // moved out instead of copied.
        for (CharacterCardModelParam& param : ConvertToCharacterCardModelParams(wave.Get()))
            params.push_back(std::move(param));
    }
    // With ignoreGroupName set, the name is left at its default and the stage's name is not
    // localized.
    if (!ignoreGroupName)
        group.LocalizedGroupName = LocalizationHelper::GetLocalizedString(stage->Name);
    group.CharacterCardModels = ConvertToUIOperationCharacterInfoCardModels(&params);
    return group;
}

std::vector<CharacterCardModelParam>
ConvertToUIOperationHelper::ConvertToCharacterCardModelParams(const EnemyWaveData* waveData) {
    std::vector<CharacterCardModelParam> params;
    if (!waveData)
        return params;
    // The three arrays of a wave run in parallel: entry 2 of Weaknesses and of Resistances belongs
    // to enemy 2. EnemyIDs sets the count, so the other two may be shorter and surplus entries in
    // them are not read.
    for (int index = 0; index < Count(waveData->EnemyIDs); ++index) {
        const std::optional<std::vector<ElementTypeEnum>> weak = GetElementTypes(index, &waveData->Weaknesses);
        const std::optional<std::vector<ElementTypeEnum>> resist = GetElementTypes(index, &waveData->Resistances);
        // The pointers refer to the two locals above, which is enough because the constructor
        // makes its own filtered copies. An enemy without a pairing gets empty element lists but
        // is kept.
        params.emplace_back(waveData->EnemyIDs[index], weak ? &*weak : nullptr, resist ? &*resist : nullptr);
    }
    return params;
}

std::optional<std::vector<ElementTypeEnum>>
ConvertToUIOperationHelper::GetElementTypes(int index, const std::vector<std::string>* elementPairingInfoArray) {
    // An index past the end is an ordinary case, as a wave may list fewer pairings than enemies,
    // and is not logged. An entry that is there but names no known pairing is logged below.
    if (!elementPairingInfoArray || index < 0 || index >= Count(*elementPairingInfoArray))
        return std::nullopt;
    const std::string& id = (*elementPairingInfoArray)[index];
    const Ref<GameDataManager> gameData = GameData();
    const Shared<ElementPairingInfo> pairing = gameData ? gameData->TryGetElementPairingInfo(id) : nullptr;
    if (!pairing) {
        LogError(fmt::format("GetElementTypes: Fail to find element pairing info with id [{}]", id));
        return std::nullopt;
    }
    return pairing->Elements;
}

// Compares id, weaknesses and resistances together, so the same enemy with different elements in
// another wave counts as a different entry.
bool ConvertToUIOperationHelper::IsContain(const std::vector<CharacterCardModelParam>& characterCardParams,
                                           const CharacterCardModelParam& characterCardParam) {
    return std::ranges::any_of(characterCardParams,
                               [&](const CharacterCardModelParam& param) { return param.Equals(&characterCardParam); });
}

std::vector<UIOperationCharacterInfoCardModel> ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardModels(
    const std::vector<CharacterCardModelParam>* characterCardParams) {
    std::vector<UIOperationCharacterInfoCardModel> cards;
    if (!characterCardParams)
        return cards;
    const Ref<GameDataManager> gameData = GameData();
    // Keeps the first of each group of equal params, in the order they came. The comparison uses
    // the ids as the wave gives them, before they are resolved to a playable character.
    std::vector<CharacterCardModelParam> unique;
    for (const CharacterCardModelParam& param : *characterCardParams)
        if (!IsContain(unique, param))
            unique.push_back(param);
    // A wave may field a playable character with a fixed progression under its own id, as the battle spawns it:
    // its card is that playable character's.
    const auto cardCharacterId = [&gameData](const std::string& id) {
        const Shared<CustomPlayableCharacterData> custom =
            gameData ? gameData->TryGetCustomPlayableCharacterData(id) : nullptr;
        return custom ? custom->CharacterID : id;
    };
    // Pairs a param with its resolved character id and type, so that sorting needs no further
    // lookups. It points into unique, which must not be changed while these entries are in use.
    struct Typed {
        const CharacterCardModelParam* param;
        std::string characterId;
        CharacterTypeEnum type;
    };
    std::vector<Typed> typed;
    for (const CharacterCardModelParam& param : unique) {
        const std::string characterId = cardCharacterId(param.CharacterId());
        const Shared<BaseCharacterData> character = gameData ? gameData->TryGetCharacterData(characterId) : nullptr;
        // A null data manager gives a null character for each param, so typed stays empty and the
        // card loop below never reaches its direct uses of gameData.
        if (!character) {
            LogError(fmt::format(
                "ConvertToUIOperationCharacterInfoCardModels: Fail to find character data with [characterId = {}]",
                param.CharacterId()));
            continue;
        }
        typed.push_back({&param, characterId, character->CharacterType});
    }
    // Being stable, the sort keeps enemies of the same type in the order the waves field them. A
    // null type sorts as 0.
    std::ranges::stable_sort(typed, {}, [](const Typed& entry) { return entry.type ? entry.type->SortOrder : 0; });
    for (const auto& [param, characterId, type] : typed) {
        std::string atlas, sprite, nameKey;
        // The enemy asset is tried first and wins if both kinds exist for the id. Only when
        // neither is found is the card left out.
        if (const Shared<EnemyCharacterAssetData> asset = gameData->TryGetEnemyCharacterAssetData(characterId)) {
            atlas = asset->CharacterCardImageAtlasName;
            sprite = asset->CharacterCardImageSpriteName;
            nameKey = asset->LocalizedNameKey;
        } else if (const Shared<PlayableCharacterAssetData> playable =
                       gameData->TryGetPlayableCharacterAssetData(characterId)) {
            // A playable character has no card picture of its own: its portrait stands in for it.
            atlas = playable->CharacterIconAtlas;
            sprite = playable->CharacterIconName;
            nameKey = playable->LocalizedNameKey;
        } else {
            LogError(fmt::format("ConvertToUIOperationCharacterInfoCardModels: Fail to find enemy character asset data "
                                 "with [characterId = {}]",
                                 param->CharacterId()));
            continue;
        }
        UIOperationCharacterInfoCardModel card;
        card.CharacterId = characterId;
        card.CharacterImageAtlasName = atlas;
        card.CharacterImageSpriteName = sprite;
        card.CharacterRarityFrameAtlasName = std::string(CharacterTypeColumns::CharacterCardAtlasName);
        // A playable character fought as an enemy stands in the frame of a plain enemy, as its type has none.
        const CharacterTypeEnum frame =
            type && type->CharacterCardRarityFrameSpriteName.empty() && type == CharacterTypeEnum::PlayableCharacter
                ? CharacterTypeEnum(CharacterTypeEnum::Enemy)
                : type;
        card.CharacterRarityFrameSpriteName = frame ? std::string(frame->CharacterCardRarityFrameSpriteName) : "";
        card.LocalizedCharacterName = LocalizationHelper::GetLocalizedString(nameKey);
        card.WeaknessElementIconModels = ConvertToRecommendElementsWithIconModel(&param->WeaknessElements());
        card.ResistanceElementIconModels = ConvertToRecommendElementsWithIconModel(&param->ResistanceElements());
        // The tag is built from the real type, not from the substituted frame, so a playable
        // character is never tagged as a plain enemy.
        card.CharacterTagModel = ConvertToUICharacterInfoCardTagModel(type);
        cards.push_back(std::move(card));
    }
    return cards;
}

std::optional<UICharacterInfoCardTagModel>
ConvertToUIOperationHelper::ConvertToUICharacterInfoCardTagModel(CharacterTypeEnum type) {
    // The tag needs both its sprite and its name key; if either is empty there is no tag at all,
    // rather than one half filled.
    if (!type || type->CharacterCardTagSpriteName.empty() || type->NameLocalizationKey.empty())
        return std::nullopt;
    return UICharacterInfoCardTagModel{std::string(CharacterTypeColumns::CharacterCardAtlasName),
                                       std::string(type->CharacterCardTagSpriteName),
                                       LocalizationHelper::GetLocalizedString(type->NameLocalizationKey)};
}

std::optional<std::vector<std::pair<std::string, std::string>>>
ConvertToUIOperationHelper::GetEnemyPortraitInfos(const std::vector<std::string>* enemyIds) {
    // A null list and an empty one are treated alike, so a returned list always has at least one
    // entry.
    if (!enemyIds || enemyIds->empty()) {
        LogError("GetEnemyPortraitInfos: There's no data for display enemies.");
        return std::nullopt;
    }
    const Ref<GameDataManager> gameData = GameData();
    std::vector<std::pair<std::string, std::string>> portraits;
    for (const std::string& id : *enemyIds) {
        if (id.empty()) {
            LogError("GetEnemyPortraitInfos: There's enemy's atlas and asset name can't be empty.");
            // An empty pair holds the place of an enemy that has no portrait, so that entry i of
            // the result still belongs to enemyIds[i].
            portraits.emplace_back();
            continue;
        }
        const Shared<EnemyCharacterAssetData> asset = gameData ? gameData->TryGetEnemyCharacterAssetData(id) : nullptr;
        if (!asset) {
            LogError(fmt::format("GetEnemyPortraitInfos: unable to find character asset data for {}.", id));
            portraits.emplace_back();
            continue;
        }
        portraits.emplace_back(asset->CharacterCardImageAtlasName, asset->CharacterCardImageSpriteName);
    }
    return portraits;
}

std::vector<UIGenericActRewardSlotModel>
ConvertToUIOperationHelper::CreateRewardModelList(ResourceModeActData& currentActData, GameProgressionEnum progression,
                                                  const PlayerGameProgression& playerProgression) {
    const Ref<GameDataManager> gameData = GameData();
    std::vector<UIGenericActRewardSlotModel> slots;
    // Checked up front because addSlots below uses gameData without testing it.
    if (!gameData)
        return slots;
    const Shared<ActProgressionModel> record = playerProgression.TryGetActProgression(progression, currentActData.ID);
    const std::vector<std::string> completed = record ? record->CompletedObjectives : std::vector<std::string>();
    int passed = 0;
    // Counts all objectives passed, with no limit of three. If the act gives no infos, the count
    // stays 0 and the first-clear rewards are still offered.
    if (const auto infos = currentActData.TryGetGameplayObjectiveInfos(completed))
        passed =
            static_cast<int>(std::ranges::count_if(*infos, [](const auto& info) { return info && info->HasPassed; }));
    // Appends one slot per item of a reward group. An empty or unknown group id adds nothing and
    // is not logged, so an act may leave out any of its groups.
    const auto addSlots = [&](const std::string& rewardId, bool isFirstTime, bool isThreeStars) {
        const Shared<RewardGameDataModel> reward =
            rewardId.empty() ? nullptr : gameData->TryGetRewardDataByRewardID(rewardId);
        if (!reward)
            return;
        for (const Shared<RewardItemData>& item : reward->Items)
            if (item)
                slots.push_back(ConvertToActRewardSlotModel(*item, gameData->TryGetItemAssetData(item->ItemID),
                                                            isFirstTime, isThreeStars));
    };
    // One-time rewards are shown only while they can still be earned. If MaxStar is 3, 0 passed
    // objectives show all three groups, 2 drop the first-clear group, and 3 leave just the main
    // rewards.
    if (passed < FIRST_CLEAR_OBJECTIVE_COUNT)
        addSlots(currentActData.FirstClearRewardGroupID, true, false);
    if (passed < currentActData.MaxStar())
        addSlots(currentActData.FirstCompletedAllObjectivesRewardGroupID, false, true);
    addSlots(currentActData.MainRewardsGroupID, false, false);
    return slots;
}

void ConvertToUIOperationHelper::LogError(std::string_view message) {
    // What the converter misses in the game data is for the builds that test it, not for players.
    Logger().On(LogChannel::StagingAndDevelopment).Error("{}", message);
}

} // namespace pellinor
