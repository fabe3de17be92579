/*
 * Turns a squad and two parallel arrays of slot data into the two pair models that the squad
 * panels draw. BuildSquadModel first makes a card per slot from that character's stats, then joins
 * slots 0 and 1, and 2 and 3, and adds each pair's bond. A bond has two independent sources: its
 * level comes from XP stored on the player models, its type from the squad's pairing info. Nothing
 * is kept between calls; the managers are looked up in SharedContext when needed, and a missing
 * one gives an empty result.
 */
#include "game/squad/squad_pair_model_builder.h"

#include "game/app/game_controller.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/squad_visualizer_helper.h"

namespace pellinor::SquadPairModelBuilder {
namespace {

constexpr std::string_view FRIENDSHIP_LEVEL_INFO = LocalizationKeys::Squad::FRIENDSHIP_LEVEL_INFO;
constexpr std::string_view RIVALRY_LEVEL_INFO = LocalizationKeys::Squad::RIVALRY_LEVEL_INFO;

// Has the character manager compute stats from this player's own progress and keeps just the
// quality and level for the card. A missing manager or a failed stats lookup gives no card, and
// the pair model then carries no value for that side.
std::optional<UISquadCharacterCardModel> CardOf(const SquadInfo& squad, const PlayerCharacterModel& player,
                                                const Shared<PlayableCharacterData>& playable) {
    const Ref<GameController> gameController = SharedContext::Get<GameController>();
    const Ref<CharacterManager> characters = gameController ? gameController->GetCharacterManager().Get() : nullptr;
    if (!characters)
        return std::nullopt;
    OverrideStatConfig config(player.XP, player.Quality, player.LimitBreak, player.AnimaGearPathsProgression,
                              player.CharacterSkillsProgression, player.EnhancementPresets,
                              player.EnhancementPresetIndex, player.CharacterBondsProgression, playable);
    config.IsBondStatCalculationDisable = true;
    config.IsSquadElementStatCalculationDisable = true;
    const Shared<CharacterStatInfo> stats = characters->TryGetPlayerCharacterStatInfo(playable->ID, nullptr, config);
    if (!stats)
        return std::nullopt;
    // The tag goes to the slot whose character id equals the rented character's id; a squad
    // without a rented character tags no one.
    const bool isPactMember = squad.RentedCharacter && squad.RentedCharacter->Id == playable->ID;
    return SquadVisualizerHelper::ConvertToUISquadCharacterCardModel(playable->ID, stats->Quality, stats->Level,
                                                                     isPactMember);
}

// A slot without pairing info yields an empty type, which the functions below treat as no bond.
BondTypeEnum BondTypeOf(const SquadInfo& squad, int slot) {
    const Shared<CharacterPairingInfo> pairing = squad.TryGetCharacterPairingInfo(slot);
    return pairing ? pairing->BondType : BondTypeEnum();
}

} // namespace

// The bond is read in one direction: the bond id belongs to the second character and the XP to the
// first, so swapping the arguments can give another level. A missing partner, manager or bond id
// gives level 0 with zero XP.
PairBondLevel GetPairBondLevel(const PlayerCharacterModel* first, const PlayerCharacterModel* second) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!first || !second || !gameData)
        return {};
    const std::optional<std::string> bondId = gameData->TryGetBondID(second->CharacterID);
    if (!bondId)
        return {};
    const GameDataManager::BondLevelProgress progress = gameData->GetBondLevelByXP(first->GetBondXP(*bondId));
    return {progress.Level, progress.CurrentLevelXP, progress.NextLevelXPRequired, progress.IsMaxLevel};
}

float GetBondPercent(const PairBondLevel& bond) {
    // Tested first, so a full bar does not depend on the XP values. Below the maximum, 30 XP of
    // the 120 that the level needs gives 0.25.
    if (bond.IsMaxLevel)
        return 1;
    return bond.LevelXP > 0 ? bond.CurrentLevelXP / bond.LevelXP : 0;
}

