/*
 * Keeps the slots of a squad and the lists that run beside them in step. Characters is the master
 * list: the pairings are sized from it on construction and again after reading, and the default
 * machina settings are built from it slot by slot. Lookups by id turn the id into a slot index
 * first. SquadInfo adds the preset's own data and a deep copy.
 */
#include "game/backend/models/squad_models.h"

namespace pellinor {

void CharacterPairingInfo::SetPartner(std::string partnerID, int partnerSquadIndex, BondTypeEnum bondType) {
    PartnerID = std::move(partnerID);
    PartnerSquadIndex = partnerSquadIndex;
    BondType = bondType;
}

// The empty id is what makes HasPartner false. The index of -1 matches no slot, and CharacterID
// and its own index stay as they were.
void CharacterPairingInfo::RemovePartner() {
    SetPartner({}, -1, {});
}

// The pairings are sized from the member, since the parameter has been moved from by then. This
// relies on Characters being declared before CharacterPairings.
BaseSquadInfo::BaseSquadInfo(std::vector<std::string> characters)
    : Characters(std::move(characters)), CharacterPairings(Characters.size()) {}

void BaseSquadInfo::Describe(Fields& fields) {
    fields("Characters", Characters);
    fields("AutoMachinaSettings", AutoMachinaSettings);
    fields("IsDirty", IsMachinaSettingDirty);
}

// Reading can change the number of slots, so all pairings are dropped and the list gets one null
// per slot. Pairings must be worked out again afterwards.
void BaseSquadInfo::OnDeserializedProcess() {
    CharacterPairings.assign(Characters.size(), nullptr);
}

std::vector<std::string> BaseSquadInfo::GetAllCharacters() const {
    return Filter(Characters, [](const std::string& id) { return !id.empty(); });
}

int BaseSquadInfo::CharacterCount() const {
    return Count(GetAllCharacters());
}

// The empty id is refused first, as it would otherwise match an empty slot.
bool BaseSquadInfo::HasCharacter(std::string_view characterId) const {
    return !characterId.empty() && Contains(Characters, characterId);
}

// The index counts empty slots: with "a", "", "b" the answer for "b" is 2, though it stands at 1
// in GetAllCharacters.
std::optional<int> BaseSquadInfo::TryGetIndexOfCharacterGameDataId(std::string_view characterId) const {
    if (!HasCharacter(characterId))
        return std::nullopt;
    return IndexOf(Characters, characterId);
}

// Null means either an index out of range or a slot without a pairing.
Shared<CharacterPairingInfo> BaseSquadInfo::TryGetCharacterPairingInfo(int characterIndex) const {
    return characterIndex >= 0 && characterIndex < Count(CharacterPairings) ? CharacterPairings[characterIndex]
                                                                            : nullptr;
}

// An unknown id becomes -1, which the range check of the other overload turns into null.
Shared<CharacterPairingInfo> BaseSquadInfo::TryGetCharacterPairingInfo(std::string_view characterId) const {
    return TryGetCharacterPairingInfo(TryGetIndexOfCharacterGameDataId(characterId).value_or(-1));
}

void BaseSquadInfo::UpdateAutoMachinaSettings(AutoMachinaList settings, bool isMachinaSettingDirty) {
    AutoMachinaSettings = std::move(settings);
    IsMachinaSettingDirty = isMachinaSettingDirty;
}

// Empty slots get an entry too, which keeps the settings in line with the slots.
void BaseSquadInfo::GenerateDefaultAutoMachinaSettings() {
    if (!IsMachinaSettingDirty)
        AutoMachinaSettings =
            Select(Characters, [](const std::string& id) { return std::pair(id, DEFAULT_AUTO_USE_ENABLE); });
}

SquadRentedCharacterInfo::SquadRentedCharacterInfo(std::string ownerCode, const RentalCharacterModel& character)
    : RentalCharacterModel(character), OwnerCode(std::move(ownerCode)) {}

void SquadRentedCharacterInfo::Describe(Fields& fields) {
    RentalCharacterModel::Describe(fields);
    fields("OwnerCode", OwnerCode);
}

Shared<SquadRentedCharacterInfo> SquadRentedCharacterInfo::Clone() const {
    return MakeShared<SquadRentedCharacterInfo>(*this);
}

SquadInfo::SquadInfo(int squadIndex, SquadTypeEnum squadType, std::string squadName, TeamFormationEnum formation,
                     std::vector<std::string> characters, bool isActive)
    : BaseSquadInfo(std::move(characters)), SquadIndex(squadIndex), SquadName(std::move(squadName)),
      Formation(formation), IsActive(isActive), SquadType(squadType) {
    // The dirty flag is still false here, so a new squad gets its defaults.
    GenerateDefaultAutoMachinaSettings();
}

void SquadInfo::Describe(Fields& fields) {
    fields("SquadIndex", SquadIndex);
    fields("SquadName", SquadName);
    fields("Formation", Formation);
    fields("RentedCharacter", RentedCharacter);
    fields("IsActive", IsActive);
    BaseSquadInfo::Describe(fields);
}

// The plain copy still shares the rented character and the pairings, so both are replaced by
// copies of their own. Null pairings stay null.
Shared<SquadInfo> SquadInfo::Clone() const {
    Shared<SquadInfo> clone = MakeShared<SquadInfo>(*this);
    if (RentedCharacter)
        clone->RentedCharacter = RentedCharacter->Clone();
    for (Shared<CharacterPairingInfo>& pairing : clone->CharacterPairings) {
        if (pairing)
            pairing = MakeShared<CharacterPairingInfo>(*pairing);
    }
    return clone;
}

void SquadTypeInfo::Describe(Fields& fields) {
    fields("Type", Type);
    fields("Squads", Squads);
}

} // namespace pellinor
