#pragma once

#include "engine/core/guid.h"
#include "game/combat/skills/skill_types.h"
#include "game/services/assets/single_scene_object_loader.h"

namespace pellinor {

class CharacterCutsceneController;
class CharacterSkillCutsceneManager;
class CutsceneSoundHandler;
struct EnemyCharacterData;
class GameDataManager;
class ShaderCollectionConfigs;

/// Loads the battle's skill cut-scenes: the flash skills of the squad and the cut-scene skills of the stage's enemies
/// before the battle, a cross skill's when it is about to play. Characters sharing one cut-scene share one instance.
class CutsceneLoader : public Object {
public:
    struct CutsceneLoadResult {
        Guid LoadId;
        std::string CutscenePath;
        Shared<AssetObjectHandle> Handle;
    };

    void Init(CharacterSkillCutsceneManager* cutsceneManager, ShaderCollectionConfigs* shaderCollectionConfigs,
              Transform* cutsceneLocation);
    void Dispose();
    Routine PreloadCharacterCutscenes(CharacterList playerCharacters);
    Routine PreloadEnemyCharacterCutscenes(std::vector<Shared<EnemyCharacterData>> enemyCharacterDataList);
    /// Whether the squad's, or the enemies', cut-scenes have been asked for in this battle.
    bool HasPreloadedCharacterCutscenes() const { return playerCharacterCutsceneLoadResults.has_value(); }
    bool HasPreloadedEnemyCharacterCutscenes() const { return enemyCharacterCutsceneLoadResults.has_value(); }
    CutsceneLoadResult LoadCutsceneController(const std::string& cutscenePath, Transform* location);
    void LoadCrossSkillCutscene(const std::string& path);
    bool IsCurrentCrossSkillLoadDone() const;
    [[nodiscard]] Ref<CharacterCutsceneController> GetCutsceneControllerFromPath(const std::string& path) const;
    [[nodiscard]] Ref<CharacterCutsceneController> GetCutsceneControllerFromLoadId(Guid loadId) const;
    [[nodiscard]] Ref<CharacterCutsceneController> GetCrossSkillCutsceneController() const;
    void UnloadCutsceneController(Guid loadId);
    void UnloadCurrentCrossSkill();
    void UnloadAllPreloadAssets();
    int PreloadCount() const { return Count(preloadIds); }

private:
    void OnCutsceneLoaded(const std::string& path);
    static bool AreLoadsDone(const std::vector<CutsceneLoadResult>& results);

    Ref<CharacterSkillCutsceneManager> cutsceneManager;
    Ref<Transform> cutsceneLocation;
    Owned<SingleSceneObjectLoader> loader;
    std::optional<std::vector<CutsceneLoadResult>> playerCharacterCutsceneLoadResults;
    std::optional<std::vector<CutsceneLoadResult>> enemyCharacterCutsceneLoadResults;
    std::optional<CutsceneLoadResult> currentCrossSkillLoadResult;
    Set<Guid> preloadIds;
    Ref<GameDataManager> gameDataManager;
};

/// Collects every cut-scene sound and cut-in voice the battle may need, preloads them and plays them.
class CutsceneSoundManager : public Object {
public:
    void Init(CutsceneSoundHandler* cutsceneSoundHandler);
    void Dispose();
    void PreloadCutsceneSound(const CharacterList& playerCharacterControllers,
                              const std::vector<std::string>& enemyCharacterIds);
    bool IsPreloadSFXCompleted() const;
    void SetupCutsceneSFX(std::string sfxId);
    void ClearCutsceneSFX();
    void PlayCutsceneSFX() const;
    void PlayVOCutin(const std::string& voId) const;

private:
    Ref<CutsceneSoundHandler> cutsceneSoundHandler;
    Set<std::string> preloadSoundIds;
    Ref<GameDataManager> gameDataManager;
};

} // namespace pellinor
