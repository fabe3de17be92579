/*
 * Converts character records into what the squad screens need: card models, slot models and
 * sortable records. The three converters follow one path: look up the game data, look up the asset
 * data, let LookOf fill gaps in element, role and rarity, then copy the fields over. A failed
 * lookup is logged and gives no value, so callers have to handle an empty result. Sorting works on
 * the prepared records alone and compares them through a table of ten keys, whose order matches
 * that of the dropdown's entries.
 */
#include "game/squad/squad_visualizer_helper.h"

#include "game/data/character/character_stat_info.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor::SquadVisualizerHelper {
namespace {

// Entry i names what KEYS[i] compares, so the two tables must be reordered or extended together.
// The level entry has XP as its counterpart.
constexpr std::array<std::string_view, 10> SORT_TYPE_KEYS = {
    LocalizationKeys::Squad::CHARACTER_SORT_LEVEL,   LocalizationKeys::Squad::CHARACTER_SORT_QUALITY,
    LocalizationKeys::Squad::CHARACTER_SORT_ELEMENT, LocalizationKeys::Squad::CHARACTER_SORT_ROLE,
    LocalizationKeys::Squad::CHARACTER_SORT_NAME,    LocalizationKeys::Squad::CHARACTER_SORT_RANGE,
    LocalizationKeys::Squad::CHARACTER_SORT_MAX_HP,  LocalizationKeys::Squad::CHARACTER_SORT_ATK,
    LocalizationKeys::Squad::CHARACTER_SORT_DEF,     LocalizationKeys::Squad::CHARACTER_SORT_RST};

/// The icons and effects that the card and the slot share.
struct CharacterLook {
    // After LookOf these three hold either the record's value or a default, which is why the
    // converters read through them without a test.
    ElementTypeEnum Element;
    CharacterRoleEnum Role;
    CharacterRarityEnum Rarity;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor;
    Color BGVFXColor;
};

CharacterLook LookOf(const BaseCharacterData& data, int quality) {
    CharacterLook look;
    // The emptiness test has to precede front(). Just the first element counts: a character with
    // two elements is shown and sorted by the first.
    look.Element = data.ElementTypes.empty() || !data.ElementTypes.front() ? DEFAULT_CHARACTER_ELEMENT_TYPE
                                                                           : data.ElementTypes.front();
    look.Role = data.Role ? data.Role : DEFAULT_CHARACTER_ROLE_TYPE;
    look.Rarity = data.CharacterRarity ? data.CharacterRarity : DEFAULT_CHARACTER_RARITY_TYPE;
    // Reads look.Rarity, so the rarity default must already be in place; a record without a rarity
    // gets the effects of the default one.
    std::tie(look.QualityVFXToShowAmount, look.QualityVFXColor) =
        CharacterHelper::GetDisplayQualityVFXInfo(look.Rarity, quality);
    // This colour depends on the rarity alone; whether the background effect is shown is decided
    // in the converters from the quality.
    look.BGVFXColor = look.Rarity->TryGetHighStarQualityVFXColor().value_or(Color{});
    return look;
}

std::string AtlasName(UISpriteAtlasEnum atlas) {
    return std::string(atlas->AtlasName);
}

/// One key of a sort: its comparison in the key's natural direction, negative when the first comes first.
using SortKey = int (*)(const CharacterDataForSorting&, const CharacterDataForSorting&);

// Needs nothing but operator<, so the same template serves numbers and strings. 3 against 5 gives
// -1, 5 against 3 gives 1 and equal values give 0; a minus sign before the call reverses the
// order.
template <class T>
int Ascending(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares without regard to case first and breaks a tie by the exact text. So anna comes before
// Bella, although a plain comparison would put the capital B first; Anna and anna tie when folded,
// and the exact comparison then puts Anna first.
int CompareNames(const std::string& a, const std::string& b) {
    const auto lower = [](std::string text) {
        // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
        // values other than EOF, which a byte above 127 can become as a plain char. Folding goes
        // byte by byte, so letters stored in several bytes are not folded as letters.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    const int folded = Ascending(lower(a), lower(b));
    return folded != 0 ? folded : Ascending(a, b);
}

// In the fixed order of the tie-breaks: XP, quality, element, role, name, range, health, attack, defence, restoration.
constexpr std::array<SortKey, 10> KEYS = {
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return -Ascending(a.XP, b.XP); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return -Ascending(a.Quality, b.Quality); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return Ascending(a.Element, b.Element); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return Ascending(a.Role, b.Role); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return CompareNames(a.Name, b.Name); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) {
        // Not negated, unlike the four figures after it: the shorter range comes first in the
        // natural direction.
        return Ascending(a.AttackRange, b.AttackRange);
    },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return -Ascending(a.Health, b.Health); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return -Ascending(a.Attack, b.Attack); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) { return -Ascending(a.Defense, b.Defense); },
    [](const CharacterDataForSorting& a, const CharacterDataForSorting& b) {
        // Negated, so the higher value comes first, as for XP and quality.
        return -Ascending(a.Restoration, b.Restoration);
    },
};

} // namespace

