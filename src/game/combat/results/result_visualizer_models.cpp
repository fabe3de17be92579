// The records that the result screens are filled from.

#include "engine/core/format.h"
#include "game/backend/models/blitz_models.h"
#include "game/combat/results/result_visualizer.h"

#include "game/combat/presentation/visualizers/gameplay_objective_model_converter.h"
#include "game/data/character_helper.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/blitz/blitz_modifier_ui_model_converter.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>
#include <cmath>

namespace pellinor {

namespace {

/// The span of a level; never negative, so that a bar never runs backwards.
float LevelSpan(int nextLevelRequired, int levelRequired) {
    // The clamp matters past the last level: with a base of 5000 and a next requirement of 0 the
    // difference is -5000, and the caller gets 0, which it tests as having no span.
    return static_cast<float>(std::max(0, nextLevelRequired - levelRequired));
}

// Whole values lose their fraction, so 40.0 becomes "40", while 12.5 keeps its decimals through
// the general format.
std::string RecommendText(float value) {
    if (std::floor(value) == value)
        return std::to_string(static_cast<long long>(value));
    return Format("{0}", value);
}

// Text and gauge come from the same optional, so a card without a recommendation has no text and a
// full gauge. A value of 30 against 80 gives 0.375 and is critical; 40 against 80 gives exactly
// 0.5 and is not, because the comparison is strict.
UIDefeatUpgradeCardModel MakeUpgradeCard(float value, std::optional<float> recommended) {
    const float gauge = ResultVisualizer::NormalizedComparisonRecommendValue(value, recommended);
    return {.RecommendLevelText = recommended ? RecommendText(*recommended) : std::string(),
            .GaugeLevel = gauge,
            .IsCritical = gauge < ResultVisualizer::UPGRADE_CARD_GAUGE_CRITICAL_THRESHOLD};
}

// Rank 0 stands for unranked and becomes "-"; other ranks are printed as plain numbers.
std::string RankText(int rank) {
    return rank == ResultVisualizer::UNRANKED_NUMBER ? std::string(ResultVisualizer::EMPTY_RANK) : std::to_string(rank);
}

} // namespace

// Returns void so that the void builders can log and leave in one statement, `return
// LogError(...)`.
void ResultVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(Format("{0}|{1}", "ResultVisualizer", message));
}

void ResultVisualizer::SetObjectiveModels(GameModeEnum currentGameMode, const GameplayStageInfo& selectedStageInfo,
                                          const GameplayReportModel& report) {
    // The converter lives for this one call, and its answer overwrites the earlier record, so a
    // mode without objectives also clears what a previous stage left.
    objectiveInfoModel =
        GameplayObjectiveModelConverter().CreateUIObjectiveInfoModel(currentGameMode, selectedStageInfo, report, true);
}

