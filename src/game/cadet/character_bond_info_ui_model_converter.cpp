/*
 * Turns bond data into plain models for the bond panel: a sorted list of partners, and a stat page
 * for one pair of characters. The list path goes through the partners' experience, adds icons and
 * bond type, sorts the rows and remembers them along with a table from position to id. The stat
 * path fetches the pair's level once and derives the bonus rows, the experience bar and the
 * next-level preview from it. Both paths use the two managers received at construction, and
 * Dispose lets go of them.
 */
#include "game/cadet/character_bond_info_ui_model_converter.h"

#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "CharacterBondInfoUIModelConverter");

// These are keys rather than shown texts. They are resolved while a model is built, so a finished
// model has to be built again to show another language.
constexpr std::string_view VALUE_FORMAT = LocalizationKeys::Cadet::Bond::BONUS_VALUE_FORMAT;
constexpr std::string_view LEVEL_TEXT = LocalizationKeys::Cadet::Bond::BONUS_LEVEL_TEXT;
constexpr std::string_view XP_FORMAT = LocalizationKeys::Cadet::Bond::BONUS_XP_FORMAT;
constexpr std::string_view MAX_LEVEL_TEXT = LocalizationKeys::Cadet::Bond::BONUS_MAX_LEVEL_TEXT;
constexpr std::string_view NEXT_LEVEL_TEXT = LocalizationKeys::Cadet::Bond::BONUS_NEXT_LEVEL_TEXT;

} // namespace

CharacterBondInfoUIModelConverter::CharacterBondInfoUIModelConverter(Ref<GameDataManager> gameData,
                                                                     Ref<CharacterManager> characters)
    : gameDataManager(std::move(gameData)), characterManager(std::move(characters)) {
    // The highest level is the last key of the experience table, which relies on the keys being in
    // rising order: keys 1 to 10 give 10. The test reads the member because the parameter has
    // already been moved from, and the check for an empty table keeps back() from reading a key
    // that is not there.
    if (gameDataManager && !gameDataManager->GetBondXPData().empty())
        maxBondLevel = gameDataManager->GetBondXPData().Keys().back();
}

// The converter may still be called afterwards: the partner list then comes out empty, with an
// error logged for each partner, and CreateUIStatModel returns nothing. The highest bond level is
// kept.
void CharacterBondInfoUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    characterManager = nullptr;
    currentCharacterSelectionNodeModelList.clear();
    characterIndexAndIdLookup.Clear();
}

std::string CharacterBondInfoUIModelConverter::GeneralNumber(float value) {
    return fmt::format("{:.7g}", value);
}

Color CharacterBondInfoUIModelConverter::GetDefaultBondLevelColor() {
    return TextStyleUtilities::GetColor(ColorStyleEnum::ColorWhite);
}

Color CharacterBondInfoUIModelConverter::GetMaxBondLevelColor() {
    return TextStyleUtilities::GetColor(ColorStyleEnum::ColorMaxBondLevelText);
}

UIPlayerCharacterBondInfoPanelModel CharacterBondInfoUIModelConverter::CreateUIBondModel(
    const std::string& characterID, const std::vector<std::string>& dropdownList, CharacterBondSortType currentSortType,
    bool isSortAscending, const BondRow& bondsProgression) {
    return {CreateUIBondPartnerSelectionModel(characterID, dropdownList, currentSortType, isSortAscending,
                                              bondsProgression)};
}

UIBondPartnerSelectionPanelModel CharacterBondInfoUIModelConverter::CreateUIBondPartnerSelectionModel(
    const std::string& characterID, const std::vector<std::string>& dropdownList, CharacterBondSortType currentSortType,
    bool isSortAscending, const BondRow& bondsProgression) {
    // The sort type's numeric value doubles as the selected dropdown position, so the caller's
    // list must have its keys in the order of the enum's values.
    UIBondPartnerSelectionPanelModel model{.DefaultDropdownItemIndex = int(currentSortType),
                                           .IsSortAscending = isSortAscending,
                                           .NodeModels = CreateCharacterSelectionNodeModelList(
                                               characterID, currentSortType, isSortAscending, bondsProgression)};
    // The list holds keys; the model carries their texts too.
    model.DropdownItemKeys = dropdownList;
    // One text is added per key in the same order, so an index means the same entry in both lists.
    for (const std::string& key : dropdownList)
        model.LocalizedDropdownItems.push_back(LocalizationHelper::GetLocalizedString(key));
    return model;
}

