/*
 * Builds the display models of the arena screens from opponents, campaign data and game data
 * records. ConvertToUIArenaAttackPanelModel passes opponents on to
 * ConvertToUIArenaOpponentInfoModels, which builds their character pairs by one path for player
 * squads and another for bots. Both paths end in ConvertToUIArenaCharacterSlotModel and share the
 * rules for hidden slots and bond icons. When a record isn't found, the usual answer is to log it
 * and leave that part blank, so the screen still has a model to show.
 * ArenaTopRankPopupModelConverter serves the season's top ranks, and leaves a whole node empty
 * instead.
 */
#include "game/modes/arena/arena_ui_model_converter.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/arena/arena_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "pellinor::ArenaUIModelConverter");
constexpr Logger TOP_RANK_LOG("ArenaTopRankPopupModelConverter| ");

std::string AtlasName(UISpriteAtlasEnum atlas) {
    return std::string(atlas->AtlasName);
}

// A slot without portrait, level or rarity. The two marks are independent: an empty bot entry in a
// position hidden by rank carries both.
UIArenaCharacterSlotModel BlankSlot(bool isEmpty, bool isUnknown) {
    UIArenaCharacterSlotModel slot;
    slot.IsEmpty = isEmpty;
    slot.IsUnknown = isUnknown;
    return slot;
}

// A modifier without a group gets the default order, so it still has a defined place in the sorted
// list.
int SortOrderOf(const GameplayModifierData& modifier) {
    return modifier.ModifierGroup ? modifier.ModifierGroup->SortOrder : ModifierGroupColumns::DEFAULT_SORT_ORDER;
}

} // namespace

// The shared context is asked first, and the game controller only for a character or arena manager
// that the context lacks. Game data has no second source: if the context lacks it, the pointer
// stays null, which is why the conversions test it.
ArenaUIModelConverter::ArenaUIModelConverter()
    : gameDataManager(SharedContext::TryGet<GameDataManager>()),
      characterManager(SharedContext::TryGet<CharacterManager>()), arenaManager(SharedContext::TryGet<ArenaManager>()) {
    if (const Ref<GameController> game = SharedContext::TryGet<GameController>()) {
        if (!characterManager)
            characterManager = game->GetCharacterManager().Get();
        if (!arenaManager)
            arenaManager = game->GetArenaManager().Get();
    }
}

void ArenaUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    characterManager = nullptr;
    arenaManager = nullptr;
}

// Also used by the top rank popup, so that both screens write a rank, or the lack of one, in the
// same way.
std::string ArenaUIModelConverter::RankText(int rank) {
    return rank == NONE_RANK_VALUE ? std::string(NONE_RANK_TEXT) : std::to_string(rank);
}