// At the level cap the next-level requirement is 0: the span is then 0 and the bar is shown full, never negative.
void ResultVisualizer::SetPlayerSummaryModel(int pregameXP, CurrencyId requiredCurrency, int requiredCurrencyAmount) {
    // Each early return in this method leaves the previous player summary as it was, because the
    // member is assigned only at the very end.
    if (!gameDataManager || !userDataManager)
        return LogError("SetPlayerSummaryModel: game or player data is missing.");
    // The current total is read from the user data, so the battle's XP must already be credited
    // there when this is called; before that, current equals pregame and the gain comes out as 0.
    const int currentXP = userDataManager->GetUserXP();
    const GameDataManager::PlayerLevelProgress pregame = gameDataManager->GetPlayerLevel(pregameXP);
    const GameDataManager::PlayerLevelProgress current = gameDataManager->GetPlayerLevel(currentXP);
    const auto& table = gameDataManager->GetPlayerXPData();
    const Shared<PlayerXPData> pregameRow = table.GetOr(pregame.Level);
    const Shared<PlayerXPData> currentRow = table.GetOr(current.Level);
    // Both rows are checked before anything is built because their base XP is dereferenced below.
    // The level is carried along with its row so that the log can name the one that is missing.
    for (const auto& [row, level] : {std::pair{pregameRow, pregame.Level}, std::pair{currentRow, current.Level}})
        if (!row)
            return LogError(
                Format("{0}: Player XP data for level:{1} does not exist.", "SetPlayerSummaryModel", level));

    UIPlayerSummaryModel model;
    model.PreGameLevel = pregame.Level;
    model.CurrentLevel = current.Level;
    const int pregameBase = pregameRow->CumulativeXPRequired;
    const int currentBase = currentRow->CumulativeXPRequired;
    // The player's next-level requirement is a cumulative total, so the level's own base has to be
    // subtracted. With a base of 1000, a next level at 1500 and 1250 XP before the battle, the
    // span is 500 and the XP within the level is 250.
    model.PreGameLevelMaxXP = LevelSpan(pregame.NextLevelXPRequired, pregameBase);
    model.CurrentLevelMaxXP = LevelSpan(current.NextLevelXPRequired, currentBase);
    // Without a span the XP within the level is set to 0 too, so surplus XP past the last level is
    // never paired with a maximum of 0.
    model.PreGameLevelXP = model.PreGameLevelMaxXP > 0 ? static_cast<float>(pregameXP - pregameBase) : 0;
    model.CurrentLevelXP = model.CurrentLevelMaxXP > 0 ? static_cast<float>(currentXP - currentBase) : 0;
    // Taken from the totals, not from the per-level values, so the gain stays right when the
    // battle crosses one or more levels.
    model.GainedXP = currentXP - pregameXP;
    model.IsLevelUp = current.Level > pregame.Level;
    model.IsMaxLevel = current.IsReachMaxLevel;
    model.IsRequireEntryCurrency = requiredCurrency != CurrencyId::None;
    model.RequiredCurrencyParams = {std::to_string(requiredCurrency->SpriteIconIndex),
                                    ToText(requiredCurrencyAmount, "N0")};
    playerSummaryModel = std::move(model);
}

// Call SetResultCharacterSlotDatas first: the character half takes its icons from there and drops,
// with a log, each character it can't find. The bond half doesn't need those records.
void ResultVisualizer::SetSquadSummaryModel(const Map<std::pair<std::string, std::string>, BondXPInfo>& pregameBondXPs,
                                            const std::vector<CharacterXPInfo>& pregameCharacterXPs,
                                            const Map<std::string, bool>& characterStatus) {
    UISquadSummaryModel model;
    model.CharacterSummaryModels = CreateCharacterSummaryModels(pregameCharacterXPs, characterStatus);
    model.BondSummaryModels = CreateBondSummaryModels(pregameBondXPs);
    squadSummaryModel = std::move(model);
}

// Looks in the visualizer's own lookup before asking the user data. Only hits are stored, so a
// character that was not found is searched for again on the next call. Returns null when there is
// no user data or the character is not unlocked.
Shared<PlayerCharacterModel> ResultVisualizer::TryGetCharacterModel(const std::string& characterId) {
    if (const Shared<PlayerCharacterModel> cached = characterModelLookup.GetOr(characterId))
        return cached;
    if (!userDataManager)
        return nullptr;
    Shared<PlayerCharacterModel> model =
        userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    if (model)
        characterModelLookup[characterId] = model;
    return model;
}