SquadPairTypeEnum ConvertBondEnum(BondTypeEnum bondType) {
    // No bond is an ordinary case and passes without a log line, whereas an unhandled type is
    // logged and then also shown as None.
    if (!bondType)
        return SquadPairTypeEnum::None;
    if (bondType == BondTypeEnum::Friend)
        return SquadPairTypeEnum::Friend;
    if (bondType == BondTypeEnum::Rival)
        return SquadPairTypeEnum::Rival;
    Logger().Error("{0} - No handle case for bond type {1}", "ConvertBondEnum", bondType.Value());
    return SquadPairTypeEnum::None;
}

std::string GetBondTypeLocalizedString(BondTypeEnum bondType, int bondLevel) {
    if (!bondType)
        return {};
    std::string_view key;
    if (bondType == BondTypeEnum::Friend)
        key = FRIENDSHIP_LEVEL_INFO;
    else if (bondType == BondTypeEnum::Rival)
        key = RIVALRY_LEVEL_INFO;
    else
        Logger().Error("{0} - No handle case for bond type : {1}.", "GetBondTypeLocalizedString", bondType.Value());
    // The key is still empty here when the type was not handled above, so the logged case ends
    // with an empty text.
    if (key.empty())
        return {};
    return LocalizationHelper::TryGetLocalizedString(key)
               ? LocalizationHelper::GetLocalizedString(key, std::vector<std::string>{std::to_string(bondLevel)})
               : std::string();
}

std::optional<UISquadModel> BuildSquadModel(const SquadInfo& squadInfo,
                                            const std::vector<Shared<PlayerCharacterModel>>& playerCharacterDatas,
                                            const std::vector<Shared<PlayableCharacterData>>& characterDatas,
                                            std::string_view owner, std::string_view lengthMismatch) {
    // Must come before the loop and the pair lambda, which index both arrays up to slot 3 without
    // a check of their own.
    if (int(playerCharacterDatas.size()) != REQUIRED_CHARACTER_DATA_LENGTH ||
        int(characterDatas.size()) != REQUIRED_CHARACTER_DATA_LENGTH) {
        Logger("{0}| ", owner).Error("{}", lengthMismatch);
        return std::nullopt;
    }
    std::array<std::optional<UISquadCharacterCardModel>, REQUIRED_CHARACTER_DATA_LENGTH> cards;
    // An empty entry in either array leaves that slot's card without a value; the rest of the
    // squad is still built.
    for (int slot = 0; slot < REQUIRED_CHARACTER_DATA_LENGTH; ++slot)
        if (playerCharacterDatas[slot] && characterDatas[slot])
            cards[slot] = CardOf(squadInfo, *playerCharacterDatas[slot], characterDatas[slot]);

    // With first = 2 the pair takes cards 2 and 3 and the pairing info of slot 2, so a pair's bond
    // type is looked up at its first slot.
    const auto pair = [&](int first, int bondSlot) {
        UISquadPairModel model;
        model.FirstCharacter = cards[first];
        model.SecondCharacter = cards[first + 1];
        const PairBondLevel bond =
            GetPairBondLevel(playerCharacterDatas[first].Get(), playerCharacterDatas[first + 1].Get());
        const BondTypeEnum type = BondTypeOf(squadInfo, bondSlot);
        model.BondLevel = bond.Level;
        model.CurrentBondLevelPercent = GetBondPercent(bond);
        model.IsBondLevelMax = bond.IsMaxLevel;
        model.BondType = ConvertBondEnum(type);
        // A colour with all four components at zero stands in when there is no bond type or the
        // type has no XP colour.
        model.BondColor = type ? type->TryGetXPColor().value_or(Color{0, 0, 0, 0}) : Color{0, 0, 0, 0};
        model.BondLocalizedString = GetBondTypeLocalizedString(type, bond.Level);
        return model;
    };
    return UISquadModel{pair(0, FIRST_PAIR_BOND_INDEX), pair(2, SECOND_PAIR_BOND_INDEX)};
}

} // namespace pellinor::SquadPairModelBuilder