std::vector<UIBondCharacterSelectionNodeModel> CharacterBondInfoUIModelConverter::CreateCharacterSelectionNodeModelList(
    const std::string& characterID, CharacterBondSortType currentSortType, bool isSortAscending,
    const BondRow& bondsProgression) {
    std::vector<UIBondCharacterSelectionNodeModel> models;
    // The list can be shorter than the bond row, since partners without asset data or without a
    // bond to this character are left out. Positions in the result therefore do not match
    // positions in the row.
    for (const auto& [partnerId, bondXP] : bondsProgression) {
        const Shared<PlayableCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(partnerId) : nullptr;
        // This also covers a missing data manager, which gives a null asset. The direct use of the
        // manager further down depends on this exit.
        if (!asset) {
            LOG.On(LogChannel::All)
                .Error("Cannot get playable character asset data from bond character id : {}", partnerId);
            continue;
        }
        const BondTypeEnum bondType = gameDataManager->TryGetCharacterBond(characterID, partnerId);
        // An empty type means that the two characters have no bond. That is an ordinary case, so
        // it is skipped without a log.
        if (!bondType)
            continue;
        // Without a character manager the row is still listed, at level 0.
        const int level = characterManager ? characterManager->GetBondLevel(bondXP).Level : 0;
        UIBondCharacterSelectionNodeModel model;
        model.CharacterId = partnerId;
        model.BondXP = bondXP;
        model.CharacterIconAtlasName = asset->CharacterIconAtlas;
        model.CharacterIconSpriteName = asset->CharacterIconName;
        model.LocalizedBondLevel = level;
        model.IsShowFriendBackgroundImage = bondType == BondTypeEnum::Friend;
        model.IsShowRivalBackgroundImage = bondType == BondTypeEnum::Rival;
        // With a highest level of 10, level 9 gives false and level 10 gives true.
        model.IsMaxLevel = level >= maxBondLevel;
        // Rows start with no selection mark; CreateSelectedNodeModel supplies the flags for a
        // chosen pair separately.
        model.NodeSelectedModel = UINodeSelectedModel::Empty;
        // Each row carries both colours next to its IsMaxLevel flag, so the choice between them
        // can be made without another lookup.
        model.DefaultBondLevelColor = GetDefaultBondLevelColor();
        model.MaxBondLevelColor = GetMaxBondLevelColor();
        models.push_back(std::move(model));
    }
    // Sorting has to come before the two caches are filled, because they record the final
    // positions.
    SortSelectionNodeModelList(models, currentSortType, isSortAscending);
    currentCharacterSelectionNodeModelList = models;
    characterIndexAndIdLookup.Clear();
    // The lookup was just cleared and the indexes are distinct, so every TryAdd finds a free key.
    // With rows sorted as "c", "a", "b", index 0 leads to "c".
    for (int index = 0; index < Count(models); ++index)
        characterIndexAndIdLookup.TryAdd(index, models[size_t(index)].CharacterId);
    return models;
}

void CharacterBondInfoUIModelConverter::SortSelectionNodeModelList(
    std::vector<UIBondCharacterSelectionNodeModel>& modelList, CharacterBondSortType currentSortType,
    bool isSortAscending) {
    // Each case returns, so the error below is reached only by a value without a case, and the
    // list then keeps the order it came in.
    switch (currentSortType) {
    case CharacterBondSortType::XP: return SortByXP(modelList, isSortAscending);
    case CharacterBondSortType::Alphabet: return SortByAlphabet(modelList, isSortAscending);
    }
    LOG.On(LogChannel::All).Error("No handle case for sort type: {}", int(currentSortType));
}

// Unset, the experience runs from the highest down and ties from A to Z; set, both turn round.
void CharacterBondInfoUIModelConverter::SortByXP(std::vector<UIBondCharacterSelectionNodeModel>& modelList,
                                                 bool isSortAscending) {
    // With a and b at 50 and c at 80, the unset flag gives c, a, b and the set flag gives b, a, c,
    // an exact mirror. The comparisons must stay strict, since the sort requires that equal rows
    // are not ordered before each other.
    std::ranges::stable_sort(modelList, [isSortAscending](const auto& left, const auto& right) {
        if (left.BondXP != right.BondXP)
            return isSortAscending ? left.BondXP < right.BondXP : left.BondXP > right.BondXP;
        return isSortAscending ? left.CharacterId > right.CharacterId : left.CharacterId < right.CharacterId;
    });
}