UIArenaCharacterSlotModel
ArenaUIModelConverter::ConvertToUIArenaCharacterSlotModel(const std::string& characterId, int characterLevel,
                                                          int charaterQuality, bool isShowLevel, bool isShowQuality,
                                                          bool isHidden, bool isShowRole) const {
    // Leaves before any lookup, so nothing about a hidden character reaches the model, not even
    // its level or quality. An empty id is marked empty, and is marked hidden as well if the
    // caller asked for it.
    if (characterId.empty() || isHidden)
        return BlankSlot(characterId.empty(), isHidden);
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    // A missing asset costs only the portrait: level, quality and rarity frame are still filled in
    // below.
    if (!asset)
        LOG.Error("ConvertToUIArenaCharacterSlotModel: Unable to find asset data for character Id <{0}>.", characterId);
    const Shared<BaseCharacterData> data =
        gameDataManager ? gameDataManager->TryGetCharacterData(characterId) : nullptr;
    if (!data)
        LOG.Error("ConvertToUIArenaCharacterSlotModel: Unable to find character data for character Id <{0}>.",
                  characterId);
    UIArenaCharacterSlotModel slot = BlankSlot(false, false);
    if (asset) {
        slot.CharacterAtlasName = asset->CharacterIconAtlas;
        slot.CharacterAssetName = asset->CharacterIconName;
    }
    slot.LevelString = std::to_string(characterLevel);
    slot.IsShowLevel = isShowLevel;
    slot.IsShowQuality = isShowQuality;
    slot.Quality = charaterQuality;
    // Without its record the slot still shows the portrait, in the default rarity's frame.
    const CharacterRarityEnum rarity =
        data && data->CharacterRarity ? data->CharacterRarity : CharacterRarityEnum(CharacterRarityEnum::Rare);
    // The effect depends on rarity as well as quality, so the rarity, with its fallback, has to be
    // settled first.
    std::tie(slot.QualityVFXToShowAmount, slot.QualityVFXColor) =
        CharacterHelper::GetDisplayQualityVFXInfo(rarity, charaterQuality);
    slot.CharacterRarityIconModel = UIArenaCharacterRarityIconModel(
        AtlasName(UISpriteAtlasEnum::CharacterRarityAtlas), std::string(rarity->CharacterFrameIconName),
        AtlasName(UISpriteAtlasEnum::CharacterRarityBGAtlas), std::string(rarity->BackgroundIconName));
    // Unlike the rarity, the role has no fallback: without a character record the slot keeps its
    // default role model even when isShowRole is set.
    if (isShowRole && data && data->Role) {
        // Only the first element counts. Without one the role icon is still built, with an empty
        // name for the element background.
        const bool hasElement = !data->ElementTypes.empty() && data->ElementTypes.front();
        if (data->Role->IconName.empty() || !hasElement)
            LOG.Error("ConvertToUIArenaCharacterSlotModel: Unable to find role and element data of character Id <{0}>.",
                      characterId);
        slot.CharacterRoleModel = UIArenaCharacterSlotRoleIconModel(
            AtlasName(UISpriteAtlasEnum::RoleIconAtlas), std::string(data->Role->IconName),
            AtlasName(UISpriteAtlasEnum::ElementAtlas),
            hasElement ? std::string(data->ElementTypes.front()->BgName) : std::string());
    }
    // A rarity without a colour of its own for high quality gets zero in all four components.
    slot.BGVFXColor = rarity->TryGetHighStarQualityVFXColor().value_or(Color{0, 0, 0, 0});
    slot.RarityIconSpriteName = std::string(rarity->StarIconName);
    slot.IsShowBGVFX = CharacterHelper::IsHighQuality(charaterQuality);
    return slot;
}

// Tells whether the opponent's rank hides the character at this position. A position is hidden
// when its required rank is equal to or greater than the opponent's rank number. With required
// ranks 10 and 5 and an opponent of rank 7, position 0 is hidden (10 >= 7) and position 1 is shown
// (5 < 7). Positions past the end of the list are shown, as are all of them when there is no
// config.
bool ArenaUIModelConverter::IsHiddenSlot(size_t slotIndex, int rank) const {
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    if (!config || slotIndex >= config->ArenaHiddenCharacterRequiredRanks.size())
        return false;
    return config->ArenaHiddenCharacterRequiredRanks[slotIndex] >= rank;
}

// Sets the bond marks of a pair from its two character ids. If either id is empty there is no pair
// to look up, and the marks keep their defaults without a log entry. The builder argument only
// names the calling method in the log.
void ArenaUIModelConverter::SetBondIcons(UIArenaPairCharacterGroupModel& pair, const std::string& first,
                                         const std::string& partner, std::string_view builder) const {
    if (first.empty() || partner.empty() || !gameDataManager)
        return;
    // The lookup answers no bond only when it failed: a pair that has an entry is always friends or rivals.
    const BondTypeEnum bond = gameDataManager->TryGetCharacterBond(first, partner);
    if (!bond)
        LOG.Error("{0}: Unable to get bond between {1} and {2}.", builder, first, partner);
    // Both marks are compared with the same value, so at most one of them is set, and a failed
    // lookup clears both.
    pair.IsFriendImageActive = bond == BondTypeEnum::Friend;
    pair.IsRivalImageActive = bond == BondTypeEnum::Rival;
}

