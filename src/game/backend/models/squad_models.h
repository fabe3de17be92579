#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/models/character_models.h"

namespace pellinor {

STRING_ENUM(TeamFormationEnum, (Formation01));

/// A character's slot, and the partner that it has a bond with.
struct CharacterPairingInfo {
    bool HasPartner() const { return !PartnerID.empty(); }
    void SetPartner(std::string partnerID, int partnerSquadIndex, BondTypeEnum bondType);
    void RemovePartner();

    std::string CharacterID;
    int CharacterSquadIndex = 0;
    std::string PartnerID;
    /// Means something only with a partner.
    int PartnerSquadIndex = 0;
    BondTypeEnum BondType;
};

/// A fixed row of character slots.
struct BaseSquadInfo {
    /// For each slot, the character's id and whether its machina skill is used automatically.
    using AutoMachinaList = std::vector<std::pair<std::string, bool>>;
    static constexpr bool DEFAULT_AUTO_USE_ENABLE = true;

    explicit BaseSquadInfo(std::vector<std::string> characters = {});
    virtual ~BaseSquadInfo() = default;

    void Describe(Fields& fields);
    void AfterRead() { OnDeserializedProcess(); }

    /// These two leave out the empty slots.
    std::vector<std::string> GetAllCharacters() const;
    int CharacterCount() const;
    bool HasCharacter(std::string_view characterId) const;
    [[nodiscard]] virtual std::optional<int> TryGetIndexOfCharacterGameDataId(std::string_view characterId) const;
    [[nodiscard]] Shared<CharacterPairingInfo> TryGetCharacterPairingInfo(int characterIndex) const;
    [[nodiscard]] Shared<CharacterPairingInfo> TryGetCharacterPairingInfo(std::string_view characterId) const;

    void UpdateAutoMachinaSettings(AutoMachinaList settings, bool isMachinaSettingDirty);
    /// Switches every slot's flag on, unless the player has set them by hand.
    void GenerateDefaultAutoMachinaSettings();

    /// An empty id marks an empty slot.
    std::vector<std::string> Characters;
    AutoMachinaList AutoMachinaSettings;
    bool IsMachinaSettingDirty = false;
    /// One entry for each slot, empty where nobody is paired. It does not travel.
    std::vector<Shared<CharacterPairingInfo>> CharacterPairings;

protected:
    virtual void OnDeserializedProcess();
};

/// The pact member of a preset.
struct SquadRentedCharacterInfo : RentalCharacterModel {
    SquadRentedCharacterInfo() = default;
    SquadRentedCharacterInfo(std::string ownerCode, const RentalCharacterModel& character);

    void Describe(Fields& fields);
    Shared<SquadRentedCharacterInfo> Clone() const;

    std::string OwnerCode;
};

/// One of the player's squad presets.
struct SquadInfo : BaseSquadInfo {
    SquadInfo() = default;
    SquadInfo(int squadIndex, SquadTypeEnum squadType, std::string squadName, TeamFormationEnum formation,
              std::vector<std::string> characters, bool isActive);

    void Describe(Fields& fields);
    /// Shares nothing that can change with this one.
    Shared<SquadInfo> Clone() const;

    int SquadIndex = 0;
    std::string SquadName;
    TeamFormationEnum Formation;
    Shared<SquadRentedCharacterInfo> RentedCharacter;
    bool IsActive = false;

    // The client works these out.
    int BonusElement = 0;
    int AverageLevel = 0;
    SquadTypeEnum SquadType;
};

/// The presets of one kind of content, in the order in which they arrived.
struct SquadTypeInfo {
    void Describe(Fields& fields);

    SquadTypeEnum Type;
    std::vector<Shared<SquadInfo>> Squads;
};

using SquadTable = Map<SquadTypeEnum, Shared<SquadTypeInfo>>;

/// Only the envelope of this reply matters.
struct UpdateSquadPresetResultModel {
    void Describe(Fields&) {}
};

} // namespace pellinor
