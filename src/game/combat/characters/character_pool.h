#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

struct BaseCharacterData;

using CharacterCallback = Callback<Ref<BaseCharacterController>>;
using CharacterHandle = AssetObjectComponentHandle<BaseCharacterController>;

/// Instantiates the template of a battle character.
class CharacterFactory {
public:
    /// The callback gets an empty character after a failure.
    [[nodiscard]] static Shared<CharacterHandle>
    CreateBaseCharacter(const std::string& characterName, Transform* container, CharacterCallback onLoadCompleted = {});
    static void ReleaseBaseCharacterAsset(AssetHandleBase& handle) { handle.Release(); }
    /// Logs the components of the character's object.
    static void CheckComponents(const std::string& characterName, const BaseCharacterController& character);
};

/// Keeps the idle characters of a stage by id, so that a wave or a squad is served within a frame.
class CharacterPool : public Component {
public:
    Event<> EventCharacterLoadFailed;

    /// Destroys every character that the pool made, rented ones too.
    void Dispose();
    void ClearLoadedAssets();

    /// Loads until each character has that many idle.
    Routine PreloadCharacters(Map<Shared<BaseCharacterData>, int> loadDataDict);
    /// Hands out an initialised character that is still switched off. An idle one comes within the first step.
    Routine Rent(std::string characterID, GameplayFactionEnum faction, CharacterCallback onLoadCompleted);
    void Return(BaseCharacterController* character);

    int IdleCount(std::string_view characterID) const { return Count(characterPools.GetOr(characterID)); }

private:
    /// Empty without asset data.
    Shared<CharacterHandle> LoadCharacter(const std::string& characterID, CharacterCallback onLoadCompleted);
    void TryCreateContainer(const std::string& characterID);
    void PrepareStack(const std::string& characterID);
    static void InitCharacter(BaseCharacterController& character, Shared<BaseCharacterData> characterData,
                              GameplayFactionEnum faction);
    void LoadCharacterCompleted(const std::string& id, BaseCharacterController* character);

    /// The last returned is at the back.
    Map<std::string, CharacterList> characterPools;
    Map<std::string, Ref<SceneObject>> characterContainerLookup;
    std::vector<Shared<CharacterHandle>> loadedHandles;
};

} // namespace pellinor
