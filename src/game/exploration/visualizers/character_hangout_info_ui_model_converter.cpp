/*
 * Turns the hangout menu's records into display models that hold finished text, sprite names,
 * colours and bar ratios, and orders the selection list. Each conversion looks up a character's
 * asset data and then fills its model. When a lookup fails it logs an error, and the list
 * conversion drops that entry while the single conversions return nullopt. Sorting is a separate
 * static step on models that are already converted, because the name order compares the localized
 * text. The one piece of state is the game data reference, which only the interacting-character
 * conversion reads.
 */
#include "game/exploration/visualizers/character_hangout_info_ui_model_converter.h"

#include "engine/core/text_order.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {

namespace {
constexpr Logger LOG("CharacterHangoutInfoUIModelConverter| ");

// Despite its name, key is a two-argument comparator and not a projection: it must return true
// when a goes before b, and false for equal items. Stability matters, since nodes that compare
// equal keep the order in which they came.
template <class Key>
void StableSortBy(std::vector<UIHangoutCharacterSelectionNodeModel>& models, Key key) {
    std::ranges::stable_sort(models, [&key](const auto& a, const auto& b) { return key(a, b); });
}

} // namespace

CharacterHangoutInfoUIModelConverter::CharacterHangoutInfoUIModelConverter(GameDataManager* gameDataManager)
    : gameDataManager(gameDataManager) {}

// After this, ConvertUIHangoutInteractingCharacter finds no data and returns nullopt for each ID.
// The other two conversions go through the static CharacterHelper and do not depend on this
// reference.
void CharacterHangoutInfoUIModelConverter::Dispose() {
    gameDataManager = nullptr;
}

// The values are matched by position, as sprite and atlas pairs for icon, background and frame.
// Their order has to follow the fields of UIHangoutCharacterIconModel, since two swapped values of
// the same type would still compile. Being static, it also serves ExplorationVisualizer, which has
// no converter instance.
UIHangoutCharacterIconModel CharacterHangoutInfoUIModelConverter::ToIconModel(const CharacterIconAssetData& icon) {
    return {icon.IconSpriteName,
            icon.IconAtlasName,
            icon.RarityBackgroundSpriteName,
            icon.RarityBackgroundAtlasName,
            icon.RarityFrameSpriteName,
            icon.RarityFrameAtlasName};
}

std::vector<UIHangoutCharacterSelectionNodeModel>
CharacterHangoutInfoUIModelConverter::ConvertToUIHangoutCharacterSelectionNodeListModel(
    const std::vector<HangoutCharacterSelectionNodeInfoModel>& infos) const {
    std::vector<UIHangoutCharacterSelectionNodeModel> models;
    // Skipped records leave no gap, so a position in the result need not match the position in
    // infos. Use CharacterId to relate the two.
    for (const HangoutCharacterSelectionNodeInfoModel& info : infos) {
        const std::optional<CharacterIconAssetData> icon =
            CharacterHelper::TryGetCharacterIconAssetData(info.CharacterId);
        if (!icon) {
            LOG.Error("ConvertToUIHangoutSelectedCharacterModel: Failed to get {} character icon asset data",
                      info.CharacterId);
            continue;
        }
        // A record without a bond type takes the same path as a bond type without a colour: both
        // give nullopt here and are dropped below.
        const std::optional<Color> color = info.BondType ? info.BondType->TryGetXPColor() : std::nullopt;
        if (!color) {
            LOG.Error("{}: Fail to get bond color for bond type {}.",
                      "ConvertToUIHangoutCharacterSelectionNodeListModel", info.BondType.Value());
            continue;
        }
        // Designated initializers must keep the declaration order of the struct. BarRatio is set
        // to 1 at the maximum level or when the next level requires 0 or less, which also keeps
        // the division away from a zero divisor.
        models.push_back({.CharacterId = info.CharacterId,
                          .CharacterIconModel = ToIconModel(*icon),
                          .CharacterNameText = LocalizationHelper::GetLocalizedString(icon->NameLocalizationKey),
                          .LevelText = std::to_string(info.BondLevel),
                          .BondXP = info.BondXP,
                          .BarRatio = info.IsMaxLevel || info.NextBondLevelXPRequired <= 0
                                          ? 1.0f
                                          : info.BondXP / info.NextBondLevelXPRequired,
                          .BarColor = *color,
                          .IsMaxLevel = info.IsMaxLevel,
                          .Role = info.Role,
                          .ElementType = info.ElementType,
                          .BondType = info.BondType});
    }
    return models;
}