std::optional<UISquadCharacterCardModel> ConvertToUISquadCharacterCardModel(const std::string& characterId, int quality,
                                                                            int level, bool isPactMemberTagActive) {
    // An empty id returns silently, in contrast to the failed lookups below, which are logged.
    if (characterId.empty())
        return std::nullopt;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // Without a data manager data stays null, so the next test covers that case too and gameData
    // can be dereferenced after it.
    const Shared<BaseCharacterData> data = gameData ? gameData->TryGetCharacterData(characterId) : nullptr;
    if (!data) {
        LogError(fmt::format("ConvertToUISquadCharacterCardModel: Fail to find data of character <{}>.", characterId));
        return std::nullopt;
    }
    // The playable record supplies the showcase model path and the name key, two things that the
    // slot model does not carry.
    const Shared<PlayableCharacterAssetData> asset = gameData->TryGetPlayableCharacterAssetData(characterId);
    if (!asset) {
        LogError(
            fmt::format("ConvertToUISquadCharacterCardModel: Fail to find asset data of character <{}>.", characterId));
        return std::nullopt;
    }
    const CharacterLook look = LookOf(*data, quality);
    UISquadCharacterCardModel model;
    model.CharacterID = characterId;
    // Quality and level are taken as given and not compared with the player's data, so the caller
    // decides whose progress the card shows.
    model.Quality = quality;
    model.QualityVFXToShowAmount = look.QualityVFXToShowAmount;
    model.QualityVFXColor = look.QualityVFXColor;
    model.Level = level;
    model.ModelName = asset->ShowcaseCharacterModelPath;
    model.LocalizationName = asset->LocalizedNameKey;
    model.CharacterIconAtlasName = asset->CombineCharacterIconAtlas;
    model.CharacterIconSpriteName = asset->CombineCharacterIconName;
    model.CharacterRoleAtlasName = AtlasName(UISpriteAtlasEnum::RoleIconAtlas);
    model.CharacterRoleSpriteName = std::string(look.Role->IconName);
    model.ElementIconAtlasName = AtlasName(UISpriteAtlasEnum::ElementAtlas);
    model.ElementIconSpriteName = std::string(look.Element->BgName);
    model.RarityFrameIconAtlasName = AtlasName(UISpriteAtlasEnum::CharacterRarityAtlas);
    model.RarityFrameIconSpriteName = std::string(look.Rarity->CharacterFrameIconName);
    model.RarityBackgroundIconAtlasName = AtlasName(UISpriteAtlasEnum::CharacterRarityBGAtlas);
    model.RarityBackgroundIconSpriteName = std::string(look.Rarity->BackgroundIconName);
    model.RarityIconSpriteName = std::string(look.Rarity->StarIconName);
    model.IsShowBGVFX = CharacterHelper::IsHighQuality(quality);
    model.BGVFXColor = look.BGVFXColor;
    model.IsPactMemberTagActive = isPactMemberTagActive;
    return model;
}

// Follows the same steps as the card conversion, but from the general asset record.
// HighlightTextKey is not filled in here; a caller that wants the highlight's word to follow the
// language has to set it on the result.
std::optional<UISquadCharacterSlotModel> ConvertToUISquadCharacterSlotModel(const std::string& characterId, int quality,
                                                                            int level, bool isHighlight,
                                                                            std::optional<std::string> highlightText,
                                                                            bool isPactMemberTagActive) {
    if (characterId.empty())
        return std::nullopt;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<BaseCharacterData> data = gameData ? gameData->TryGetCharacterData(characterId) : nullptr;
    if (!data) {
        LogError(fmt::format("ConvertToUISquadCharacterSlotModel: Fail to find data of character <{}>.", characterId));
        return std::nullopt;
    }
    // The general asset record, so that characters held only as enemies convert too.
    const Shared<BaseCharacterAssetData> asset = gameData->TryGetCharacterAssetData(characterId);
    if (!asset) {
        LogError(
            fmt::format("ConvertToUISquadCharacterSlotModel: Fail to find asset data of character <{}>.", characterId));
        return std::nullopt;
    }
    const CharacterLook look = LookOf(*data, quality);
    UISquadCharacterSlotModel model;
    model.Id = characterId;
    model.Quality = quality;
    model.QualityVFXToShowAmount = look.QualityVFXToShowAmount;
    model.QualityVFXColor = look.QualityVFXColor;
    model.Level = level;
    model.IsHighlight = isHighlight;
    // Moved out of the by-value parameter, which must not be read for its text after this point.
    model.HighlightText = std::move(highlightText);
    model.IsPactMemberTagActive = isPactMemberTagActive;
    model.CharacterIconAtlasName = asset->CombineCharacterIconAtlas;
    model.CharacterIconSpriteName = asset->CombineCharacterIconName;
    model.CharacterRoleAtlasName = AtlasName(UISpriteAtlasEnum::RoleIconAtlas);
    model.CharacterRoleSpriteName = std::string(look.Role->IconName);
    model.ElementIconAtlasName = AtlasName(UISpriteAtlasEnum::ElementAtlas);
    model.ElementIconSpriteName = std::string(look.Element->BgName);
    // The rarity fields have slightly different names from those in the card model, but take the
    // same atlases and sprite names.
    model.RarityBackgroundAtlasName = AtlasName(UISpriteAtlasEnum::CharacterRarityBGAtlas);
    model.RarityBackgroundSpriteName = std::string(look.Rarity->BackgroundIconName);
    model.RarityFrameAtlasName = AtlasName(UISpriteAtlasEnum::CharacterRarityAtlas);
    model.RarityFrameSpriteName = std::string(look.Rarity->CharacterFrameIconName);
    model.RarityIconSpriteName = std::string(look.Rarity->StarIconName);
    model.IsShowBGVFX = CharacterHelper::IsHighQuality(quality);
    model.BGVFXColor = look.BGVFXColor;
    return model;
}

