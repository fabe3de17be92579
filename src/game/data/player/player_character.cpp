/*
 * Holds the characters the player owns, their bond XP, the marks on newly gained characters, and
 * the squads. Backend characters are turned into models whose bonds come from one shared table,
 * and both kinds of reply end in the `SetData` that takes models. That one swaps the owned set,
 * marks gains, saves the marks to the preferences and raises the update. The bond table must be
 * filled from game data before a reply is applied or a model is built.
 */
#include "game/data/player/player_character.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| {1}: ", "PlayerCharacter");
constexpr char NEW_OWNED_CHARACTER_KEY[] = "NewOwnedCharacter";

} // namespace

void PlayerCharacter::SetData(const std::vector<Shared<CharacterModel>>& characters,
                              const BondTable& bondProgressions) {
    // The order matters: `ApplyBondProgressions` writes only into rows that exist, and
    // `OwnedModelOf` then takes its row from the finished table.
    EnsureBondTable();
    ApplyBondProgressions(bondProgressions);

    std::vector<Shared<PlayerCharacterModel>> models;
    for (const Shared<CharacterModel>& character : characters) {
        if (!character->IsLocked)
            models.push_back(OwnedModelOf(*character));
    }
    SetData(models);
}

// Merges a partial reply by building the full list and passing it on. With A and B held, a reply
// of B as locked and C as unlocked leaves A and C. Bond XP is not part of such a reply and stays
// as it was.
void PlayerCharacter::SetChangedData(const std::vector<Shared<CharacterModel>>& changed) {
    EnsureBondTable();
    const auto isNamed = [&changed](const std::string& id) {
        return std::ranges::any_of(changed,
                                   [&id](const Shared<CharacterModel>& c) { return c && c->CharacterID == id; });
    };
    std::vector<Shared<PlayerCharacterModel>> models;
    // Characters the reply doesn't name keep their present model, so references to it stay good.
    for (const auto& [id, held] : ownedCharacters) {
        if (!isNamed(id))
            models.push_back(held);
    }
    for (const Shared<CharacterModel>& character : changed) {
        if (character && !character->IsLocked)
            models.push_back(OwnedModelOf(*character));
    }
    SetData(models);
}

// The model shares its bond row with `bondTable`, so later bond replies show up in it without a
// rebuild. The row must therefore not be edited as if it were the model's own.
Shared<PlayerCharacterModel> PlayerCharacter::OwnedModelOf(const CharacterModel& character) const {
    return MakeShared<PlayerCharacterModel>(PlayerCharacterModel{
        .CharacterID = character.CharacterID,
        .XP = character.XP,
        .Quality = character.Quality,
        .LimitBreak = character.LimitBreak,
        .AnimaGearPathsProgression = character.AnimaGearPathsProgression,
        .CharacterSkillsProgression = character.CharacterSkillsProgression,
        .CharacterBondsProgression = GetBondProgression(character.CharacterID),
        .EnhancementPresets = character.EnhancementPresetsByPresetIndex,
        .EnhancementPresetIndex = character.EnhancementPresetIndex,
        .EnhancementCount = character.EnhancementCount,
    });
}

void PlayerCharacter::SetData(const std::vector<Shared<PlayerCharacterModel>>& characters) {
    // Asked before `MarkFilled`, because the answer has to be about the fills before this one.
    const bool isFirstFill = !Verify();
    MarkFilled();
    // The stored marks are loaded before anything is added, or the next save would overwrite them
    // with the new ones alone.
    if (isFirstFill)
        LoadNewOwnedCharacterIds();

    // Only a gain measured against characters already held is new: neither the first fill nor one after a fill
    // that held none marks anything.
    const bool canMarkNew = !isFirstFill && !ownedCharacters.empty();
    // Built aside, since the loop still compares against the characters held so far.
    RecordsById<PlayerCharacterModel> owned;
    bool hasGained = false;
    for (const Shared<PlayerCharacterModel>& character : characters) {
        if (character->IsLocked)
            continue;
        owned[character->CharacterID] = character;
        // `|=` runs the insert for each gain, where `||` would stop after the first. With A held
        // and A, B and C arriving, B and C are marked and saved together once. An id that is
        // already marked causes no save.
        if (canMarkNew && !ownedCharacters.contains(character->CharacterID))
            hasGained |= newOwnedCharacterIds.insert(character->CharacterID);
    }
    ownedCharacters = std::move(owned);
    if (hasGained)
        SaveNewOwnedCharacterIds();
    RaisePlayerCharacterUpdated();
}