// Pairs characters by position: 0 with 1, 2 with 3, and so on. A last id without a partner forms
// no pair, so five ids give two pairs.
std::vector<UIArenaPairCharacterGroupModel>
ArenaUIModelConverter::ConvertToUIArenaPairCharacterGroupModels(const std::vector<std::string>& characterIds,
                                                                const ArenaSquadModel* squadModel, bool isUsingHidden,
                                                                int rank, bool isShowRole) const {
    std::vector<UIArenaPairCharacterGroupModel> pairs;
    // Progression is matched to characters by index and not by id, so the squad's progression list
    // must be in the same order as characterIds. A missing squad, list or record gives level 0 and
    // quality 0.
    const auto progressionOf = [&](size_t index) -> std::pair<int, int> {
        if (!squadModel || !squadModel->CharacterProgressionModels ||
            index >= squadModel->CharacterProgressionModels->size())
            return {0, 0};
        const Shared<ArenaCharacterProgressionModel>& record = (*squadModel->CharacterProgressionModels)[index];
        if (!record)
            return {0, 0};
        const std::optional<LevelInfo> level =
            characterManager ? characterManager->GetPlayerCharacterLevelInfo(record->XP, record->LimitBreak)
                             : std::nullopt;
        // The level is worked out from experience and limit break. If that fails it becomes 0,
        // while the recorded quality is kept.
        return {level ? level->Level : 0, record->Quality};
    };
    for (size_t pair = 0; pair < characterIds.size() / 2; ++pair) {
        UIArenaPairCharacterGroupModel model;
        const size_t first = pair * 2, partner = pair * 2 + 1;
        SetBondIcons(model, characterIds[first], characterIds[partner], "ConvertToUIArenaPairCharacterGroupModels");
        const auto slotOf = [&](size_t index) {
            const auto [level, quality] = progressionOf(index);
            // Level and quality are shown only when there is a squad, since without one both are
            // just the zero fallback. The hidden rule gets the character's own index, so one half
            // of a pair can be hidden while the other is shown.
            return ConvertToUIArenaCharacterSlotModel(characterIds[index], level, quality, squadModel != nullptr,
                                                      squadModel != nullptr, isUsingHidden && IsHiddenSlot(index, rank),
                                                      isShowRole);
        };
        model.CharacterSlot1 = slotOf(first);
        model.CharacterSlot2 = slotOf(partner);
        pairs.push_back(std::move(model));
    }
    return pairs;
}

// An empty campaign id stands for the current campaign, which needs the arena manager; a given id
// needs only the game data. The result is null when any step of the way from campaign to bot finds
// nothing.
Shared<ArenaBotData> ArenaUIModelConverter::TryGetArenaBotData(const std::string& campaignId) const {
    if (!gameDataManager)
        return nullptr;
    const Shared<ArenaCampaignData> campaign = campaignId.empty()
                                                   ? (arenaManager ? arenaManager->GetCurrentArenaCampaign() : nullptr)
                                                   : gameDataManager->TryGetArenaCampaign(campaignId);
    return campaign ? gameDataManager->TryGetArenaBot(campaign->BotId) : nullptr;
}