// By the partner's id as text, not by its shown name.
void CharacterBondInfoUIModelConverter::SortByAlphabet(std::vector<UIBondCharacterSelectionNodeModel>& modelList,
                                                       bool isSortAscending) {
    // The unset flag gives a, b, c and the set flag c, b, a. Experience decides only between two
    // rows with the same id. Ids are compared character by character, so capital letters come
    // before small ones.
    std::ranges::stable_sort(modelList, [isSortAscending](const auto& left, const auto& right) {
        if (left.CharacterId != right.CharacterId)
            return isSortAscending ? left.CharacterId > right.CharacterId : left.CharacterId < right.CharacterId;
        return isSortAscending ? left.BondXP < right.BondXP : left.BondXP > right.BondXP;
    });
}

std::optional<UIBondStatPanelModel>
CharacterBondInfoUIModelConverter::CreateUIStatModel(const std::string& characterID,
                                                     const std::string& partnerCharacterID) const {
    // The helpers called below use both managers without a check of their own, so this test must
    // come before them.
    if (!gameDataManager || !characterManager)
        return std::nullopt;
    const BondTypeEnum bondType = gameDataManager->TryGetCharacterBond(characterID, partnerCharacterID);
    if (!bondType)
        return std::nullopt;
    // Read once and handed to each helper, so that the rows, the bar and the preview agree on the
    // level.
    const std::optional<LevelInfo> levelInfo = characterManager->TryGetBondLevelInfo(characterID, partnerCharacterID);
    if (!levelInfo)
        return std::nullopt;
    UIBondStatPanelModel model;
    // A part that cannot be built leaves just its own field empty; the rest of the page is still
    // filled.
    model.CharacterInfoModel = CreatePartnerInfoModel(characterID, partnerCharacterID, bondType);
    model.StatNodeModels = CreateStatNodeModelList(bondType, *levelInfo);
    model.StatPartnerNodeModel = CreateStatPartnerNodeModel();
    model.BondCurrentLevelGroupModel = CreateBondLevelModel(bondType, *levelInfo);
    model.BondNextLevelGroupModel = CreateNextLevelModel(bondType, *levelInfo);
    return model;
}

// Needs the asset data of both characters. If either is missing, the result is empty rather than a
// half-filled heading, and the log tells which side failed.
std::optional<UIBondStatCharacterInfoModel> CharacterBondInfoUIModelConverter::CreatePartnerInfoModel(
    const std::string& characterID, const std::string& partnerCharacterID, BondTypeEnum bondType) const {
    const Shared<PlayableCharacterAssetData> character = gameDataManager->TryGetPlayableCharacterAssetData(characterID);
    if (!character) {
        LOG.On(LogChannel::All).Error("Cannot get playable character asset data from character id : {}", characterID);
        return std::nullopt;
    }
    const Shared<PlayableCharacterAssetData> partner =
        gameDataManager->TryGetPlayableCharacterAssetData(partnerCharacterID);
    if (!partner) {
        LOG.On(LogChannel::All)
            .Error("Cannot get playable character asset data from bond character id : {}", partnerCharacterID);
        return std::nullopt;
    }
    return UIBondStatCharacterInfoModel{LocalizationHelper::GetLocalizedString(character->LocalizedNameKey),
                                        LocalizationHelper::GetLocalizedString(partner->LocalizedNameKey),
                                        bondType == BondTypeEnum::Friend, bondType == BondTypeEnum::Rival};
}

UIBondStatNodeModel CharacterBondInfoUIModelConverter::CreateStatNodeModel(BonusStatTypeEnum bonusType, float value,
                                                                           std::optional<Color> background) const {
    // The bonus type is dereferenced at once, so it must not be empty; both callers check this
    // first. A bonus type without a character stat is allowed and gets an empty icon name.
    const CharacterStatTypeEnum stat = bonusType->AffectedCharacterStatType;
    return {std::string(UISpriteAtlasEnum::StatsIconAtlas->AtlasName), std::string(stat ? stat->IconName : ""),
            LocalizationHelper::GetLocalizedString(stat ? stat->LocalizationKey : ""),
            LocalizationHelper::GetLocalizedString(VALUE_FORMAT, {GeneralNumber(value)}), background};
}

