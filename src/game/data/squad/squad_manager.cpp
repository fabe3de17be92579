/*
 * Edits the squad presets inside the signed-in player's data and keeps their derived values in
 * step with the members. Public calls find a preset by type and index, check the change, write the
 * slots, then work out pairings, element count and average level again. Slots have fixed places,
 * and an empty string marks a free one. Edits stay local until UpdateSquadPreset sends all the
 * presets of a type to the backend. The pairing table comes from the game data and must be filled
 * before pairings are worked out, so the constructor builds it and each later load rebuilds it.
 */
#include "game/data/squad/squad_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/squad_requests.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/squad/enemy_squad_info.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <numeric>

namespace pellinor {

namespace {

using namespace ErrorCodes::Squad;

constexpr Logger LOG = Logger("{0}:{1} - ", "SquadManager").On(LogChannel::StagingAndDevelopment);
constexpr Logger ELEMENT_LOG = Logger("{0} : {1} - ", "SquadManager").On(LogChannel::StagingAndDevelopment);
// The removal's and the swap's lines name the inner operation, whichever public form was called.
constexpr Logger REMOVE_LOG = Logger("SquadManager:TryRemoveCharacter - ").On(LogChannel::StagingAndDevelopment);
constexpr Logger SWAP_LOG = Logger("SquadManager:TrySwapCharacterIndex - ").On(LogChannel::StagingAndDevelopment);
// The pact member's lookup runs the class and the method together, as the squad records do.
constexpr Logger RENTAL_LOG = Logger("{0}| {1}: ", "SquadManager").On(LogChannel::StagingAndDevelopment);

// Matches on SquadIndex and not on the place in the list, as the two can differ: when preset 0 is
// removed and made again, it goes to the back. Gives null when no preset has the index.
Shared<SquadInfo> FindPreset(const SquadTypeInfo& typeInfo, int squadIndex) {
    return FirstOrDefault(typeInfo.Squads, [&](const auto& squad) { return squad->SquadIndex == squadIndex; });
}

// Answers true for a bad index, after logging it. With five slots, 0 to 4 pass, while -1 and 5 are
// refused.
bool IsCharacterIndexOutOfRange(const SquadInfo& squad, int characterIndex) {
    if (characterIndex >= 0 && characterIndex < Count(squad.Characters))
        return false;
    LOG.Error("Character index {} is out of range!!", characterIndex);
    return true;
}

} // namespace

SquadManager::SquadManager(GameController& gameController)
    : SquadManager(gameController.GetGameDataManager(), gameController.GetUserDataManager(),
                   gameController.GetErrorMessageController().Get()) {
    // Requests still under way belong to the session that is ending, so they are cancelled before
    // the restart.
    subscriptions.Add(gameController.EventPreRestart, this, [this] { presetRequests.Cancel(); });
}

SquadManager::SquadManager(GameDataManager* gameData, UserDataManager* userData, ErrorMessageController* errorMessages)
    : gameDataManager(gameData), userDataManager(userData), errorMessageController(errorMessages) {
    subscriptions.Add(gameData->EventLoadGameDataCompleted, this, &SquadManager::CreateCharacterIndexPairingDict);
    subscriptions.Add(userData->EventUserSignedIn, this, &SquadManager::OnUserSignedIn);
    // Made after the game data has loaded, it pairs the squads' slots at once.
    CreateCharacterIndexPairingDict();
}

// Subscriptions go first, so that no event can reach a handler once the managers it reads through
// are null. The lookups and edits need those managers, so none may be called afterwards.
void SquadManager::Dispose() {
    subscriptions.Clear();
    presetRequests.Cancel();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
}

// Fetched anew on each call and returned by reference: what callers change here is the player data
// itself, not a copy.
SquadTable& SquadManager::Squads() const {
    return userDataManager->UserData().GetPlayerSquad().GetPlayerSquadData();
}

// Game data counts slots from 1 and this table from 0, so a record with Index 1 and PairIndex 2
// becomes 0 to 1. It gives slot 0 a partner but not slot 1, which needs a record of its own.
void SquadManager::CreateCharacterIndexPairingDict() {
    // TryAdd refuses a key that is present, so without this a second load of the game data would
    // be reported as duplicates.
    characterIndexPairingDict.clear();
    for (const auto& [key, pairing] : gameDataManager->GetCharacterIndexPairingData()) {
        if (!characterIndexPairingDict.TryAdd(pairing->Index - 1, pairing->PairIndex - 1)) {
            LOG.Error("Character index pairing can't be duplicated.");
            return;
        }
    }
}

// The squad record to listen to belongs to the signed-in user, so the subscription waits until
// now. The direct call handles the presets that are there already, for which no update event may
// follow.
void SquadManager::OnUserSignedIn() {
    subscriptions.Add(userDataManager->UserData().GetPlayerSquad().EventPlayerSquadUpdated, this,
                      &SquadManager::OnPlayerSquadUpdated);
    OnPlayerSquadUpdated();
}

void SquadManager::OnPlayerSquadUpdated() {
    for (const auto& [type, typeInfo] : Squads()) {
        for (const Shared<SquadInfo>& squad : typeInfo->Squads) {
            // The type is taken from the table's key. MayJoin reads it from the preset later, so
            // it has to be set before any member is added.
            squad->SquadType = type;
            squad->GenerateDefaultAutoMachinaSettings();
            UpdateSquadInternalData(*squad);
        }
    }
}

// Returning false lets a caller show the error and give its own answer in one statement. Without a
// controller the answer is the same, only silent.
bool SquadManager::Fail(std::string_view errorCode) const {
    if (errorMessageController)
        errorMessageController->ShowError(errorCode);
    return false;
}

// Lookups

Shared<SquadTypeInfo> SquadManager::TryGetSquadTypeInfo(SquadTypeEnum type) const {
    return Squads().GetOr(type);
}

Shared<SquadInfo> SquadManager::TryGetSquadInfo(SquadTypeEnum type, int squadIndex) const {
    const Shared<SquadTypeInfo> typeInfo = TryGetSquadTypeInfo(type);
    return typeInfo ? FindPreset(*typeInfo, squadIndex) : nullptr;
}

Shared<SquadInfo> SquadManager::TryGetActiveSquadInfo(SquadTypeEnum type) {
    const Shared<SquadTypeInfo> typeInfo = TryGetSquadTypeInfo(type);
    return typeInfo ? GetActiveSquadInfo(*typeInfo) : nullptr;
}

// Not a pure lookup: when no preset is active, it changes the flags and may create preset 0
// through SetActiveSquad. Null comes back when the list is still empty after that, as for a type
// that TryCreateNewSquad refuses.
Shared<SquadInfo> SquadManager::GetActiveSquadInfo(SquadTypeInfo& typeInfo) {
    if (Shared<SquadInfo> active = FirstOrDefault(typeInfo.Squads, [](const auto& squad) { return squad->IsActive; }))
        return active;
    LOG.Warning("There's no active squad, will automatically set the first preset to active !!");
    SetActiveSquad(typeInfo, 0);
    return typeInfo.Squads.empty() ? nullptr : typeInfo.Squads.front();
}

Shared<SquadRentedCharacterInfo> SquadManager::TryGetRentedCharacterFromSquadType(SquadTypeEnum type,
                                                                                  std::string_view characterId) const {
    const Shared<SquadTypeInfo> typeInfo = TryGetSquadTypeInfo(type);
    if (!typeInfo) {
        RENTAL_LOG.Error("Fail to get squad type info of squad type <{}>.", type);
        return nullptr;
    }
    // Matches on the rented record, not on the slots, so a preset where the player's own copy of
    // the character stands is not counted.
    const auto holders = Filter(typeInfo->Squads, [&](const auto& squad) {
        return squad->RentedCharacter && squad->RentedCharacter->Id == characterId;
    });
    // Several holders are an error only for a type that forbids sharing a character. Where sharing
    // is allowed, the first holder's record is returned, and the other presets' records may name
    // other owners.
    if (holders.size() > 1 && !type->IsAllowSameCharacterAmongSquads) {
        RENTAL_LOG.Error(
            "Squad type <{}> is not allow same character amongs squad but found rented character <{}> in <{}> squads.",
            type, characterId, holders.size());
        return nullptr;
    }
    return holders.empty() ? nullptr : holders.front()->RentedCharacter;
}

Shared<PlayableCharacterData> SquadManager::TryGetPlayableCharacterData(const std::string& characterId) const {
    return gameDataManager->TryGetPlayableCharacterData(characterId);
}

bool SquadManager::CheckIfSquadCanDeploy(SquadTypeEnum type, int squadIndex) const {
    return CheckIfSquadCanDeploy(TryGetSquadInfo(type, squadIndex).Get());
}

bool SquadManager::CheckIfSquadCanDeploy(const SquadInfo* squad) {
    // A null preset cannot deploy, which lets the overload above pass on a failed lookup
    // unchecked.
    return squad && squad->CharacterCount() >= MINIMUM_CHARACTER_TO_DEPLOY_SQUAD;
}

bool SquadManager::CheckIfSquadIsChanged(const SquadInfo& current, const SquadInfo& previous) {
    return CheckIfSquadIsChanged(current.Characters, current.RentedCharacter.Get(), previous.Characters,
                                 previous.RentedCharacter.Get());
}

// Compares members slot by slot, so a swap counts as a change though the same characters remain.
// Name, formation and active flag play no part.
bool SquadManager::CheckIfSquadIsChanged(const std::vector<std::string>& currentCharacters,
                                         const SquadRentedCharacterInfo* currentRented,
                                         const std::vector<std::string>& previousCharacters,
                                         const SquadRentedCharacterInfo* previousRented) {
    if (currentCharacters != previousCharacters)
        return true;
    // At least one side is null here, so the pointers differ just when one preset has a rented
    // character and the other has none.
    if (!currentRented || !previousRented)
        return currentRented != previousRented;
    // The owner counts too: the same character borrowed from another player is a change. The rest
    // of the record, such as its XP, is not compared.
    return currentRented->OwnerCode != previousRented->OwnerCode || currentRented->Id != previousRented->Id;
}

// The counts are exclusive limits: a MainSquadPresetCount of 5 allows 0 to 4. Types without a
// case, Story among them, are refused, so TryCreateNewSquad cannot make presets for them. A new
// type needs a case here first.
bool SquadManager::IsValidSquadIndex(SquadTypeEnum type, int squadIndex) const {
    if (squadIndex < 0)
        return false;
    const GameConfig& config = *gameDataManager->GetGameConfig();
    switch (type) {
    case SquadTypeEnum::Main: return squadIndex < config.MainSquadPresetCount;
    case SquadTypeEnum::Blitz: return squadIndex < config.BlitzSquadPresetCount;
    case SquadTypeEnum::ArenaOffense: return squadIndex < config.ArenaOffenseSquadPresetCount;
    case SquadTypeEnum::ArenaDefense: return squadIndex < config.ArenaDefenseSquadPresetCount;
    case SquadTypeEnum::Tower: return squadIndex < config.TowerSquadPresetCount;
    default: LOG.Error("No handle case for Type {}", type); return false;
    }
}

int SquadManager::GetNumberOfCharactersByType(SquadTypeEnum type, const GameConfig& config) {
    // Each set type has the same number of slots. An unset type gets 0, and a preset made from
    // that would have no slot to fill.
    if (type)
        return config.SquadCharacterCount;
    LOG.Error("No handle case for Type {}", type);
    return 0;
}

// Presets

Shared<SquadInfo> SquadManager::MakePreset(SquadTypeEnum type, int squadIndex) const {
    // All slots exist from the start as empty strings. Adding and removing overwrite them and
    // never resize the list, so a slot's index stays valid.
    const GameConfig& config = *gameDataManager->GetGameConfig();
    return MakeShared<SquadInfo>(squadIndex, type, config.DefaultSquadName,
                                 TeamFormationEnum::FromString(config.DefaultSquadFormation),
                                 std::vector<std::string>(GetNumberOfCharactersByType(type, config)), false);
}

// Null means the index is not allowed or the preset is there already; an existing preset is not
// returned.
Shared<SquadInfo> SquadManager::TryCreateNewSquad(SquadTypeEnum type, int squadIndex) {
    if (!IsValidSquadIndex(type, squadIndex))
        return nullptr;
    // TryAdd leaves an entry that exists alone, so the presets a type already has survive. The
    // lookup on the next line then always finds a record.
    Squads().TryAdd(type, MakeShared<SquadTypeInfo>(SquadTypeInfo{type, {}}));
    SquadTypeInfo& typeInfo = *TryGetSquadTypeInfo(type);
    if (FindPreset(typeInfo, squadIndex))
        return nullptr;

    // Fills the gaps on the way up: with only preset 0 present, a call for 3 makes 1, 2 and 3. The
    // wanted index is known to be missing and comes last, so it ends up at the back of the list,
    // which the lines below rely on.
    for (int index = 0; index <= squadIndex; ++index) {
        if (!FindPreset(typeInfo, index))
            typeInfo.Squads.push_back(MakePreset(type, index));
    }
    UpdateSquadInternalData(*typeInfo.Squads.back());
    return typeInfo.Squads.back();
}

void SquadManager::SetActiveSquad(SquadTypeEnum type, int squadIndex) {
    if (const Shared<SquadTypeInfo> typeInfo = TryGetSquadTypeInfo(type))
        SetActiveSquad(*typeInfo, squadIndex);
}

// `typeInfo` has to be the record held in the player data: TryCreateNewSquad looks the type up
// there, and the loop below would miss a new preset if it ran over a copy.
void SquadManager::SetActiveSquad(SquadTypeInfo& typeInfo, int squadIndex) {
    if (!FindPreset(typeInfo, squadIndex))
        TryCreateNewSquad(typeInfo.Type, squadIndex);
    // One pass sets the chosen flag and clears the others, so two presets with different indexes
    // are never active together. If the index could not be created, no preset stays active.
    for (const Shared<SquadInfo>& squad : typeInfo.Squads)
        squad->IsActive = squad->SquadIndex == squadIndex;
}

// A null `toSave` is a request to delete and not an error. Otherwise the values are copied into
// the live object instead of replacing it, so whoever holds a pointer to the preset sees the new
// state.
bool SquadManager::TrySaveSquad(SquadTypeEnum type, int squadIndex, const SquadInfo* toSave) {
    const Shared<SquadInfo> live = TryGetSquadInfo(type, squadIndex);
    if (!live)
        return Fail(SAVE_SQUAD_FRONTEND_EXCEPTION);
    if (!toSave) {
        auto& presets = TryGetSquadTypeInfo(type)->Squads;
        RemoveFirst(presets, live);
        // `live` still owns the removed preset, so its flag can be read after the removal. An
        // active preset hands the flag to the first one left; the others keep their SquadIndex,
        // and a gap stays where the preset was.
        if (live->IsActive && !presets.empty())
            presets.front()->IsActive = true;
        return true;
    }
    // A copy taken from another preset would otherwise overwrite this one under the wrong index.
    if (toSave->SquadIndex != squadIndex) {
        LOG.Error("Try to save squad with index {} into squad index {}, please save squad with same index",
                  toSave->SquadIndex, squadIndex);
        return Fail(SAVE_SQUAD_FRONTEND_EXCEPTION);
    }

    live->SquadName = toSave->SquadName;
    live->Formation = toSave->Formation;
    live->Characters = toSave->Characters;
    // Cloned so that later edits to the caller's rented record do not reach the live preset.
    live->RentedCharacter = toSave->RentedCharacter ? toSave->RentedCharacter->Clone() : nullptr;
    live->IsActive = toSave->IsActive;
    live->GenerateDefaultAutoMachinaSettings();
    // Worked out again from the copied members, since the derived values in `toSave` are not taken
    // over. It has to come after the characters and the rented record are in place.
    UpdateSquadInternalData(*live);
    return true;
}

// A missing type or preset is reported through the callback at once, before anything is sent.
// Otherwise the callback waits for the reply.
void SquadManager::UpdateSquadPreset(SquadTypeEnum type, int squadIndex,
                                     Callback<bool> onUpdateSquadToBackendCompleted) {
    const Shared<SquadTypeInfo> typeInfo = TryGetSquadTypeInfo(type);
    if (!typeInfo || !FindPreset(*typeInfo, squadIndex)) {
        if (typeInfo)
            LOG.Error("No squad info with index : {}", squadIndex);
        else
            LOG.Error("No squad type info for type : {}", type);
        onUpdateSquadToBackendCompleted(Fail(SAVE_SQUAD_BACKEND_EXCEPTION));
        return;
    }
    // Done before the request is built, so that the presets handed to it carry the new active
    // flag. The flag is not put back if the backend refuses.
    SetActiveSquad(*typeInfo, squadIndex);
    // The callback is captured by value, because the reply arrives after this call has returned
    // and its parameters are gone.
    const auto onResponse = [this, onUpdateSquadToBackendCompleted](const BaseResponseModel& response) {
        OnUpdateSquadPresetResponsed(response, onUpdateSquadToBackendCompleted);
    };
    presetRequests.Send(MakeShared<UpdateSquadPresetBackendRequest>(userDataManager->GetUserID(), type, typeInfo,
                                                                    Bind(this, onResponse)));
}

// A failed reply leaves `isDirty` as it was, so the edits still count as unsaved, and raises no
// update event.
void SquadManager::OnUpdateSquadPresetResponsed(const BaseResponseModel& response, const Callback<bool>& onCompleted) {
    if (!response.IsSuccess) {
        constexpr Logger REPLY_LOG = Logger("{0}| {1}: ", "SquadManager").On(LogChannel::StagingAndDevelopment);
        REPLY_LOG.Error("update squad preset request has failed due to {}", response.Error);
        onCompleted(Fail(SAVE_SQUAD_BACKEND_EXCEPTION));
        return;
    }
    // Lowered before the callback and the event, so listeners that ask IsDirty find the preset
    // saved.
    isDirty = false;
    onCompleted(true);
    EventSquadPresetUpdated();
}

// Replaces any earlier story entry, so there is one story preset at a time. `squad` must not be
// null, as it is read right away.
void SquadManager::CreateStorySquadTypeInfo(Shared<SquadInfo> squad) {
    Squads()[SquadTypeEnum::Story] = MakeShared<SquadTypeInfo>(SquadTypeInfo{SquadTypeEnum::Story, {squad}});
    UpdateSquadInternalDataForStoryMode(*squad);
}

void SquadManager::RemoveStorySquad() {
    Squads().erase(SquadTypeEnum::Story);
}

// Members

bool SquadManager::TryAddCharacterToSquad(SquadTypeEnum type, int squadIndex, const std::string& characterId,
                                          std::optional<int> characterIndex) {
    const Shared<SquadInfo> squad = TryGetSquadInfo(type, squadIndex);
    return squad ? TryAddCharacterToSquad(*squad, characterId, characterIndex) : Fail(ADD_CHARACTER_TO_SQUAD_EXCEPTION);
}

bool SquadManager::TryAddCharacterToSquad(SquadInfo& squad, const std::string& characterId,
                                          std::optional<int> characterIndex) {
    // The slot functions called below do not look the id up, so this is where an unknown character
    // is stopped. Callers that go straight to TryAddCharacter have to know that the id is valid.
    if (!TryGetPlayableCharacterData(characterId))
        return Fail(ADD_CHARACTER_TO_SQUAD_EXCEPTION);
    return characterIndex ? TryAddCharacter(squad, *characterIndex, characterId) : TryAddCharacter(squad, characterId);
}

// The id is taken by value since a caller may pass a string that lives in one of the slots;
// clearing the old slot would empty a reference to it before it is written.
bool SquadManager::TryAddCharacter(SquadInfo& squad, int characterIndex, std::string characterId,
                                   bool isIgnoreAmongSquadValidation) {
    if (IsCharacterIndexOutOfRange(squad, characterIndex))
        return Fail(ADD_CHARACTER_TO_SQUAD_EXCEPTION);
    // A refusal by MayJoin is logged but shows no error to the player, unlike the bad slot above.
    if (!isIgnoreAmongSquadValidation && !MayJoin(squad, characterId))
        return false;

    // With slots a, b, empty, adding a at 2 gives empty, b, a. Adding it at 1 gives empty, a,
    // empty: b leaves the preset and is not moved to the old slot. A character already in its slot
    // counts as success, with nothing recalculated.
    if (const std::optional<int> current = squad.TryGetIndexOfCharacterGameDataId(characterId)) {
        if (*current == characterIndex)
            return true;
        squad.Characters[*current].clear();
    }
    squad.Characters[characterIndex] = std::move(characterId);
    OnMembersChanged(squad);
    return true;
}

bool SquadManager::TryAddCharacter(SquadInfo& squad, const std::string& characterId) {
    if (!MayJoin(squad, characterId))
        return false;
    // MayJoin looks at other presets only, so the preset itself is checked here. Without a slot
    // there is no place to move the character to, and a duplicate is an error.
    if (squad.HasCharacter(characterId)) {
        LOG.Error("Cannot add duplicate character in the same squad!!");
        return Fail(DUPLICATE_CHARACTER_IN_SAME_SQUAD_EXCEPTION);
    }
    // Searching for an empty string finds the first free slot; a negative result means that the
    // preset is full.
    const int emptySlot = IndexOf(squad.Characters, std::string());
    if (emptySlot < 0) {
        LOG.Error("There's no empty index in squad {} to add character!!", squad.SquadIndex);
        return Fail(ADD_CHARACTER_TO_SQUAD_EXCEPTION);
    }
    squad.Characters[emptySlot] = characterId;
    OnMembersChanged(squad);
    return true;
}

// The rented character goes to the fixed pact slot and replaces whoever stands there. A missing
// character or owner code gives false with no error shown.
bool SquadManager::TryAddRentalCharacterToSquad(SquadInfo& squad, const std::string& ownerPlayerCode,
                                                const RentalCharacterModel* rentalCharacter,
                                                bool isIgnoreAmongSquadValidation) {
    if (!rentalCharacter || ownerPlayerCode.empty())
        return false;
    const auto rented = MakeShared<SquadRentedCharacterInfo>(ownerPlayerCode, *rentalCharacter);
    // The record goes in first, as the average level is worked out from it.
    const auto previous = std::exchange(squad.RentedCharacter, rented);
    if (!TryAddCharacter(squad, PACT_MEMBER_CHARACTER_INDEX, rented->Id, isIgnoreAmongSquadValidation)) {
        // Puts the earlier rented character back, so a refused add leaves the preset unchanged.
        squad.RentedCharacter = previous;
        return false;
    }
    UpdateSquadInternalData(squad); // the slot may have held this id already, from another owner
    return true;
}

bool SquadManager::MayJoin(const SquadInfo& squad, std::string_view characterId) const {
    return squad.SquadType->IsAllowSameCharacterAmongSquads ||
           ValidateSameCharacterAmongSquadPreset(squad, characterId);
}

bool SquadManager::ValidateSameCharacterAmongSquadPreset(const SquadInfo& squad, std::string_view characterId) const {
    const Shared<SquadTypeInfo> typeInfo = TryGetSquadTypeInfo(squad.SquadType);
    // The preset itself is left out by its index, so moving a character within one preset is not
    // refused.
    const auto holdsIt = [&](const auto& other) {
        return other->SquadIndex != squad.SquadIndex && other->HasCharacter(characterId);
    };
    if (!typeInfo || std::ranges::none_of(typeInfo->Squads, holdsIt))
        return true;
    LOG.Error("Cannot add same character in multiple squad.");
    return false;
}

// The id is copied because it may refer to a slot's own string. The first removal would empty that
// string, and the presets after it would be searched for the wrong id. True also when no preset
// holds the character; the first failure ends the walk.
bool SquadManager::TryRemoveCharacterFromSquadType(SquadTypeEnum type, std::string characterId) {
    const Shared<SquadTypeInfo> typeInfo = TryGetSquadTypeInfo(type);
    if (!typeInfo)
        return Fail(REMOVE_CHARACTER_FROM_SQUAD_EXCEPTION);
    return std::ranges::all_of(typeInfo->Squads, [&](const auto& squad) {
        return !squad->HasCharacter(characterId) || TryRemoveCharacterFromSquad(*squad, characterId);
    });
}

bool SquadManager::TryRemoveCharacterFromSquad(SquadTypeEnum type, int squadIndex, int characterIndex) {
    const Shared<SquadInfo> squad = TryGetSquadInfo(type, squadIndex);
    return squad ? TryRemoveCharacterFromSquad(*squad, characterIndex) : Fail(REMOVE_CHARACTER_FROM_SQUAD_EXCEPTION);
}

bool SquadManager::TryRemoveCharacterFromSquad(SquadInfo& squad, int characterIndex) {
    if (IsCharacterIndexOutOfRange(squad, characterIndex))
        return Fail(REMOVE_CHARACTER_FROM_SQUAD_EXCEPTION);
    // Empties the slot in place, so the others keep their positions and pairings. Clearing a slot
    // that is already empty also succeeds.
    squad.Characters[characterIndex].clear();
    OnMembersChanged(squad);
    return true;
}

bool SquadManager::TryRemoveCharacterFromSquad(SquadTypeEnum type, int squadIndex, const std::string& characterId) {
    const Shared<SquadInfo> squad = TryGetSquadInfo(type, squadIndex);
    return squad ? TryRemoveCharacterFromSquad(*squad, characterId) : Fail(REMOVE_CHARACTER_FROM_SQUAD_EXCEPTION);
}

bool SquadManager::TryRemoveCharacterFromSquad(SquadInfo& squad, const std::string& characterId) {
    if (const std::optional<int> slot = squad.TryGetIndexOfCharacterGameDataId(characterId))
        return TryRemoveCharacterFromSquad(squad, *slot);
    REMOVE_LOG.Error("Cannot remove character because there's no character with id {} in squad!!", characterId);
    return Fail(REMOVE_CHARACTER_FROM_SQUAD_EXCEPTION);
}

bool SquadManager::TrySwapSquadCharacterIndex(SquadTypeEnum type, int squadIndex, int firstIndex, int secondIndex) {
    const Shared<SquadInfo> squad = TryGetSquadInfo(type, squadIndex);
    return squad ? TrySwapSquadCharacterIndex(*squad, firstIndex, secondIndex)
                 : Fail(SWAP_CHARACTER_IN_SQUAD_EXCEPTION);
}

bool SquadManager::TrySwapSquadCharacterIndex(SquadInfo& squad, int firstIndex, int secondIndex) {
    if (IsCharacterIndexOutOfRange(squad, firstIndex) || IsCharacterIndexOutOfRange(squad, secondIndex)) {
        SWAP_LOG.Error("Cannot swap character index because the index is out of range!!");
        return Fail(SWAP_CHARACTER_IN_SQUAD_EXCEPTION);
    }
    // The members stay the same, so OnMembersChanged is not needed and IsMachinaSettingDirty keeps
    // its value. Pairings depend on the slots, which is why they are still worked out again. Two
    // equal indexes change nothing.
    std::swap(squad.Characters[firstIndex], squad.Characters[secondIndex]);
    squad.GenerateDefaultAutoMachinaSettings();
    UpdateSquadInternalData(squad);
    return true;
}

// Has to run after each change of members. The rented record is dropped first, once its character
// has left the slots, because GetAverageLevel would go on counting it.
void SquadManager::OnMembersChanged(SquadInfo& squad) const {
    if (squad.RentedCharacter && !squad.HasCharacter(squad.RentedCharacter->Id))
        squad.RentedCharacter = nullptr;
    squad.IsMachinaSettingDirty = false;
    squad.GenerateDefaultAutoMachinaSettings();
    UpdateSquadInternalData(squad);
}

// What follows from the members

void SquadManager::UpdateSquadInternalData(SquadInfo& squad) const {
    UpdatePairingsAndElements(squad);
    squad.AverageLevel = GetAverageLevel(squad);
}

void SquadManager::UpdatePairingsAndElements(SquadInfo& squad) const {
    // Resets each entry and matches the list to the number of slots. Slots that the table does not
    // mention keep null.
    squad.CharacterPairings.assign(squad.Characters.size(), nullptr);
    for (int slot = 0; slot < Count(squad.Characters); ++slot) {
        if (const int* partnerSlot = characterIndexPairingDict.TryGet(slot))
            squad.CharacterPairings[slot] = MakePairing(squad, slot, *partnerSlot);
    }
    UpdateSquadBonusElement(squad);
}

// Null means an empty slot. A pairing without a partner means that the slot is filled, but the
// partner slot is outside the squad or empty, one of the two is not a playable character, or they
// share no bond.
Shared<CharacterPairingInfo> SquadManager::MakePairing(const BaseSquadInfo& squad, int slot, int partnerSlot) const {
    const std::string& characterId = squad.Characters[slot];
    if (characterId.empty())
        return nullptr;
    auto pairing =
        MakeShared<CharacterPairingInfo>(CharacterPairingInfo{.CharacterID = characterId, .CharacterSquadIndex = slot});
    if (partnerSlot < 0 || partnerSlot >= Count(squad.Characters))
        return pairing;

    const std::string& partnerId = squad.Characters[partnerSlot];
    if (partnerId.empty() || !TryGetPlayableCharacterData(characterId) || !TryGetPlayableCharacterData(partnerId))
        return pairing;
    if (const BondTypeEnum bondType = gameDataManager->TryGetCharacterBond(characterId, partnerId))
        pairing->SetPartner(partnerId, partnerSlot, bondType);
    return pairing;
}

// Counts different elements: members with elements A, A and B give 2. Characters without data or
// without an element add nothing.
void SquadManager::UpdateSquadBonusElement(SquadInfo& squad) const {
    Set<ElementTypeEnum> elements;
    for (const std::string& characterId : squad.GetAllCharacters()) {
        const Shared<PlayableCharacterData> data = TryGetPlayableCharacterData(characterId);
        if (!data)
            continue;
        if (data->ElementTypes.empty()) {
            ELEMENT_LOG.Error("Character with id {} has no element.", characterId);
            continue;
        }
        if (Count(data->ElementTypes) > PLAYABLE_CHARACTER_MAX_ELEMENTS)
            ELEMENT_LOG.Error("Character with id {} has more than {} element(s).", characterId,
                              PLAYABLE_CHARACTER_MAX_ELEMENTS);
        // Only the first element counts, even when the character has more and the error above was
        // logged.
        elements.insert(data->ElementTypes.front());
    }
    squad.BonusElement = Count(elements);
}

// A character with no level info, or one the player does not own, is left out of both the sum and
// the divisor, so it does not pull the average down.
int SquadManager::GetAverageLevel(const SquadInfo& squad) const {
    if (!userDataManager->VerifyPlayerData()) {
        LOG.Error("There's no signed in player, return 0");
        return 0;
    }
    std::vector<int> levels;
    const auto count = [&](const auto& character) {
        if (const auto level =
                Require<CharacterManager>().GetPlayerCharacterLevelInfo(character.XP, character.LimitBreak))
            levels.push_back(level->Level);
    };
    // The rented character's level comes from its own XP and limit break. The loop below skips its
    // id, or it would be counted again with the player's own copy, or logged as not owned.
    if (squad.RentedCharacter)
        count(*squad.RentedCharacter);
    for (const std::string& characterId : squad.GetAllCharacters()) {
        if (squad.RentedCharacter && squad.RentedCharacter->Id == characterId)
            continue;
        if (const auto owned = userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId))
            count(*owned);
        else
            LOG.Error("Player doesn't own character id {}", characterId);
    }
    // The division drops the fraction: levels 40, 41 and 43 add up to 124 and give 41. An empty
    // preset gives 0 and is not divided.
    return levels.empty() ? 0 : std::reduce(levels.begin(), levels.end()) / Count(levels);
}

Shared<EnemySquadInfo> SquadManager::CreateEnemySquadInfo(const std::vector<std::string>& characterGameDataIds) const {
    // A custom character is replaced by the playable one it is based on, as bonds are looked up by
    // that id; other ids pass through as they are.
    auto squad = MakeShared<EnemySquadInfo>(Select(characterGameDataIds, [&](const std::string& id) {
        const auto custom = gameDataManager->GetCustomPlayableCharacterData().GetOr(id);
        return custom ? custom->CharacterID : id;
    }));
    for (int slot = 0; slot < Count(squad->Characters); ++slot)
        squad->CharacterPairings[slot] = MakePairing(*squad, slot, slot % 2 == 0 ? slot + 1 : slot - 1);
    squad->GenerateDefaultAutoMachinaSettings();
    return squad;
}

} // namespace pellinor