Map<int, UICharacterSummaryModel>
ResultVisualizer::CreateCharacterSummaryModels(const std::vector<CharacterXPInfo>& pregameXPs,
                                               const Map<std::string, bool>& characterStatus) {
    // Keyed by the index that came with the XP info, so a skipped character leaves a gap and
    // doesn't shift the others. If two infos share an index, the later one replaces the earlier.
    Map<int, UICharacterSummaryModel> summaries;
    if (!gameDataManager)
        return summaries;
    // Each lookup that can fail is done before the entry is written. A failure therefore costs one
    // character its entry and a log line, and the rest of the squad is still built.
    for (const CharacterXPInfo& info : pregameXPs) {
        const std::string& id = info.CharacterID;
        const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(id);
        if (!data) {
            LogError("CreateCharacterSummaryModels: Game data doesn't contain character data for ID: " + id + ".");
            continue;
        }
        const Shared<PlayerCharacterModel> record = TryGetCharacterModel(id);
        if (!record) {
            LogError("CreateCharacterSummaryModels: Can't find characterModel for ID : " + id + ".");
            continue;
        }
        // The highest reachable level depends on the character's limit break, so it is looked up
        // for each character and can lie below the end of the level table.
        const Shared<LimitBreakMaxLevelData> cap =
            gameDataManager->GetPlayerCharacterLimitBreakData().GetOr(record->LimitBreak);
        if (!cap) {
            LogError(Format("{0}: Game data doesn't contain limit break info {1}.", "CreateCharacterSummaryModels",
                            record->LimitBreak));
            continue;
        }
        const auto slot = resultCharacterSlotDatas.find(id);
        if (slot == resultCharacterSlotDatas.end()) {
            LogError("CreateCharacterSummaryModels: Can't find asset data for ID : " + id + ".");
            continue;
        }
        // The flag stored here is true for a character who died. An absent entry drops the
        // character; it is not read as alive.
        const auto died = characterStatus.find(id);
        if (died == characterStatus.end()) {
            LogError("CreateCharacterSummaryModels: Can't find character status for ID : " + id + ".");
            continue;
        }
        // The level before the battle comes from the XP snapshot passed in, the current one from
        // the live record. The record must already hold the battle's XP for a gain or a level-up
        // to appear.
        const GameDataManager::LevelProgress pregame = gameDataManager->GetCharacterLevel(info.CumulativeXP);
        const GameDataManager::LevelProgress current = gameDataManager->GetCharacterLevel(record->XP);
        // Being at the limit-break cap sets both the full bar and IsMaxLevel, whereas merely
        // running out of level table fills the bar alone. In other cases the requirement is the
        // size of the level itself, unlike the player's cumulative one: 150 of 600 gives 0.25.
        const bool isAtCap = current.Level == cap->MaxLevel;
        // Past the end of the level table the span is 0: the bar is shown full rather than divided by it.
        const float ratio =
            isAtCap || current.NextLevelXPRequired <= 0
                ? XP_BAR_MAX_RATIO
                : static_cast<float>(current.CurrentLevelXP) / static_cast<float>(current.NextLevelXPRequired);
        const CharacterRarityEnum rarity = data->CharacterRarity;
        const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(rarity, record->Quality);
        const ResultCharacterSlotData& icons = slot->second;
        // Rarity may be unset: the star icon name is then empty and the background effect white.
        // White is also the fallback when the rarity has no colour for high star quality.
        summaries[info.Index] = UICharacterSummaryModel{
            .CharacterID = id,
            .IconName = icons.CharacterIconSpriteName,
            .AtlasName = icons.CharacterIconAtlasName,
            .BGIconName = icons.RarityBGIconSpriteName,
            .BGAtlasName = icons.RarityBGIconAtlasName,
            .FrameIconName = icons.RarityFrameIconSpriteName,
            .FrameAtlasName = icons.RarityFrameIconAtlasName,
            .QualityVFXColor = vfxColor,
            .CurrentXPRaio = std::clamp(ratio, 0.0f, XP_BAR_MAX_RATIO),
            .Quality = record->Quality,
            .QualityVFXToShowAmount = vfxAmount,
            .RarityIconSpriteName = rarity ? std::string(rarity->StarIconName) : std::string(),
            .CurrentLevel = current.Level,
            .GainedXP = record->XP - info.CumulativeXP,
            .IsLevelUp = pregame.Level != current.Level,
            .IsMaxLevel = isAtCap,
            .IsDead = died->second,
            .IsShowBGVFX = CharacterHelper::IsHighQuality(record->Quality),
            .BGVFXColor = rarity ? rarity->TryGetHighStarQualityVFXColor().value_or(Color(1, 1, 1)) : Color(1, 1, 1),
        };
    }
    return summaries;
}