std::optional<std::vector<UIArenaPairCharacterGroupModel>>
ArenaUIModelConverter::ConvertToUIArenaBotPairCharacterGroupModels(bool isShowProgression, bool isUsingHidden, int rank,
                                                                   const std::string& campaignId,
                                                                   bool isShowRole) const {
    const Shared<ArenaBotData> bot = TryGetArenaBotData(campaignId);
    // No bot gives nullopt, which callers can tell from a bot with too few entries for a pair,
    // which gives an empty list. A bot that was found also proves that gameDataManager is set, so
    // the loop below uses it without a test.
    if (!bot) {
        LOG.Error("ConvertToUIArenaBotPairCharacterGroupModels: Unable to find arena bot data from campaign Id <{0}>.",
                  campaignId);
        return std::nullopt;
    }
    // The two lists grow together, one item per bot entry, so an index means the same position in
    // both. The pairing below depends on this: skipping an unknown entry without adding to both
    // would shift the characters after it into the wrong pairs.
    std::vector<UIArenaCharacterSlotModel> slots;
    std::vector<std::string> ids;
    for (size_t i = 0; i < bot->CustomCharacterIds.size(); ++i) {
        const std::string& entry = bot->CustomCharacterIds[i];
        // An empty or unknown entry wears the hidden mark by rank alone: it has nothing to give away.
        const bool isRankHidden = IsHiddenSlot(i, rank);
        const Shared<CustomPlayableCharacterData> custom =
            entry.empty() ? nullptr : gameDataManager->TryGetCustomPlayableCharacterData(entry);
        if (!entry.empty() && !custom)
            LOG.Error("ConvertToUIArenaBotPairCharacterGroupModels: Unable to find custom character data with Id {0}.",
                      entry);
        if (!custom) {
            slots.push_back(BlankSlot(true, isRankHidden));
            // The empty id holds the position and makes SetBondIcons pass over this pair.
            ids.emplace_back();
            continue;
        }
        // The custom record supplies level and quality directly, so no experience is converted
        // here as it is for player squads. The shared character id in it leads to the portrait and
        // rarity.
        slots.push_back(ConvertToUIArenaCharacterSlotModel(custom->CharacterID, custom->Level, custom->Quality,
                                                           isShowProgression, isShowProgression,
                                                           isUsingHidden && isRankHidden, isShowRole));
        ids.push_back(custom->CharacterID);
    }
    std::vector<UIArenaPairCharacterGroupModel> pairs;
    for (size_t pair = 0; pair < slots.size() / 2; ++pair) {
        UIArenaPairCharacterGroupModel model;
        SetBondIcons(model, ids[pair * 2], ids[pair * 2 + 1], "ConvertToUIArenaBotPairCharacterGroupModels");
        model.CharacterSlot1 = slots[pair * 2];
        model.CharacterSlot2 = slots[pair * 2 + 1];
        pairs.push_back(std::move(model));
    }
    return pairs;
}

// Looks up the modifiers and puts them in display order. Unknown ids are logged and dropped before
// the sort, whose key function dereferences each item.
std::vector<Shared<GameplayModifierData>>
ArenaUIModelConverter::GetModifiersData(const std::vector<std::string>& modifierIds) const {
    std::vector<Shared<GameplayModifierData>> modifiers;
    for (const std::string& id : modifierIds) {
        const Shared<GameplayModifierData> modifier =
            gameDataManager ? gameDataManager->TryGetGameplayModifierData(id) : nullptr;
        if (!modifier) {
            LOG.Error("GetModifiersData: unable to find modifier data for {0}.", id);
            continue;
        }
        modifiers.push_back(modifier);
    }
    // The sort is stable, so modifiers of equal order keep the sequence of their ids. Ids a, b and
    // c with sort orders 2, 1 and 2 come out as b, a, c.
    std::ranges::stable_sort(modifiers, {},
                             [](const Shared<GameplayModifierData>& each) { return SortOrderOf(*each); });
    return modifiers;
}

