#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/squad_models.h"
#include "game/services/assets/asset_manager.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

class CoroutineHelper;
class GameDataManager;
class ShowcaseCharacter;
class ShowcaseCharacterPool;
class SquadSceneController;
class UIPageLoader;

/// The squad screen's canvas, drawn by the squad overlay camera, into which the sub-states load their pages.
class UISquadCanvas : public BaseUICanvas {
public:
    OverlayCameraType GetOverlayCameraType() const override { return OverlayCameraType::Squad; }
};

/// Loads the empty squad canvas.
class EmptySquadCanvasVisualizer : public Object {
public:
    void Initialize();
    /// Calls back with false when the page came without its canvas.
    Routine LoadUISquadCanvas(Callback<bool> onLoadCompleted);
    Ref<UISquadCanvas> GetCanvas() const { return squadCanvas; }
    void Dispose();

private:
    Ref<UIPageLoader> uiPageLoader;
    Ref<UISquadCanvas> squadCanvas;
    Guid emptySquadCanvasLoadedId;
    bool hasUISquadCanvas = false;
};

/// Loads the 3D squad scene, rents a showcase model for each squad slot and drives the scene's stands, bond effects
/// and camera.
class SquadSceneVisualizer : public Object {
public:
    static constexpr std::string_view SQUAD_SCENE_NAME = "SquadScene";
    static constexpr int FIRST_PAIR_BOND_INDEX = 0;
    static constexpr int SECOND_PAIR_BOND_INDEX = 2;

    /// The focused slot's character is in place, or the slot is known to be empty.
    Event<> EventCharacterIsLoaded;

    SquadSceneVisualizer();
    ~SquadSceneVisualizer() override;

    void Initialize();
    /// Calls back with false when the scene came without its controller.
    Routine LoadSquadScene(Callback<bool> onLoadCompleted);
    void SetSquadCharacters(Shared<SquadInfo> squadInfo, bool showBondEffect);
    void SetCameraTransform(Transform* camera);
    void SetCameraOnSquadScene();
    void SetCameraCurrentCharacterIndex(int index) { currentCharacterIndex = index; }
    void SetCameraOnCharacter(bool isPactMember);
    void SetAuroraActiveStatus(bool isActive);
    void Dispose();

    const Ref<SquadSceneController>& Controller() const { return squadSceneController; }
    /// The id placed in each slot that has a model standing.
    const Map<int, std::string>& CurrentSquadCharacters() const { return currentSquadCharacters; }
    Ref<ShowcaseCharacter> CharacterAt(int slot) const;
    bool IsLoadingAny() const;

private:
    Routine RentCharacter(int slot, std::string characterId, std::string modelPath);
    void OnCharacterRented(int slot, const std::string& characterId, Ref<ShowcaseCharacter> character);
    void ReturnCharacter(int slot);
    void ReturnAll();
    void RaiseLoadedWhenFocused(int slot);

    Ref<AssetManager> assetManager;
    Shared<AssetObjectComponentHandle<SquadSceneController>> sceneHandle;
    Ref<GameDataManager> gameDataManager;
    Ref<SquadSceneController> squadSceneController;
    Owned<ShowcaseCharacterPool> squadModelPool;
    Map<int, std::string> currentSquadCharacters;
    Map<int, Ref<ShowcaseCharacter>> squadCharacters;
    /// The character each slot waits for; a rent that arrives for another goes back to the pool.
    Map<int, std::string> requestedSquadCharacters;
    std::vector<RoutineSlot> rentRoutines;
    Ref<Transform> cameraTransform;
    int currentCharacterIndex = 0;
    bool hasSquadScene = false;
};

} // namespace pellinor