std::optional<UIHangoutSelectedCharacterModel>
CharacterHangoutInfoUIModelConverter::ConvertToUIHangoutSelectedCharacterModel(
    const HangoutSelectedCharacterInfoModel& info) const {
    const std::optional<CharacterIconAssetData> icon = CharacterHelper::TryGetCharacterIconAssetData(info.CharacterId);
    if (!icon) {
        LOG.Error("ConvertToUIHangoutSelectedCharacterModel: Failed to get {} character icon asset data",
                  info.CharacterId);
        return std::nullopt;
    }
    const std::optional<Color> color = info.BondType ? info.BondType->TryGetXPColor() : std::nullopt;
    if (!color) {
        LOG.Error("{}: Fail to get bond color for bond type {}.", "ConvertToUIHangoutSelectedCharacterModel",
                  info.BondType.Value());
        return std::nullopt;
    }
    UIHangoutSelectedCharacterModel model{.CharacterIconModel = ToIconModel(*icon),
                                          .CharacterNameText =
                                              LocalizationHelper::GetLocalizedString(icon->NameLocalizationKey),
                                          .LevelText = std::to_string(info.BondLevel),
                                          .BarColor = *color,
                                          .IsMaxLevel = info.IsMaxLevel,
                                          .IsReachingMaxLevel = info.IsReachingMaxLevel};
    // Here only the requirement decides, not IsMaxLevel. The expected XP may run past the next
    // level, so its ratio is clamped: 150 expected of 100 required gives 1. The current ratio is
    // not clamped. With a requirement of 0 the current bar is full and the expected one empty.
    if (info.NextBondLevelXPRequired > 0) {
        model.BarCurrentRatio = info.BondXP / info.NextBondLevelXPRequired;
        model.BarExpectedRatio = Clamp01(info.ExpectedBondXP / info.NextBondLevelXPRequired);
    } else {
        model.BarCurrentRatio = 1;
        model.BarExpectedRatio = 0;
    }
    return model;
}

std::optional<UIInteractingCharacterModel> CharacterHangoutInfoUIModelConverter::ConvertUIHangoutInteractingCharacter(
    const HangoutInteractingCharacterInfoModel& info) const {
    // The null test on gameDataManager covers the time after Dispose, so a late call ends in the
    // logged nullopt below.
    const Shared<PlayableCharacterAssetData> assetData =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(info.CharacterId) : nullptr;
    if (!assetData) {
        LOG.Error("ConvertUIHangoutInteractingCharacter: gameData doesn't contain playable character asset data for "
                  "ID {}",
                  info.CharacterId);
        return std::nullopt;
    }
    // Both texts are resolved now, in the current language. The model does not follow a later
    // language change and has to be built again from info.
    return UIInteractingCharacterModel{LocalizationHelper::GetLocalizedString(assetData->LocalizedNameKey),
                                       LocalizationHelper::GetLocalizedString(info.DialogLocalizationKey),
                                       info.CharacterStatus};
}

void CharacterHangoutInfoUIModelConverter::SortCharacterSelectionNodeModels(
    std::vector<UIHangoutCharacterSelectionNodeModel>& models, HangoutCharacterSortingTypeEnum sortType,
    bool isSortAscending) {
    using Node = UIHangoutCharacterSelectionNodeModel;
    // These three give a missing type the order 0, so it sorts before positive orders when
    // ascending and after them when descending.
    const auto bondOrder = [](const Node& node) { return node.BondType ? node.BondType->SortOrder : 0; };
    const auto elementOrder = [](const Node& node) { return node.ElementType ? node.ElementType->SortOrder : 0; };
    const auto roleOrder = [](const Node& node) { return node.Role ? node.Role->SortOrder : 0; };
    // Compares BondXP, not the level text. Equal XP falls back to the bond order, highest first
    // whatever the direction: with orders 1 and 3 at the same XP, 3 comes first both ways.
    if (sortType == HangoutCharacterSortingTypeEnum::BondLevel)
        return StableSortBy(models, [&](const Node& a, const Node& b) {
            if (a.BondXP != b.BondXP)
                return isSortAscending ? a.BondXP < b.BondXP : a.BondXP > b.BondXP;
            return bondOrder(a) > bondOrder(b);
        });
    // The flag turns only the bond order round. Within one bond order, the higher XP comes first
    // in both directions.
    if (sortType == HangoutCharacterSortingTypeEnum::BondType)
        return StableSortBy(models, [&](const Node& a, const Node& b) {
            if (bondOrder(a) != bondOrder(b))
                return isSortAscending ? bondOrder(a) < bondOrder(b) : bondOrder(a) > bondOrder(b);
            return a.BondXP > b.BondXP;
        });
    // With the flag set, a positive comparison puts a first, so the list runs from Z to A; with it
    // cleared, from A to Z.
    if (sortType == HangoutCharacterSortingTypeEnum::Name)
        return StableSortBy(models, [&](const Node& a, const Node& b) {
            const int order = CompareForReading(a.CharacterNameText, b.CharacterNameText);
            return isSortAscending ? order > 0 : order < 0;
        });
    // Element and role have no second key, so nodes of the same order stay as they were passed in.
    if (sortType == HangoutCharacterSortingTypeEnum::Element)
        return StableSortBy(models, [&](const Node& a, const Node& b) {
            return isSortAscending ? elementOrder(a) < elementOrder(b) : elementOrder(a) > elementOrder(b);
        });
    if (sortType == HangoutCharacterSortingTypeEnum::Role)
        return StableSortBy(models, [&](const Node& a, const Node& b) {
            return isSortAscending ? roleOrder(a) < roleOrder(b) : roleOrder(a) > roleOrder(b);
        });
    // Reached only for a sorting type that no branch handles, as each branch returns. The models
    // then keep their order.
    LOG.Error("SortCharacterSelectionNodeModels: Invalid sorting type {}", sortType.Value());
}

} // namespace pellinor