Map<int, UIBondSummaryModel>
ResultVisualizer::CreateBondSummaryModels(const Map<std::pair<std::string, std::string>, BondXPInfo>& pregameBondXPs) {
    Map<int, UIBondSummaryModel> summaries;
    if (!gameDataManager)
        return summaries;
    // The key is ordered: the first character is the one whose record holds the bond XP, the
    // second the partner. A pair with no bond between them is passed over without a log, while a
    // missing character record is logged.
    for (const auto& [pair, info] : pregameBondXPs) {
        const auto& [characterId, partnerId] = pair;
        const BondTypeEnum bondType = gameDataManager->TryGetCharacterBond(characterId, partnerId);
        if (!bondType)
            continue;
        const Shared<PlayerCharacterModel> record = TryGetCharacterModel(characterId);
        if (!record) {
            LogError("CreateBondSummaryModels: Can't find characterModel for ID : " + characterId + ".");
            continue;
        }
        // Bond XP is filed in the character's record under the partner's bond ID, not under the
        // partner's character ID, so the ID has to be translated first.
        const std::optional<std::string> partnerBondId = gameDataManager->TryGetBondID(partnerId);
        if (!partnerBondId)
            continue;
        const float currentXP = record->GetBondXP(*partnerBondId);
        const GameDataManager::BondLevelProgress pregame = gameDataManager->GetBondLevelByXP(info.CumulativeXP);
        const GameDataManager::BondLevelProgress current = gameDataManager->GetBondLevelByXP(currentXP);
        summaries[info.Index] = UIBondSummaryModel{
            .BondType = bondType,
            .CurrentLevel = current.Level,
            .CurrentLevelXP = current.CurrentLevelXP,
            .CurrentLevelMaxXP = current.NextLevelXPRequired,
            .GainedXP = currentXP - info.CumulativeXP,
            .IsLevelUp = pregame.Level != current.Level,
            .IsMaxLevel = current.IsMaxLevel,
        };
    }
    return summaries;
}

void ResultVisualizer::SetStageRewardSlotModels(const RewardList* rewardModels, GameModeEnum currentGameMode,
                                                const GameplayStageInfo* selectedStageInfo) {
    // Cleared before the checks, so a call without rewards or game data leaves an empty list and
    // never the slots of an earlier battle.
    stageRewardSlotModels.clear();
    if (!rewardModels || !gameDataManager)
        return;
    std::string firstClearGroupId;
    std::string allObjectivesGroupId;
    // Both group IDs stay empty unless the mode has act data, a stage is given and its act is
    // found. The rewards are still listed in that case, only without their first-time and
    // three-star marks.
    if (currentGameMode && currentGameMode->HasActData && selectedStageInfo) {
        const Shared<GameplayModeActData> act =
            gameDataManager->TryGetGameplayModeActDataByID(selectedStageInfo->ActID, currentGameMode);
        if (act) {
            firstClearGroupId = act->FirstClearRewardGroupID;
            allObjectivesGroupId = act->FirstCompletedAllObjectivesRewardGroupID;
        } else {
            LogError(Format("{0}: Can't find act data with ID : {1} in Game mode : {2}.", "SetStageRewardSlotModels",
                            selectedStageInfo->ActID, currentGameMode.Value()));
        }
    }
    // Slots follow the order of the rewards. Null rewards and rewards without asset data are left
    // out, and the same item listed twice gets two slots, since amounts are not merged.
    for (const Shared<RewardModel>& reward : *rewardModels) {
        if (!reward)
            continue;
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(reward->ItemID);
        if (!asset) {
            LogError("SetStageRewardSlotModels: Can't find assetDataModel for ID : " + reward->ItemID + ".");
            continue;
        }
        // Two different IDs are at work: ItemID finds the picture, while ID is compared with the
        // act's reward groups to set the marks. The empty checks keep a reward with an empty ID
        // from matching a group that was never filled in.
        stageRewardSlotModels.push_back(UIGenericActRewardSlotModel{
            .RewardItemInfo = {.ItemId = reward->ItemID, .Amount = reward->Amount},
            .AtlasIconName = asset->SpriteHolderName,
            .SpriteIconName = asset->SpriteIconName,
            .BgAtlasIconName = std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::UIGenericAtlas)->AtlasName),
            .BgSpriteIconName = asset->Tier ? std::string(asset->Tier->RewardBgSpriteName) : std::string(),
            .IsShowAmount = true,
            .Amount = reward->Amount,
            .IsShowFirstTime = !firstClearGroupId.empty() && firstClearGroupId == reward->ID,
            .IsShowThreeStars = !allObjectivesGroupId.empty() && allObjectivesGroupId == reward->ID,
        });
    }
}

