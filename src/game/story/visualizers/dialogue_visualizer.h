#pragma once

#include "game/services/assets/asset_manager.h"
#include "game/story/widgets/gi_dialogue_scene.h"

namespace engine {
class Canvas;
}

namespace pellinor {

class DialogueVisualizer;

/// Turns a conversation's asset list into loaded objects, and a line's actors into the scene's records.
class DialogueConverter {
public:
    static constexpr std::string_view HIGHLIGHT_ROLE = "Actor";

    explicit DialogueConverter(DialogueVisualizer& visualizer) : dialogueVisualizer(&visualizer) {}
    Routine GetLoadDialogueSceneModel(DialogueAssetModel dialogueAssetModel,
                                      Callback<const std::optional<GILoadDialougeSceneModel>&> callback);
    std::optional<Map<std::string, GICharacterModel>> GetGICharacterModels(const DialogueActorsByRole* actors) const;
    std::optional<GICharacterModel> GetGICharacterModel(const DialogueActorAssetModel* actor) const;

private:
    Ref<DialogueVisualizer> dialogueVisualizer;
};

/// Loads the dialogue scene with every background and character of a conversation, then passes on each line's
/// background and actors, and relays the scene's events.
class DialogueVisualizer : public Object {
public:
    static constexpr std::string_view DIALOGUE_SCENE_NAME = "DialogueScene";

    Event<> EventLoadDialogueSceneFinished;
    /// The stage could not be built; no finished event follows.
    Event<> EventLoadDialogueSceneFailed;
    Event<> EventCGStarted;
    Event<> EventCGEnded;
    Event<> EventTransitionEnded;
    Event<bool, DialogueTransitionType, DialogueTransitionSequence, Callback<>, Callback<>> EventTransitionStarted;
    Event<bool> EventDialogueVisibilityChanged;

    /// Pages drawn under the dialogue's own canvases; they would hide the stage, so they are put away while it shows.
    static constexpr int COVERED_SORTING_ORDER = 400;

    DialogueVisualizer();
    void LoadDialogueScene(const DialogueAssetModel& model);
    void ShowBackground(const DialogueLocationAssetModel& model);
    void ShowCharacters(const DialogueActorsByRole& models);
    void SkipEventCG();
    void EnableActiveCharacterDuringEventCG();
    void ReleaseDialogueScene();
    void Dispose();
    const Ref<GIDialogueScene>& Scene() const { return dialogueScene; }

private:
    friend class DialogueConverter;

    Routine LoadDialogueSceneProcess(DialogueAssetModel model);
    void OnLoadDialogueSceneModel(const std::optional<GILoadDialougeSceneModel>& model);
    Shared<AssetObjectComponentHandle<GIDialogueBackground>> LoadBackground(const std::string& name);
    Shared<AssetObjectComponentHandle<ShowcaseCharacter>> LoadCharacter(const std::string& name);
    void CleanupLoadedAssets();
    void CoverPagesUnderDialogue();
    void UncoverPages();

    Ref<AssetManager> assetManager;
    Shared<AssetObjectComponentHandle<GIDialogueScene>> dialogueSceneHandle;
    Ref<GIDialogueScene> dialogueScene;
    RoutineSlot loadDialogueSceneProcess;
    std::unique_ptr<DialogueConverter> dialogueConverter;
    Map<std::string, Shared<AssetObjectComponentHandle<GIDialogueBackground>>> backgroundHandles;
    Map<std::string, Shared<AssetObjectComponentHandle<ShowcaseCharacter>>> characterHandles;
    bool isSceneModelReady = false;
    /// The pages that the stage's camera would otherwise be drawn under, put away while it shows.
    std::vector<Ref<engine::Canvas>> coveredCanvases;
};

} // namespace pellinor
