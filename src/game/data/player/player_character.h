#pragma once

#include "game/backend/models/squad_models.h"
#include "game/data/player/base_player_data.h"
#include "game/data/player/player_character_model.h"

namespace pellinor {

/// The characters that the player owns, the bonds between them, and which of them the player has not opened yet.
class PlayerCharacter : public BasePlayerData {
public:
    Event<> EventPlayerCharacterUpdated;

    /// Takes a reply's characters, leaving out the locked ones.
    void SetData(const std::vector<Shared<CharacterModel>>& characters, const BondTable& bondProgressions);
    void SetData(const std::vector<Shared<PlayerCharacterModel>>& characters);
    /// Takes a reply that names only the characters it added or changed: the others stay as they are held.
    void SetChangedData(const std::vector<Shared<CharacterModel>>& changed);
    /// Takes bonds alone. Does nothing until there are characters.
    void SetData(const BondTable& bondProgressions);
    void ClearData(bool isAccountChanged) override;
    void RaisePlayerCharacterUpdated() { EventPlayerCharacterUpdated(); }

    const RecordsById<PlayerCharacterModel>& OwnedCharacters() const { return ownedCharacters; }
    [[nodiscard]] Shared<PlayerCharacterModel> TryGetUnlockedCharacter(std::string_view characterId) const;

    [[nodiscard]] std::optional<float> TryGetBondXPByCharacterId(const std::string& characterId,
                                                                 const std::string& partnerCharacterId) const;
    [[nodiscard]] std::optional<float> TryGetBondXPByBondId(std::string_view bondId,
                                                            std::string_view partnerBondId) const;
    /// The character's row of the bond table; empty when the table lacks it.
    Shared<BondRow> GetBondProgression(const std::string& characterId) const;

    /// The characters gained and not yet opened. The device remembers them between runs.
    const Set<std::string>& NewOwnedCharacterIds() const { return newOwnedCharacterIds; }
    void RemoveNewOwnedCharacterId(const std::string& characterId);

private:
    void Reset() override;
    void EnsureBondTable();
    Shared<PlayerCharacterModel> OwnedModelOf(const CharacterModel& character) const;
    void ApplyBondProgressions(const BondTable& bondProgressions);
    void LoadNewOwnedCharacterIds();
    void SaveNewOwnedCharacterIds() const;

    RecordsById<PlayerCharacterModel> ownedCharacters;
    Set<std::string> newOwnedCharacterIds;
    RecordsById<BondRow> bondTable;
};

/// The player's squad presets by type. `SquadManager` edits this very table.
class PlayerSquad : public BasePlayerData {
public:
    Event<const SquadTable&> EventPlayerSquadUpdated;

    void SetData(const SquadTable& squadData);
    void SetData(Shared<SquadTypeInfo> squadTypeInfo);
    void RaisePlayerSquadUpdated() { EventPlayerSquadUpdated(squadTypeInfoDict); }

    SquadTable& GetPlayerSquadData() { return squadTypeInfoDict; }
    /// Logs when there is none.
    Shared<SquadTypeInfo> GetSquadTypeInfo(SquadTypeEnum squadType) const;

private:
    void Reset() override;

    SquadTable squadTypeInfoDict;
};

} // namespace pellinor