float ResultVisualizer::NormalizedComparisonRecommendValue(float value, std::optional<float> recommended) {
    // Written as a negated comparison so that NaN also counts as met; the division below then only
    // sees a positive divisor.
    if (!recommended || !(*recommended > 0))
        return 1;
    // Exceeding the recommendation earns nothing extra: 120 against 80 is 1.5 and becomes 1, while
    // 20 against 80 stays 0.25.
    return std::clamp(value / *recommended, 0.0f, 1.0f);
}

// A stage record lacking one of its values gives that card a full gauge, not critical, with no text.
void ResultVisualizer::SetUpgradeListModel(std::string_view stageId,
                                           const Rows<PlayerCharacterModel>& characterModels) {
    // Null entries are removed first, so that the average divides by the characters really present
    // and the helpers receive no null pointers.
    Rows<PlayerCharacterModel> characters;
    for (const Shared<PlayerCharacterModel>& character : characterModels)
        if (character)
            characters.push_back(character);
    // An empty squad would make the average divide by zero. The old record is dropped here, so a
    // failed call leaves no upgrade list at all.
    if (characters.empty() || !gameDataManager) {
        LogError("SetUpgradeListModel: characterModels is null or empty.");
        upgradeListModel.reset();
        return;
    }
    // The average is cut to a whole level: a total of 100 over three characters counts as 33.
    const int averageLevel =
        CharacterHelper::GetTotalSquadCharacterLevel(characters) / static_cast<int>(characters.size());
    // Skill and enhancement are compared as squad totals, not averages, and are capped before the
    // ratio is taken: a skill total of 230 counts as 200.
    const int skillTotal = std::min(CharacterHelper::GetTotalSquadSkillLevel(characters), MAX_SKILL_LEVEL);
    const float enhancementTotal =
        std::min(CharacterHelper::GetTotalSquadEnhancementValue(characters), MAX_ENHANCEMENT_LEVEL);
    // The pointer is tested in place of the returned flag, so whatever way the lookup comes up
    // empty, a blank record takes its place and the code below can dereference it.
    Shared<StageRecommendationData> recommendation;
    (void)gameDataManager->TryGetStageRecommendationData(stageId, recommendation);
    if (!recommendation)
        recommendation = MakeShared<StageRecommendationData>();
    // Carries an absent value over as absent. Turning it into 0 would still fill the gauge, but
    // the card would then print "0" as a recommendation.
    const auto asFloat = [](const auto& value) -> std::optional<float> {
        return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
    };
    UIUpgradeListModel model{
        .MemberLevelCardModel =
            MakeUpgradeCard(static_cast<float>(averageLevel), asFloat(recommendation->RecommendLevel)),
        .SkillLevelCardModel =
            MakeUpgradeCard(static_cast<float>(skillTotal), asFloat(recommendation->RecommendSkillLevel)),
        .EnhancementValueCardModel = MakeUpgradeCard(enhancementTotal, recommendation->RecommendEnhancementValue),
        .MatchingElementCardModel = {},
    };
    const std::string elementAtlas(UISpriteAtlasEnum(UISpriteAtlasEnum::ElementAtlas)->AtlasName);
    for (const ElementTypeEnum element : recommendation->RecommendElements) {
        if (!element)
            continue;
        model.MatchingElementCardModel.RecElementModels.push_back(
            {.ElementText = LocalizationHelper::GetLocalizedString(element->LocalizationNameKey),
             .ElementAtlas = elementAtlas,
             .ElementSprite = std::string(element->IconName)});
    }
    upgradeListModel = std::move(model);
}