// Updates the bonds of characters already held. Without any, the reply is not kept for later and
// no event is raised.
void PlayerCharacter::SetData(const BondTable& bondProgressions) {
    if (ownedCharacters.empty())
        return;
    ApplyBondProgressions(bondProgressions);
    // Points each model at the table's row, which matters for models that came in with a row of
    // their own.
    for (const auto& [id, character] : ownedCharacters)
        character->CharacterBondsProgression = GetBondProgression(id);
    RaisePlayerCharacterUpdated();
}

// The marks are stored under one key that names no account, so they have to go when the account
// changes. Otherwise they stay in the preferences for the next first fill to load.
void PlayerCharacter::ClearData(bool isAccountChanged) {
    if (isAccountChanged)
        Service<Preferences>().DeleteKey(NEW_OWNED_CHARACTER_KEY);
    BasePlayerData::ClearData(isAccountChanged);
}

// Null for a character the player doesn't own, which is no error; just an empty id is logged.
Shared<PlayerCharacterModel> PlayerCharacter::TryGetUnlockedCharacter(std::string_view characterId) const {
    if (characterId.empty()) {
        LOG.Error("id of character should not be null or empty.");
        return nullptr;
    }
    return ownedCharacters.GetOr(characterId);
}

// The table is keyed by bond ids, so both character ids are translated first. If neither has one,
// the log names `characterId`.
std::optional<float> PlayerCharacter::TryGetBondXPByCharacterId(const std::string& characterId,
                                                                const std::string& partnerCharacterId) const {
    if (characterId.empty() || partnerCharacterId.empty()) {
        LOG.Error("id of character should not be null or empty.");
        return std::nullopt;
    }
    const GameDataManager& gameData = Require<GameDataManager>();
    const std::optional<std::string> bondId = gameData.TryGetBondID(characterId);
    const std::optional<std::string> partnerBondId = gameData.TryGetBondID(partnerCharacterId);
    if (!bondId || !partnerBondId) {
        LOG.Error("can't get character bondID with character ID : {}.", bondId ? partnerCharacterId : characterId);
        return std::nullopt;
    }
    return TryGetBondXPByBondId(*bondId, *partnerBondId);
}

// Reads the one direction asked for: the row of `bondId`, then the entry of the partner. An XP of
// 0 is a real value; a missing pair gives no value and is logged.
std::optional<float> PlayerCharacter::TryGetBondXPByBondId(std::string_view bondId,
                                                           std::string_view partnerBondId) const {
    const Shared<BondRow> row = bondTable.GetOr(bondId);
    if (const float* xp = row ? row->TryGet(partnerBondId) : nullptr)
        return *xp;
    LOG.Error("can't get bond xp between bond ID <{}> and <{}>.", bondId, partnerBondId);
    return std::nullopt;
}

// Gives the table's own row, not a copy. With an empty table, an empty id or no bond id, the
// caller gets a fresh empty row that belongs to nobody else. If the bond id is known but the table
// has no such row, the result is null.
Shared<BondRow> PlayerCharacter::GetBondProgression(const std::string& characterId) const {
    if (bondTable.empty())
        return MakeShared<BondRow>();
    if (characterId.empty()) {
        LOG.Error("id of character should not be null or empty.");
        return MakeShared<BondRow>();
    }
    const std::optional<std::string> bondId = Require<GameDataManager>().TryGetBondID(characterId);
    if (!bondId) {
        LOG.Error("can't get character bondID with character ID : {}.", characterId);
        return MakeShared<BondRow>();
    }
    Shared<BondRow> row = bondTable.GetOr(*bondId);
    if (!row)
        LOG.Error("can't get generated bond progressions from gamedata with character ID : {} please checking game "
                  "data sheet.",
                  characterId);
    return row;
}