// Finds the localized name that fills the gap in a modifier's text. The action's
// TargetConditionValue is plain text whose meaning depends on the group: an element, a role or a
// character id. Every failure is logged and gives an empty string.
std::string ArenaUIModelConverter::GetSeasonModifierParam(ModifierGroupEnum modifierGroup,
                                                          const std::string& modifierActionId) const {
    const Shared<SkillActionData> action =
        gameDataManager ? gameDataManager->TryGetSkillActionDataById(modifierActionId) : nullptr;
    if (!action) {
        LOG.Error("GetSeasonModifierParam: Unable to find skill action with id {0}.", modifierActionId);
        return {};
    }
    const std::string& value = action->TargetConditionValue;
    // Groups that read the value in the same way share a case, so a new group belongs with the
    // case that matches its kind of value. Without one it ends in the default branch, with an
    // error and no name.
    switch (modifierGroup) {
    case ModifierGroupEnum::ElementDamageUp30:
    case ModifierGroupEnum::ElementDamageUp15: {
        const ElementTypeEnum element = ElementTypeEnum::FromString(value);
        if (!element) {
            LOG.Error("GetSeasonModifierParam: Fail to convert {0} to ElementTypeEnum", value);
            return {};
        }
        return LocalizationHelper::GetLocalizedString(element->LocalizationNameKey);
    }
    case ModifierGroupEnum::RoleDamageUp30:
    case ModifierGroupEnum::RoleDamageUp15: {
        const CharacterRoleEnum role = CharacterRoleEnum::FromString(value);
        if (!role) {
            LOG.Error("GetSeasonModifierParam: Fail to convert {0} to CharacterRoleEnum", value);
            return {};
        }
        return LocalizationHelper::GetLocalizedString(role->LocalizationNameKey);
    }
    case ModifierGroupEnum::CharacterDamageUp30: {
        // Checked before the lookup so that the log names the action whose value is empty, and not
        // an empty character id.
        if (value.empty()) {
            LOG.Error("GetSeasonModifierParam: Character Id is null or empty for {0}.", modifierActionId);
            return {};
        }
        // Needs no null test: the action above could only be found through gameDataManager.
        const Shared<BaseCharacterAssetData> asset = gameDataManager->TryGetCharacterAssetData(value);
        if (!asset) {
            LOG.Error("GetSeasonModifierParam: Unable to find character asset data for Id {0}.", value);
            return {};
        }
        return LocalizationHelper::GetLocalizedString(asset->LocalizedNameKey);
    }
    default:
        LOG.Error("{0}: Function is not supported for modifier group {1}.", "GetSeasonModifierParam",
                  modifierGroup.Value());
        return {};
    }
}

UIArenaStageBonusModel ArenaUIModelConverter::ConvertDataToUIArenaStageBonusModel(
    const std::optional<std::vector<std::string>>& modifierIds) const {
    UIArenaStageBonusModel model;
    // Depends on the ids and not on the records found. If none of the ids is known, the flag is
    // still true while both lists stay empty.
    model.HasBonusModifier = modifierIds && !modifierIds->empty();
    if (!model.HasBonusModifier)
        return model;
    const std::vector<Shared<GameplayModifierData>> modifiers = GetModifiersData(*modifierIds);
    // The limit applies after the sort, so the modifiers with the lowest sort orders are the ones
    // kept. Icon and text are added in the same step, so an index refers to the same modifier in
    // both lists.
    for (size_t i = 0; i < modifiers.size() && i < static_cast<size_t>(MAX_MODIFIER_AMOUNT); ++i) {
        model.ModifierIconInfos.emplace_back(modifiers[i]->IconAtlasName, modifiers[i]->IconAssetName);
        model.LocalizedModifierText.push_back(
            LocalizationHelper::GetLocalizedString(modifiers[i]->LocalizationDescription));
    }
    return model;
}