// The sums of every record up to the bond level, by bonus type in the order in which the types first appear.
std::optional<std::vector<UIBondStatNodeModel>>
CharacterBondInfoUIModelConverter::CreateStatNodeModelList(BondTypeEnum bondType,
                                                           const LevelInfo& bondLevelInfo) const {
    // A missing table gives no list at all, while a table without a bonus up to this level gives
    // an empty list.
    const Table<BondData, int>* table = gameDataManager->TryGetBondDataByType(bondType);
    if (!table)
        return std::nullopt;
    Map<BonusStatTypeEnum, float> sums;
    // Stopping at the first record above the level relies on the records being in rising order. At
    // level 3, records of +5 attack, +2 defence, +5 attack and +4 attack give attack 10 and
    // defence 2; the fourth is not counted. A null record ends the sum as well.
    for (const auto& [level, record] : *table) {
        if (!record || record->Level > bondLevelInfo.Level)
            break;
        // A level without a bonus is passed over and does not end the loop, so bonuses on later
        // levels still count.
        if (!record->LevelBonusType || record->LevelBonusType == BonusStatTypeEnum::None)
            continue;
        // The first use of a type creates its entry at zero, so no separate insertion is needed.
        sums[record->LevelBonusType] += record->LevelBonusValue;
    }
    std::vector<UIBondStatNodeModel> rows;
    const Color tinted = TextStyleUtilities::GetColor(ColorStyleEnum::ColorBondStatNodeBackground);
    // The row count is read before the new row goes in, so it equals that row's index: rows 0 and
    // 2 get the transparent background, rows 1 and 3 the tinted one.
    for (const auto& [bonusType, sum] : sums)
        rows.push_back(CreateStatNodeModel(bonusType, sum, rows.size() % 2 == 0 ? NO_ALPHA_BACKGROUND_COLOR : tinted));
    return rows;
}

UIBondCurrentLevelGroupModel CharacterBondInfoUIModelConverter::CreateBondLevelModel(BondTypeEnum bondType,
                                                                                     const LevelInfo& info) const {
    UIBondCurrentLevelGroupModel model;
    model.LocalizedLevelText = LocalizationHelper::GetLocalizedString(LEVEL_TEXT, {std::to_string(info.Level)});
    // A bond type without a colour of its own falls back to opaque white.
    model.XPBarFillColor = bondType->TryGetXPColor().value_or(Color{1, 1, 1, 1});
    // Both figures are counted from the start of the current level. With 250 experience in a level
    // that runs from 200 to 400, progress is 50 and the span 200, so the bar is a quarter full and
    // the text is given 50 and 200.
    float progress = info.CurrentXP - info.CurrentLevelXPRequired;
    float span = info.NextLevelXPRequired - info.CurrentLevelXPRequired;
    if (info.IsReachMaxLevel) {
        // At the highest level the differences above are replaced: both figures become the same
        // required amount, so the text shows equal numbers beside a full bar.
        progress = span = gameDataManager->GetMaxLevelRequiredBondXP();
        model.XPBarFillAmount = 1;
    } else {
        // A level that takes no experience shows an empty bar rather than a division by zero.
        model.XPBarFillAmount = span > 0 ? progress / span : 0;
    }
    model.LocalizedXPValueText =
        LocalizationHelper::GetLocalizedString(XP_FORMAT, {GeneralNumber(progress), GeneralNumber(span)});
    return model;
}

UIBondNextLevelGroupModel CharacterBondInfoUIModelConverter::CreateNextLevelModel(BondTypeEnum bondType,
                                                                                  const LevelInfo& info) const {
    UIBondNextLevelGroupModel model;
    model.LocalizedHeaderText =
        LocalizationHelper::GetLocalizedString(info.IsReachMaxLevel ? MAX_LEVEL_TEXT : NEXT_LEVEL_TEXT);
    // Leaves before the lookup of the following level, so the highest level gets its header and no
    // stat row.
    if (info.IsReachMaxLevel)
        return model;
    const Table<BondData, int>* table = gameDataManager->TryGetBondDataByType(bondType);
    // A missing table and a missing record both end up as null here, and the model then has a
    // header without a row.
    const Shared<BondData> next = table ? table->GetOr(info.Level + 1) : nullptr;
    // Shows what the next level alone adds, not the new total: at level 3 it is the value of
    // record 4.
    if (next && next->LevelBonusType && next->LevelBonusType != BonusStatTypeEnum::None)
        model.StatNodeModels.push_back(
            CreateStatNodeModel(next->LevelBonusType, next->LevelBonusValue, NO_ALPHA_BACKGROUND_COLOR));
    return model;
}

UINodeSelectedModel
CharacterBondInfoUIModelConverter::CreateSelectedNodeModel(const std::string& characterId,
                                                           const std::string& partnerCharacterId) const {
    // Without a data manager the type stays empty. One type is compared with two different values,
    // so at most one flag is true, and both are false for a pair without a bond.
    const BondTypeEnum bondType =
        gameDataManager ? gameDataManager->TryGetCharacterBond(characterId, partnerCharacterId) : BondTypeEnum();
    return {bondType == BondTypeEnum::Friend, bondType == BondTypeEnum::Rival};
}

} // namespace pellinor