// The two ids are kept apart: id is the caller's own handle and comes back unchanged in record.ID,
// while the lookups use the character id inside the stat info. Nothing here requires them to be
// equal.
std::optional<CharacterDataForSorting> ConvertToCharacterDataForSorting(const std::string& id,
                                                                        const CharacterStatInfo* characterStatInfo) {
    if (!characterStatInfo)
        return std::nullopt;
    const std::string& characterId = characterStatInfo->CharacterID;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<BaseCharacterData> data = gameData ? gameData->TryGetCharacterData(characterId) : nullptr;
    if (!data) {
        LogError(fmt::format("ConvertToCharacterDataForSorting: Fail to find data of character <{}>.", characterId));
        return std::nullopt;
    }
    const Shared<PlayableCharacterAssetData> asset = gameData->TryGetPlayableCharacterAssetData(characterId);
    if (!asset) {
        LogError(
            fmt::format("ConvertToCharacterDataForSorting: Fail to find asset data of character <{}>.", characterId));
        return std::nullopt;
    }
    // Needed for the element and role, so that a character whose record lacks them sorts under the
    // defaults.
    const CharacterLook look = LookOf(*data, characterStatInfo->Quality);
    CharacterDataForSorting record;
    record.ID = id;
    record.CharacterID = characterId;
    record.XP = characterStatInfo->XP;
    record.Quality = characterStatInfo->Quality;
    // Storing the sort order as a plain value lets KEYS compare elements and roles with Ascending.
    record.Element = look.Element->SortOrder;
    record.Role = look.Role->SortOrder;
    // The name is resolved to text here, so records made before a change of language keep the old
    // text and have to be rebuilt for a correct name sort.
    record.Name = LocalizationHelper::GetLocalizedString(asset->LocalizedNameKey);
    record.AttackRange = characterStatInfo->BaseAttackRange;
    record.Health = characterStatInfo->Health;
    record.Attack = characterStatInfo->Attack;
    record.Defense = characterStatInfo->Defense;
    record.Restoration = characterStatInfo->Restoration;
    return record;
}

std::optional<std::vector<CharacterDataForSorting>>
SortCharacterData(CharacterSortTypeEnum sortType, bool isOrderDown, const std::vector<CharacterDataForSorting>& list) {
    // The enum's value is used directly as an index into KEYS, so its numbering has to match that
    // table. A value outside 0 to 9 gives no list at all, not an unsorted one.
    const int first = static_cast<int>(sortType);
    if (first < 0 || first >= int(KEYS.size())) {
        LogError(fmt::format("{0}: No handle case for type {1}.", "SortCharacterData", first));
        return std::nullopt;
    }
    // The sort type's own key first, then the other nine in their fixed order.
    std::vector<SortKey> keys = {KEYS[first]};
    // For sort type 1 the keys run quality, XP, element, role and so on; the chosen key is skipped
    // here because it already stands in front.
    for (int i = 0; i < int(KEYS.size()); ++i)
        if (i != first)
            keys.push_back(KEYS[i]);
    // Down keeps the keys' natural direction and up reverses it, tie-breaks included. For
    // qualities 5 and 3 the quality key gives -1: times 1 it is negative and 5 comes first, times
    // -1 it is positive and 3 comes first.
    const int direction = isOrderDown ? 1 : -1;
    std::vector<CharacterDataForSorting> sorted = list;
    // Stable, so records that are equal under all ten keys keep their input order in both
    // directions.
    std::ranges::stable_sort(sorted, [&](const CharacterDataForSorting& a, const CharacterDataForSorting& b) {
        for (const SortKey key : keys)
            if (const int order = key(a, b); order != 0)
                return order * direction < 0;
        // Equal records must compare as not less, whichever comes first; returning true here would
        // break the strict ordering that the sort requires.
        return false;
    });
    return sorted;
}

// Gives localization keys, not texts, in the order of KEYS, so an option's position is also the
// number that SortCharacterData expects.
std::vector<std::string> GetCharacterSortTypeDropdownOptions() {
    return {SORT_TYPE_KEYS.begin(), SORT_TYPE_KEYS.end()};
}

// The message goes in as an argument and not as the format, so braces in a character id are not
// read as placeholders.
void LogError(std::string_view message) {
    Logger("{0}| ", "pellinor.SquadVisualizerHelper").On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor::SquadVisualizerHelper