// Gives one model per opponent in the same order, even when the avatar, title or squad is missing,
// so a position in the result still identifies the opponent.
std::vector<UIArenaOpponentInfoModel>
ArenaUIModelConverter::ConvertToUIArenaOpponentInfoModels(const std::vector<SelectedOpponentModel>& opponents) const {
    std::vector<UIArenaOpponentInfoModel> models;
    for (const SelectedOpponentModel& opponent : opponents) {
        UIArenaOpponentInfoModel model;
        model.NameString = opponent.PlayerName;
        const Shared<ProfileData> avatar =
            gameDataManager ? gameDataManager->TryGetAvatarData(opponent.AvatarId) : nullptr;
        if (avatar) {
            model.ProfileIconAtlasName = avatar->IconAtlas;
            model.ProfileIconAssetName = avatar->IconName;
        } else {
            LOG.Error("ConvertToUIArenaOpponentInfoModels: Unable to find avatar data for {0}.", opponent.AvatarId);
        }
        // The opponent carries experience and not a level, so the level is looked up from it.
        model.LevelString =
            gameDataManager ? std::to_string(gameDataManager->GetPlayerLevel(opponent.PlayerXP).Level) : std::string();
        if (const auto title =
                PlayerProfileLocalizationHelper::TryGetLocalizedTitle(opponent.PrefixTitleId, opponent.SuffixTitleId))
            model.Title = *title;
        else
            LOG.Error("ConvertToUIArenaOpponentInfoModels: Unable to get localized title string with prefix {0} and "
                      "suffix {1}.",
                      opponent.PrefixTitleId, opponent.SuffixTitleId);
        model.RankString = RankText(opponent.Rank);
        const ArenaSquadModel* squad = opponent.SquadModel.Get();
        // A bot's characters come from the campaign's bot data and not from the squad. The empty
        // campaign id selects the current campaign, and value_or turns a missing bot into an empty
        // pair list. An opponent without a squad takes neither branch and also shows no pairs.
        if (squad && squad->IsBot)
            model.PairingGroupModels = ConvertToUIArenaBotPairCharacterGroupModels(true, true, opponent.Rank, {}, false)
                                           .value_or(std::vector<UIArenaPairCharacterGroupModel>());
        else if (squad)
            model.PairingGroupModels =
                ConvertToUIArenaPairCharacterGroupModels(squad->Characters, squad, true, opponent.Rank, false);
        models.push_back(std::move(model));
    }
    return models;
}

UIArenaAttackPanelModel
ArenaUIModelConverter::ConvertToUIArenaAttackPanelModel(const std::optional<std::vector<std::string>>& modifierIds,
                                                        int currentRank, int,
                                                        const std::vector<SelectedOpponentModel>& opponentInfos) const {
    // The braces fill the model by position, so this order has to match the one that
    // UIArenaAttackPanelModel expects.
    return {ConvertDataToUIArenaStageBonusModel(modifierIds), ConvertToUIArenaOpponentInfoModels(opponentInfos),
            RankText(currentRank)};
}

UIArenaSeasonTimerModel ArenaUIModelConverter::ConvertToUIArenaSeasonTimerModel(
    std::optional<DateTime> endDate, const std::string& localizationHeaderKey, bool isEnabled) const {
    // A missing end date doesn't stop the timer model: the header and the enabled flag are passed
    // on as given, and only the remaining time is empty.
    if (!endDate)
        LOG.Error("ConvertToUIArenaSeasonTimerModel: Current arena campaign data does not contain end date.");
    return {isEnabled, localizationHeaderKey,
            endDate ? DateTimeHelper::GetGenericRemainingDateTimeFormat(*endDate) : std::string()};
}

// Overwrites both output strings. The standard tickets are a bare number, while the prime tickets
// go through a localized pattern that receives the amount first and the limit second: 3 of 5 is
// passed as "3", then "5".
void ArenaUIModelConverter::LocalizedTicketInfo(int standardTicketAmount, int primeTicketAmount,
                                                int primeTicketLimitAmount, std::string& standardTicketString,
                                                std::string& primeTicketString) {
    standardTicketString = std::to_string(standardTicketAmount);
    primeTicketString = LocalizationHelper::GetLocalizedString(
        LocalizationKeys::Generic::SHOP_ITEM_AMOUNT,
        {std::to_string(primeTicketAmount), std::to_string(primeTicketLimitAmount)});
}

// ---- ArenaTopRankPopupModelConverter

