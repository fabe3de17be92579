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

Routine
DialogueConverter::GetLoadDialogueSceneModel(DialogueAssetModel dialogueAssetModel,
                                             Callback<const std::optional<GILoadDialougeSceneModel>&> callback) {
    const Ref<DialogueVisualizer> visualizer = dialogueVisualizer;
    Map<std::string, Shared<AssetObjectComponentHandle<GIDialogueBackground>>> backgrounds;
    for (const DialogueLocationAssetModel& location : dialogueAssetModel.Backgrounds()) {
        if (!location.AssetName().empty() && !backgrounds.contains(location.AssetName()))
            backgrounds[location.AssetName()] = visualizer->LoadBackground(location.AssetName());
    }
    Map<std::string, Shared<AssetObjectComponentHandle<ShowcaseCharacter>>> characters;
    for (const DialogueActorAssetModel& actor : dialogueAssetModel.Characters()) {
        if (!actor.AssetName().empty() && !characters.contains(actor.AssetName()))
            characters[actor.AssetName()] = visualizer->LoadCharacter(actor.AssetName());
    }
    GILoadDialougeSceneModel model;
    for (const auto& [name, handle] : backgrounds) {
        co_await WaitUntil([handle] { return handle->IsDone(); });
        if (const Ref<GIDialogueBackground> background = handle->Component())
            model.Backgrounds[name] = background;
        else
            CONVERTER_LOG.Error("AssignAssetValueWhenLoadFinished: load asset[{}] failed", name);
    }
    for (const auto& [name, handle] : characters) {
        co_await WaitUntil([handle] { return handle->IsDone(); });
        if (const Ref<ShowcaseCharacter> character = handle->Component())
            model.CharacterModels[name] = character;
        else
            CONVERTER_LOG.Error("AssignAssetValueWhenLoadFinished: load asset[{}] failed", name);
    }
    callback(std::optional<GILoadDialougeSceneModel>(std::move(model)));
}

std::optional<Map<std::string, GICharacterModel>>
DialogueConverter::GetGICharacterModels(const DialogueActorsByRole* actors) const {
    if (!actors)
        return std::nullopt;
    Map<std::string, GICharacterModel> models;
    for (const auto& [role, actor] : *actors) {
        if (std::optional<GICharacterModel> model = GetGICharacterModel(&actor)) {
            models.erase(model->ActorRole);
            models.TryAdd(model->ActorRole, std::move(*model));
        }
    }
    return models;
}

std::optional<GICharacterModel> DialogueConverter::GetGICharacterModel(const DialogueActorAssetModel* actor) const {
    if (!actor)
        return std::nullopt;
    return GICharacterModel(actor->ActorRole(), actor->AssetName(), actor->AnimationName(), actor->PositionName(),
                            actor->ActorRole() == HIGHLIGHT_ROLE);
}

DialogueVisualizer::DialogueVisualizer()
    : assetManager(SharedContext::Get<AssetManager>()), dialogueConverter(std::make_unique<DialogueConverter>(*this)) {}

void DialogueVisualizer::LoadDialogueScene(const DialogueAssetModel& model) {
    loadDialogueSceneProcess.Restart(LoadDialogueSceneProcess(model));
}

Routine DialogueVisualizer::LoadDialogueSceneProcess(DialogueAssetModel model) {
    if (!assetManager) {
        LOG.Error("LoadDialogueSceneProcess : the asset manager is missing");
        EventLoadDialogueSceneFailed();
        co_return;
    }
    dialogueSceneHandle = assetManager->InstantiateAsync<GIDialogueScene>(std::string(DIALOGUE_SCENE_NAME), nullptr);
    const Shared<AssetObjectComponentHandle<GIDialogueScene>> handle = dialogueSceneHandle;
    co_await WaitUntil([handle] { return handle->IsDone(); });
    dialogueScene = handle->Component();
    if (!dialogueScene) {
        LOG.Error("LoadDialogueSceneProcess : load dislogue scene failed");
        EventLoadDialogueSceneFailed();
        co_return;
    }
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
    GIDialogueScene& scene = *dialogueScene;
    scene.Init(*model);
    scene.EventTransitionFadingStarted.Relay(this, EventTransitionStarted);
    scene.EventTransitionFadingEnded.Relay(this, EventTransitionEnded);
    scene.EventDialogueVisibilityChanged.Relay(this, EventDialogueVisibilityChanged);
    for (const auto& [name, handle] : backgroundHandles) {
        const Ref<GIDialogueBackground> background = handle->Component();
        if (!background) {
            LOG.Error("LoadDialogueSceneProcess : background[{}] is missing", name);
            continue;
        }
        background->EventCGStarted.Relay(this, EventCGStarted);
        background->EventCGEnded.Relay(this, EventCGEnded);
    }
    CoverPagesUnderDialogue();
    isSceneModelReady = true;
}