// Needs a filled part, because the stored marks are loaded with the first fill. Saves only if the
// id was in fact marked.
void PlayerCharacter::RemoveNewOwnedCharacterId(const std::string& characterId) {
    if (characterId.empty() || !Verify())
        LOG.Error("Character Id(s) can't be null or empty.");
    else if (newOwnedCharacterIds.erase(characterId))
        SaveNewOwnedCharacterIds();
}

// Clears the marks in memory and leaves the stored ones alone; `ClearData` decides about those.
// Emptying the bond table lets the next fill start from the defaults again.
void PlayerCharacter::Reset() {
    ownedCharacters.clear();
    newOwnedCharacterIds.clear();
    bondTable.clear();
}

void PlayerCharacter::EnsureBondTable() {
    if (!bondTable.empty())
        return;
    // Replies write into the rows, so they are copies: the next account must not inherit this one's bonds.
    for (const auto& [bondId, row] : Require<GameDataManager>().DefaultBonds())
        bondTable[bondId] = MakeShared<BondRow>(row);
}

// Sets XP to the value given, and neither adds to it nor creates rows or pairs. Say the reply has
// rows a and b, and row a lists a: 5, b: 10 and c: 7. Only b is taken, provided the table's row a
// knows b: a is the character itself, and c has no row in the reply.
void PlayerCharacter::ApplyBondProgressions(const BondTable& bondProgressions) {
    for (const auto& [bondId, incoming] : bondProgressions) {
        const Shared<BondRow> row = bondTable.GetOr(bondId);
        if (!row)
            continue;
        for (const auto& [partnerBondId, xp] : incoming) {
            // Only pairs count whose two sides both have a row in the reply.
            if (partnerBondId != bondId && bondProgressions.contains(partnerBondId) && row->contains(partnerBondId))
                (*row)[partnerBondId] = xp;
        }
    }
}

// The stored text is read back piece by piece, an empty piece included, as it was joined.
void PlayerCharacter::LoadNewOwnedCharacterIds() {
    const Preferences& preferences = Service<Preferences>();
    newOwnedCharacterIds = preferences.HasKey(NEW_OWNED_CHARACTER_KEY)
                               ? Set<std::string>(Split(preferences.GetString(NEW_OWNED_CHARACTER_KEY), ','))
                               : Set<std::string>();
}

// The ids are joined with commas and split at commas on loading, so an id must not contain one.
void PlayerCharacter::SaveNewOwnedCharacterIds() const {
    Preferences& preferences = Service<Preferences>();
    preferences.SetString(NEW_OWNED_CHARACTER_KEY, Join(newOwnedCharacterIds, ","));
    preferences.Save();
}

void PlayerSquad::SetData(const SquadTable& squadData) {
    MarkFilled();
    squadTypeInfoDict = squadData;
    RaisePlayerSquadUpdated();
}

// Replaces the squads of one type and keeps the others. It does not mark the part filled, and the
// argument must not be null, since its `Type` is the key.
void PlayerSquad::SetData(Shared<SquadTypeInfo> squadTypeInfo) {
    squadTypeInfoDict[squadTypeInfo->Type] = squadTypeInfo;
    RaisePlayerSquadUpdated();
}

// Null if the player has no squads of this type, which is also logged, so callers have to check.
Shared<SquadTypeInfo> PlayerSquad::GetSquadTypeInfo(SquadTypeEnum squadType) const {
    Shared<SquadTypeInfo> typeInfo = squadTypeInfoDict.GetOr(squadType);
    if (!typeInfo)
        Logger("{0}:{1} - ", "PlayerSquad").Error("Player doesn't have squad with type: {}", squadType);
    return typeInfo;
}

void PlayerSquad::Reset() {
    squadTypeInfoDict.clear();
}

} // namespace pellinor