ArenaTopRankPopupModelConverter::ArenaTopRankPopupModelConverter(Ref<GameDataManager> gameDataManager,
                                                                 Ref<UserDataManager> userDataManager)
    : gameDataManager(std::move(gameDataManager)), userDataManager(std::move(userDataManager)) {}

// The methods test both pointers, so they can still be called afterwards. The player code is then
// empty, and without avatar data the nodes stay empty.
void ArenaTopRankPopupModelConverter::Dispose() {
    gameDataManager = nullptr;
    userDataManager = nullptr;
}

// A null list means there is nothing to show and gives nullopt. An empty list is a valid answer
// and gives a model with the rank text and no nodes.
std::optional<UIArenaSeasonRankPopupModel> ArenaTopRankPopupModelConverter::GetUIArenaSeasonRankPopupModel(
    int previousSeasonPlayerRank, const std::vector<Shared<ArenaLeaderboardItemModel>>* items) const {
    if (!items) {
        TOP_RANK_LOG.Error("{0}: Can't get arena tier data with rank {1}", "GetUIArenaSeasonRankPopupModel",
                           previousSeasonPlayerRank);
        return std::nullopt;
    }
    UIArenaSeasonRankPopupModel model;
    model.PreviousRankString = ArenaUIModelConverter::RankText(previousSeasonPlayerRank);
    const std::string playerCode = userDataManager ? userDataManager->GetUserCode() : std::string();
    // Searches the leaderboard items and not the finished nodes, so the player counts as listed
    // even if their own node stays empty for want of a title or an avatar.
    model.IsPlayerInTopDisplayRank = std::ranges::any_of(
        *items, [&](const Shared<ArenaLeaderboardItemModel>& item) { return item && item->PlayerCode == playerCode; });
    model.TopRankNodeModels = GetUIArenaSeasonTopRankNodeModels(playerCode, *items);
    return model;
}

std::vector<std::optional<UIArenaSeasonTopRankNodeModel>>
ArenaTopRankPopupModelConverter::GetUIArenaSeasonTopRankNodeModels(
    const std::string& playerCode, const std::vector<Shared<ArenaLeaderboardItemModel>>& items) const {
    std::vector<std::optional<UIArenaSeasonTopRankNodeModel>> nodes;
    for (const Shared<ArenaLeaderboardItemModel>& item : items) {
        // The empty place is added first and filled only at the end of the loop, so each early
        // continue leaves a gap and a node keeps the index of its item. With three items, the
        // second lacking an avatar, the result is a node, nullopt and a node.
        nodes.emplace_back();
        if (!item)
            continue;
        const auto title =
            PlayerProfileLocalizationHelper::TryGetLocalizedTitle(item->PrefixTitleId, item->SuffixTitleId);
        if (!title) {
            TOP_RANK_LOG.Error("GetUIArenaSeasonTopRankNodeModels: Can't get localized title string with prefix id "
                               "[{0}] and suffix id [{1}]",
                               item->PrefixTitleId, item->SuffixTitleId);
            continue;
        }
        const Shared<ProfileData> avatar =
            gameDataManager ? gameDataManager->TryGetAvatarData(item->AvatarId) : nullptr;
        if (!avatar) {
            TOP_RANK_LOG.Error("GetUIArenaSeasonTopRankNodeModels: Can't get avatar data with avatar id [{0}]",
                               item->AvatarId);
            continue;
        }
        UIArenaSeasonTopRankNodeModel node;
        node.Name = item->PlayerName;
        // Compares player codes, as the search for IsPlayerInTopDisplayRank does, so the
        // highlighted name and that flag go by the same test.
        node.NameColor = item->PlayerCode == playerCode ? ColorStyleEnum::ColorArenaPlayerTopRankName
                                                        : ColorStyleEnum::ColorArenaNormalTopRankName;
        node.Title = *title;
        node.AvatarIconAtlasName = avatar->IconAtlas;
        node.AvatarIconSpriteName = avatar->IconName;
        nodes.back() = std::move(node);
    }
    return nodes;
}

} // namespace pellinor