void DialogueVisualizer::CoverPagesUnderDialogue() {
    UncoverPages();
    const Transform* stage = dialogueScene ? dialogueScene->GetTransform() : nullptr;
    for (engine::Canvas* canvas : Service<engine::CanvasSystem>().RootCanvases()) {
        if (canvas->Mode() != engine::CanvasMode::World && canvas->IsEnabled() &&
            canvas->SortingOrder() < COVERED_SORTING_ORDER && !(stage && canvas->GetTransform()->IsChildOf(stage))) {
            canvas->SetEnabled(false);
            coveredCanvases.emplace_back(canvas);
        }
    }
}

void DialogueVisualizer::UncoverPages() {
    for (const Ref<engine::Canvas>& canvas : coveredCanvases) {
        if (canvas)
            canvas->SetEnabled(true);
    }
    coveredCanvases.clear();
}

Shared<AssetObjectComponentHandle<GIDialogueBackground>> DialogueVisualizer::LoadBackground(const std::string& name) {
    if (const auto* held = backgroundHandles.TryGet(name))
        return *held;
    auto handle = assetManager->InstantiateAsync<GIDialogueBackground>(name, nullptr);
    backgroundHandles[name] = handle;
    return handle;
}

Shared<AssetObjectComponentHandle<ShowcaseCharacter>> DialogueVisualizer::LoadCharacter(const std::string& name) {
    if (const auto* held = characterHandles.TryGet(name))
        return *held;
    auto handle = assetManager->InstantiateAsync<ShowcaseCharacter>(
        name, nullptr, Bind(this, [name](const Ref<ShowcaseCharacter>& character) {
            if (!character) {
                LOG.Error("LoadCharacter: Load character[{}] failed", name);
                return;
            }
            character->Initialize();
            character->Hide();
        }));
    characterHandles[name] = handle;
    return handle;
}

void DialogueVisualizer::ShowBackground(const DialogueLocationAssetModel& model) {
    if (!dialogueScene)
        return;
    dialogueScene->SetBackground(model.AssetName(), model.IsEventCG(), model.TransitionType(),
                                 model.TransitionSequence());
    dialogueScene->SetGlobalVolume(model.GlobalVolumeIndex());
}

void DialogueVisualizer::ShowCharacters(const DialogueActorsByRole& models) {
    if (!dialogueScene)
        return;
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

void DialogueVisualizer::ReleaseDialogueScene() {
    loadDialogueSceneProcess.Stop();
    if (dialogueScene) {
        dialogueScene->EventTransitionFadingStarted.Remove(this);
        dialogueScene->EventTransitionFadingEnded.Remove(this);
        dialogueScene->EventDialogueVisibilityChanged.Remove(this);
        dialogueScene->Dispose();
    }
    dialogueScene = nullptr;
    UncoverPages();
    CleanupLoadedAssets();
}

void DialogueVisualizer::CleanupLoadedAssets() {
    for (const auto& [name, handle] : backgroundHandles) {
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
    if (dialogueSceneHandle)
        dialogueSceneHandle->Release();
    dialogueSceneHandle = nullptr;
}

void DialogueVisualizer::Dispose() {
    ReleaseDialogueScene();
    assetManager = nullptr;
}

} // namespace pellinor