void ResultVisualizer::SetBlitzScoreSummaryModel(const BlitzScoreModel* blitzScoreModel, float timeLeftSec) {
    // The cast gives null both when there is no handler and when the handler belongs to another
    // mode. That is logged, but the summary is still built, only without its intensity percentage.
    const auto* blitz = dynamic_cast<const BlitzModeHandler*>(gameModeHandler.Get());
    if (!blitz)
        LogError("SetBlitzScoreSummaryModel: BlitzModeHandler is null.");
    const std::optional<std::string> intensityPercent =
        blitz && blitzModifierUIModelConverter ? blitzModifierUIModelConverter->TryGetIntensityLevelPercent(
                                                     blitz->SelectedDifficulty(), blitz->SelectedIntensityModifiers())
                                               : std::nullopt;
    // NaN, infinite and negative times all become 0. The finite check has to come before the
    // rounding below, which has no defined result for an infinite value.
    const float seconds = std::isfinite(timeLeftSec) ? std::max(0.0f, timeLeftSec) : 0.0f;
    // Rounded once to whole milliseconds and split with integer arithmetic afterwards, so a carry
    // reaches every part: 59.9996 seconds shows as (1:00:000). 83.456 seconds gives 83456 and
    // shows as (1:23:456). Minutes wrap at 60, so whole hours are not shown.
    const long long totalMilliseconds = std::llround(static_cast<double>(seconds) * 1000.0);
    const std::string timeLeft =
        Format(TIME_LEFT_FORMAT, static_cast<int>(totalMilliseconds / 60000 % 60),
               static_cast<int>(totalMilliseconds / 1000 % 60), static_cast<int>(totalMilliseconds % 1000));
    // Without a score model the text is the default score whatever number is passed. The calls
    // below still need their own null test, because the argument is evaluated before the lambda
    // runs.
    const auto score = [&](int value) { return blitzScoreModel ? std::to_string(value) : std::string(DEFAULT_SCORE); };
    // With no percentage the intensity text comes out as "(%)", so IsIntensityLevel has to be
    // consulted before that text is used.
    blitzScoreSummaryModel = UIBlitzScoreSummaryModel{
        .BaseScoreText = score(blitzScoreModel ? blitzScoreModel->BaseScore : 0),
        .FormattedTimeLeftText = timeLeft,
        .TimeLeftScoreText = score(blitzScoreModel ? blitzScoreModel->TimeScore : 0),
        .IsIntensityLevel = intensityPercent.has_value() && !intensityPercent->empty(),
        .FormattedIntensityLevelText = Format(INTENSITY_PERCENT_FORMAT, intensityPercent.value_or("")),
        .IntensityLevelScoreText = score(blitzScoreModel ? blitzScoreModel->IntensityScore : 0),
        .TotalScoreText = score(blitzScoreModel ? blitzScoreModel->TotalScore : 0),
    };
}

// Starts a fresh record with the new rank left empty; UpdateArenaRankSummary fills it in later and
// must therefore come second.
void ResultVisualizer::SetInitialArenaRankSummary(int rank) {
    arenaRankSummaryModel = UIArenaRankSummaryModel{.PreviousRank = RankText(rank), .NewRank = {}};
}

void ResultVisualizer::UpdateArenaRankSummary(int newRank) {
    // Without the initial record there is no previous rank to set the new one against, so nothing
    // is created here. A repeated update replaces the new rank and keeps the previous one.
    if (!arenaRankSummaryModel)
        return LogError("UpdateArenaRankSummary: arenaRankSummaryModel is null");
    arenaRankSummaryModel->NewRank = std::to_string(newRank);
}

} // namespace pellinor
