/*
 * Loads the scene of a conversation with its backgrounds and characters, passes display requests
 * on to it, and releases everything afterwards. LoadDialogueScene instantiates the scene first;
 * the converter then loads the assets named by the dialogue model through LoadBackground and
 * LoadCharacter, and hands the result to OnLoadDialogueSceneModel, which connects the events.
 * Handles are kept by asset name, so each asset is loaded once and released once. While the scene
 * is up, lower canvases are disabled and remembered, and ReleaseDialogueScene enables them again.
 */
#include "game/story/visualizers/dialogue_visualizer.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include "engine/core/service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"

namespace pellinor {
namespace {

constexpr Logger LOG("DialogueVisualizer | ");
constexpr Logger CONVERTER_LOG("DialogueConverter | ");

} // namespace

namespace {

/// Starts one load per distinct asset name of the records, in their order; empty names are passed over.
template <class T, class Record, class Loader>
Map<std::string, Shared<AssetObjectComponentHandle<T>>> LoadAssetHandles(const std::vector<Record>& records,
                                                                         Loader loader) {
    Map<std::string, Shared<AssetObjectComponentHandle<T>>> handles;
    for (const Record& record : records) {
        // Records named "hall", "", "hall" and "garden" start two loads, one for "hall" and one
        // for "garden".
        if (!record.AssetName().empty() && !handles.contains(record.AssetName()))
            handles[record.AssetName()] = loader(record.AssetName());
    }
    return handles;
}

/// Waits for each load in turn and keeps what arrived; a load without its component is named and left out.
template <class T>
Routine AssignAssetValueWhenLoadFinished(Map<std::string, Shared<AssetObjectComponentHandle<T>>> handles,
                                         Shared<Map<std::string, Ref<T>>> values) {
    for (const auto& [name, handle] : handles) {
        // The condition captures its own share of the handle, so the wait does not depend on the
        // loop variable.
        const Shared<AssetObjectComponentHandle<T>> held = handle;
        co_await WaitUntil([held] { return held->IsDone(); });
        if (const Ref<T> component = held->Component())
            (*values)[name] = component;
        else
            CONVERTER_LOG.Error("AssignAssetValueWhenLoadFinished: load asset[{}] failed", name);
    }
}

} // namespace

Routine
DialogueConverter::GetLoadDialogueSceneModel(DialogueAssetModel dialogueAssetModel,
                                             Callback<const std::optional<GILoadDialougeSceneModel>&> callback) {
    const Ref<DialogueVisualizer> visualizer = dialogueVisualizer;
    // Every load starts at once; they are then awaited one by one.
    auto backgroundHandles = LoadAssetHandles<GIDialogueBackground>(
        dialogueAssetModel.Backgrounds(),
        [&visualizer](const std::string& name) { return visualizer->LoadBackground(name); });
    auto characterHandles =
        LoadAssetHandles<ShowcaseCharacter>(dialogueAssetModel.Characters(), [&visualizer](const std::string& name) {
            return visualizer->LoadCharacter(name);
        });
    // Shared maps, because the awaited routines fill them and this routine reads them afterwards.
    const auto backgrounds = MakeShared<Map<std::string, Ref<GIDialogueBackground>>>();
    const auto characters = MakeShared<Map<std::string, Ref<ShowcaseCharacter>>>();
    // Waiting in turn costs no extra time, as the loads are already running: three that need 1, 3
    // and 2 seconds are all done after 3, not 6.
    co_await AssignAssetValueWhenLoadFinished(std::move(backgroundHandles), backgrounds);
    co_await AssignAssetValueWhenLoadFinished(std::move(characterHandles), characters);
    GILoadDialougeSceneModel model;
    model.Backgrounds = *backgrounds;
    model.CharacterModels = *characters;
    // An asset that failed is merely absent from its map; the model is still delivered with
    // whatever did arrive.
    callback(std::optional<GILoadDialougeSceneModel>(std::move(model)));
}

// A null pointer gives no value, whereas an empty set of actors gives an empty map.
std::optional<Map<std::string, GICharacterModel>>
DialogueConverter::GetGICharacterModels(const DialogueActorsByRole* actors) const {
    if (!actors)
        return std::nullopt;
    Map<std::string, GICharacterModel> models;
    for (const auto& [role, actor] : *actors) {
        if (std::optional<GICharacterModel> model = GetGICharacterModel(&actor)) {
            // Removing the old entry first lets the later actor win when two of them carry the
            // same role; TryAdd alone would keep the earlier one.
            models.erase(model->ActorRole);
            models.TryAdd(model->ActorRole, std::move(*model));
        }
    }
    return models;
}

std::optional<GICharacterModel> DialogueConverter::GetGICharacterModel(const DialogueActorAssetModel* actor) const {
    if (!actor)
        return std::nullopt;
    // The last argument is true only for the actor whose role is HIGHLIGHT_ROLE.
    return GICharacterModel(actor->ActorRole(), actor->AssetName(), actor->AnimationName(), actor->PositionName(),
                            actor->ActorRole() == HIGHLIGHT_ROLE);
}

DialogueVisualizer::DialogueVisualizer()
    : assetManager(SharedContext::Get<AssetManager>()), dialogueConverter(std::make_unique<DialogueConverter>(*this)) {}

void DialogueVisualizer::LoadDialogueScene(const DialogueAssetModel& model) {
    loadDialogueSceneProcess.Restart(LoadDialogueSceneProcess(model));
}

// The model is taken by value because the routine goes on after LoadDialogueScene has returned.
// Each way through to the end raises exactly one of the finished and failed events.
Routine DialogueVisualizer::LoadDialogueSceneProcess(DialogueAssetModel model) {
    if (!assetManager) {
        LOG.Error("LoadDialogueSceneProcess : the asset manager is missing");
        EventLoadDialogueSceneFailed();
        co_return;
    }
    dialogueSceneHandle = assetManager->InstantiateAsync<GIDialogueScene>(std::string(DIALOGUE_SCENE_NAME), nullptr);
    // A local share keeps the handle alive for the wait, whatever becomes of the member.
    const Shared<AssetObjectComponentHandle<GIDialogueScene>> handle = dialogueSceneHandle;
    co_await WaitUntil([handle] { return handle->IsDone(); });
    dialogueScene = handle->Component();
    if (!dialogueScene) {
        LOG.Error("LoadDialogueSceneProcess : load dislogue scene failed");
        EventLoadDialogueSceneFailed();
        co_return;
    }
    // This flag brings the callback's outcome back to the routine. It is cleared first so that the
    // success of an earlier load cannot pass for this one.
    isSceneModelReady = false;
    co_await dialogueConverter->GetLoadDialogueSceneModel(std::move(model),
                                                          Bind(this, &DialogueVisualizer::OnLoadDialogueSceneModel));
    if (!isSceneModelReady) {
        EventLoadDialogueSceneFailed();
        co_return;
    }
    EventLoadDialogueSceneFinished();
}

void DialogueVisualizer::OnLoadDialogueSceneModel(const std::optional<GILoadDialougeSceneModel>& model) {
    if (!model) {
        LOG.Error("LoadDialogueSceneProcess : load dislogue scene model failed");
        return;
    }
    // The scene can be used unchecked because the loading process confirmed it before asking for
    // the model.
    GIDialogueScene& scene = *dialogueScene;
    scene.Init(*model);
    scene.EventTransitionFadingStarted.Relay(this, EventTransitionStarted);
    scene.EventTransitionFadingEnded.Relay(this, EventTransitionEnded);
    scene.EventDialogueVisibilityChanged.Relay(this, EventDialogueVisibilityChanged);
    // The converter has waited for these handles, so an empty component here means a failed load,
    // not an unfinished one. Such a background is skipped and the rest are still connected.
    for (const auto& [name, handle] : backgroundHandles) {
        const Ref<GIDialogueBackground> background = handle->Component();
        if (!background) {
            LOG.Error("LoadDialogueSceneProcess : background[{}] is missing", name);
            continue;
        }
        background->EventCGStarted.Relay(this, EventCGStarted);
        background->EventCGEnded.Relay(this, EventCGEnded);
    }
    // Done only after the scene is initialised, so the pages stay visible during loading and are
    // not hidden by a load that fails before this point.
    CoverPagesUnderDialogue();
    isSceneModelReady = true;
}

void DialogueVisualizer::CoverPagesUnderDialogue() {
    // Restores what an earlier call covered, so the list is built afresh from canvases in their
    // normal state.
    UncoverPages();
    const Transform* stage = dialogueScene ? dialogueScene->GetTransform() : nullptr;
    for (engine::Canvas* canvas : Service<engine::CanvasSystem>().RootCanvases()) {
        // World canvases, those belonging to the dialogue scene itself and those at or above
        // COVERED_SORTING_ORDER stay visible. Canvases that are already disabled are not recorded,
        // otherwise UncoverPages would switch on a page that was off before the dialogue.
        if (canvas->Mode() != engine::CanvasMode::World && canvas->IsEnabled() &&
            canvas->SortingOrder() < COVERED_SORTING_ORDER && !(stage && canvas->GetTransform()->IsChildOf(stage))) {
            canvas->SetEnabled(false);
            coveredCanvases.emplace_back(canvas);
        }
    }
}

void DialogueVisualizer::UncoverPages() {
    for (const Ref<engine::Canvas>& canvas : coveredCanvases) {
        // A canvas may have gone away while the dialogue was showing.
        if (canvas)
            canvas->SetEnabled(true);
    }
    coveredCanvases.clear();
}

Shared<AssetObjectComponentHandle<GIDialogueBackground>> DialogueVisualizer::LoadBackground(const std::string& name) {
    // A name asked for again gets the same handle, including one still loading, until
    // CleanupLoadedAssets clears the map.
    if (const auto* held = backgroundHandles.TryGet(name))
        return *held;
    auto handle = assetManager->InstantiateAsync<GIDialogueBackground>(name, nullptr);
    backgroundHandles[name] = handle;
    return handle;
}

Shared<AssetObjectComponentHandle<ShowcaseCharacter>> DialogueVisualizer::LoadCharacter(const std::string& name) {
    if (const auto* held = characterHandles.TryGet(name))
        return *held;
    // The callback prepares the character as soon as it arrives, apart from the converter's wait
    // on the same handle.
    auto handle = assetManager->InstantiateAsync<ShowcaseCharacter>(
        name, nullptr, Bind(this, [name](const Ref<ShowcaseCharacter>& character) {
            if (!character) {
                LOG.Error("LoadCharacter: Load character[{}] failed", name);
                return;
            }
            character->Initialize();
            // Hidden on arrival, so that a character loaded ahead does not stand in view before
            // its turn.
            character->Hide();
        }));
    characterHandles[name] = handle;
    return handle;
}

void DialogueVisualizer::ShowBackground(const DialogueLocationAssetModel& model) {
    if (!dialogueScene)
        return;
    // The background is changed first and the volume set right after; the volume does not wait for
    // the transition to end.
    dialogueScene->SetBackground(model.AssetName(), model.IsEventCG(), model.TransitionType(),
                                 model.TransitionSequence());
    dialogueScene->SetGlobalVolume(model.GlobalVolumeIndex());
}

void DialogueVisualizer::ShowCharacters(const DialogueActorsByRole& models) {
    if (!dialogueScene)
        return;
    // The address passed is never null, so the result always holds a map. A scene without actors
    // therefore reaches SetActorCharacters as an empty map, not as null.
    const std::optional<Map<std::string, GICharacterModel>> characters =
        dialogueConverter->GetGICharacterModels(&models);
    dialogueScene->SetActorCharacters(characters ? &*characters : nullptr);
}

void DialogueVisualizer::SkipEventCG() {
    if (dialogueScene)
        dialogueScene->SkipEventCG();
}

void DialogueVisualizer::EnableActiveCharacterDuringEventCG() {
    if (dialogueScene)
        dialogueScene->EnableActiveCharacterDuringEventCG();
}

// Can be called at any stage of a load, since each step copes with parts that do not exist yet.
void DialogueVisualizer::ReleaseDialogueScene() {
    // Stopped first, so that the loading process cannot resume and connect a scene that is being
    // taken down.
    loadDialogueSceneProcess.Stop();
    if (dialogueScene) {
        dialogueScene->EventTransitionFadingStarted.Remove(this);
        dialogueScene->EventTransitionFadingEnded.Remove(this);
        dialogueScene->EventDialogueVisibilityChanged.Remove(this);
        dialogueScene->Dispose();
    }
    dialogueScene = nullptr;
    // Runs even when there is no scene, so covered pages cannot stay disabled.
    UncoverPages();
    // Comes last because the scene, disposed above, was instantiated through one of the handles
    // released here.
    CleanupLoadedAssets();
}

void DialogueVisualizer::CleanupLoadedAssets() {
    for (const auto& [name, handle] : backgroundHandles) {
        // The listeners can only be removed while the component is still reachable, hence before
        // Release. A handle whose load gave no component is released all the same.
        if (const Ref<GIDialogueBackground> background = handle->Component()) {
            background->EventCGStarted.Remove(this);
            background->EventCGEnded.Remove(this);
        }
        handle->Release();
    }
    backgroundHandles.clear();
    for (const auto& [name, handle] : characterHandles)
        handle->Release();
    characterHandles.clear();
    // Null when no scene load was started since the last cleanup.
    if (dialogueSceneHandle)
        dialogueSceneHandle->Release();
    dialogueSceneHandle = nullptr;
}

void DialogueVisualizer::Dispose() {
    ReleaseDialogueScene();
    // Cleared after the release; a later LoadDialogueScene then ends in
    // EventLoadDialogueSceneFailed.
    assetManager = nullptr;
}

} // namespace pellinor
