#pragma once

#include "game/backend/models/squad_models.h"
#include "game/backend/request_group.h"

namespace pellinor {

class EnemySquadInfo;
class ErrorMessageController;
class GameDataManager;
class GameController;
class UserDataManager;
struct BaseResponseModel;
struct GameConfig;
struct PlayableCharacterData;

/// The rules of the player's squad presets. It edits the player data's own records, and saves them to the backend.
/// A change that fails leaves the preset as it was and, for the most part, shows an error.
class SquadManager : public Object {
public:
    static constexpr int PACT_MEMBER_CHARACTER_INDEX = 3;
    static constexpr int MINIMUM_CHARACTER_TO_DEPLOY_SQUAD = 1;
    static constexpr int PLAYABLE_CHARACTER_MAX_ELEMENTS = 1;

    /// The backend has stored a type's presets.
    Event<> EventSquadPresetUpdated;

    explicit SquadManager(GameController& gameController);
    /// Hears of no restart. Without `errorMessages`, no error is shown.
    SquadManager(GameDataManager* gameData, UserDataManager* userData, ErrorMessageController* errorMessages);
    void Dispose();

    [[nodiscard]] Shared<SquadTypeInfo> TryGetSquadTypeInfo(SquadTypeEnum type) const;
    [[nodiscard]] Shared<SquadInfo> TryGetSquadInfo(SquadTypeEnum type, int squadIndex) const;
    /// When no preset is active, makes preset 0 so.
    [[nodiscard]] Shared<SquadInfo> TryGetActiveSquadInfo(SquadTypeEnum type);
    Shared<SquadInfo> GetActiveSquadInfo(SquadTypeInfo& typeInfo);
    [[nodiscard]] Shared<SquadRentedCharacterInfo>
    TryGetRentedCharacterFromSquadType(SquadTypeEnum type, std::string_view characterId) const;
    [[nodiscard]] Shared<PlayableCharacterData> TryGetPlayableCharacterData(const std::string& characterId) const;
    bool CheckIfSquadCanDeploy(SquadTypeEnum type, int squadIndex) const;
    static bool CheckIfSquadCanDeploy(const SquadInfo* squad);
    static bool CheckIfSquadIsChanged(const SquadInfo& current, const SquadInfo& previous);
    static bool CheckIfSquadIsChanged(const std::vector<std::string>& currentCharacters,
                                      const SquadRentedCharacterInfo* currentRented,
                                      const std::vector<std::string>& previousCharacters,
                                      const SquadRentedCharacterInfo* previousRented);
    bool IsValidSquadIndex(SquadTypeEnum type, int squadIndex) const;
    static int GetNumberOfCharactersByType(SquadTypeEnum type, const GameConfig& config);

    /// Also makes the lower presets that are missing.
    Shared<SquadInfo> TryCreateNewSquad(SquadTypeEnum type, int squadIndex);
    void SetActiveSquad(SquadTypeEnum type, int squadIndex);
    void SetActiveSquad(SquadTypeInfo& typeInfo, int squadIndex);

    /// Takes playable characters only. Without a slot, it takes the first empty one.
    bool TryAddCharacterToSquad(SquadTypeEnum type, int squadIndex, const std::string& characterId,
                                std::optional<int> characterIndex = {});
    bool TryAddCharacterToSquad(SquadInfo& squad, const std::string& characterId,
                                std::optional<int> characterIndex = {});
    /// Replaces whoever stands in the slot. A character already in the preset moves.
    bool TryAddCharacter(SquadInfo& squad, int characterIndex, std::string characterId,
                         bool isIgnoreAmongSquadValidation = false);
    bool TryAddCharacter(SquadInfo& squad, const std::string& characterId);
    bool TryAddRentalCharacterToSquad(SquadInfo& squad, const std::string& ownerPlayerCode,
                                      const RentalCharacterModel* rentalCharacter,
                                      bool isIgnoreAmongSquadValidation = false);
    /// False when another preset of the squad's type holds the character.
    bool ValidateSameCharacterAmongSquadPreset(const SquadInfo& squad, std::string_view characterId) const;

    bool TryRemoveCharacterFromSquadType(SquadTypeEnum type, std::string characterId);
    bool TryRemoveCharacterFromSquad(SquadTypeEnum type, int squadIndex, int characterIndex);
    bool TryRemoveCharacterFromSquad(SquadInfo& squad, int characterIndex);
    bool TryRemoveCharacterFromSquad(SquadTypeEnum type, int squadIndex, const std::string& characterId);
    bool TryRemoveCharacterFromSquad(SquadInfo& squad, const std::string& characterId);
    bool TrySwapSquadCharacterIndex(SquadTypeEnum type, int squadIndex, int firstIndex, int secondIndex);
    bool TrySwapSquadCharacterIndex(SquadInfo& squad, int firstIndex, int secondIndex);
    /// Writes a clone back into the live preset. Without one, the preset is removed.
    bool TrySaveSquad(SquadTypeEnum type, int squadIndex, const SquadInfo* toSave);

    bool IsDirty() const { return isDirty; }
    void MarkDirty() { isDirty = true; }
    /// Makes the preset active and sends all the presets of its type. The callback hears whether they were stored.
    void UpdateSquadPreset(SquadTypeEnum type, int squadIndex, Callback<bool> onUpdateSquadToBackendCompleted = {});

    /// Works out the pairings, the element count and the average level.
    void UpdateSquadInternalData(SquadInfo& squad) const;
    /// These two leave the average level, as the player does not own these characters.
    void UpdateSquadInternalDataForStoryMode(SquadInfo& squad) const { UpdatePairingsAndElements(squad); }
    void UpdateEnemySquadInternalDataForArenaMode(SquadInfo& squad) const { UpdatePairingsAndElements(squad); }
    void CreateStorySquadTypeInfo(Shared<SquadInfo> squad);
    void RemoveStorySquad();
    /// Slots 0 and 1 pair up, 2 and 3, and so on, whatever the game data says of the player's squads.
    Shared<EnemySquadInfo> CreateEnemySquadInfo(const std::vector<std::string>& characterGameDataIds) const;

private:
    SquadTable& Squads() const;
    void CreateCharacterIndexPairingDict();
    void OnUserSignedIn();
    void OnPlayerSquadUpdated();
    void OnUpdateSquadPresetResponsed(const BaseResponseModel& response, const Callback<bool>& onCompleted);

    Shared<SquadInfo> MakePreset(SquadTypeEnum type, int squadIndex) const;
    bool MayJoin(const SquadInfo& squad, std::string_view characterId) const;
    void OnMembersChanged(SquadInfo& squad) const;
    void UpdatePairingsAndElements(SquadInfo& squad) const;
    Shared<CharacterPairingInfo> MakePairing(const BaseSquadInfo& squad, int slot, int partnerSlot) const;
    void UpdateSquadBonusElement(SquadInfo& squad) const;
    int GetAverageLevel(const SquadInfo& squad) const;
    /// Shows the error and answers false.
    bool Fail(std::string_view errorCode) const;

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    Map<int, int> characterIndexPairingDict; // slot to partner slot, from 0
    RequestGroup presetRequests;
    Subscriptions subscriptions;
    bool isDirty = false;
};

} // namespace pellinor
