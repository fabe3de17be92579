/*
 * Shows the profile card of the selected or previewed character in the cadet menu. Entering
 * creates the visualizer and starts MainRoutine, which loads the panel and preloads the
 * character's atlas, then reports the tab as loaded. Either PopulateUI fills and shows the panel,
 * and leaving the tab releases the atlas before the visualizer that loaded it.
 */
#include "game/cadet/states/character_profile_info_state.h"

#include "game/cadet/visualizers/character_profile_info_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

// Defaulted here because the header only forward declares the visualizer that the state owns.
CharacterProfileInfoState::~CharacterProfileInfoState() = default;

void CharacterProfileInfoState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    AddTransitionsToOtherTabs({CadetMenuSubstateTypeEnum::Stats, CadetMenuSubstateTypeEnum::Skills,
                               CadetMenuSubstateTypeEnum::Bond, CadetMenuSubstateTypeEnum::AnimaGear,
                               CadetMenuSubstateTypeEnum::Enhancement});
}

void CharacterProfileInfoState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    characterProfileInfoVisualizer = MakeOwned<CharacterProfileInfoVisualizer>();
    characterProfileInfoVisualizer->Init();
    mainRoutine.Restart(MainRoutine());
}

Routine CharacterProfileInfoState::MainRoutine() {
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingTransitionScreen();
    if (characterProfileInfoVisualizer->CurrentState() == CharacterProfileInfoVisualizer::State::None)
        characterProfileInfoVisualizer->Load();
    // Cleared before the request, so that a callback that runs during PreloadAtlas is not
    // overwritten.
    isAtlasPreloaded = false;
    preloadedAtlasId = characterProfileInfoVisualizer->PreloadAtlas(selectedCharacterID(),
                                                                    Bind(this, [this] { isAtlasPreloaded = true; }));
    // The panel and the atlas finish in either order, and both are needed before the tab may
    // report itself loaded.
    co_await WaitUntil([this] {
        return isAtlasPreloaded &&
               characterProfileInfoVisualizer->CurrentState() == CharacterProfileInfoVisualizer::State::Loaded;
    });
    // Kept hidden until PopulateUI has filled it.
    if (characterProfileInfoVisualizer->MainPanel())
        characterProfileInfoVisualizer->Hide();
    TriggerEventLoadComponentCompleted();
}

void CharacterProfileInfoState::PopulateUI() {
    BaseCadetMenuSubstate::PopulateUI();
    if (!characterProfileInfoVisualizer)
        return;
    characterProfileInfoVisualizer->PopulateProfilePanel(selectedCharacterID());
    characterProfileInfoVisualizer->Show();
}

void CharacterProfileInfoState::PopulateUI(const PreviewCharacterModel& previewCharacterModel,
                                           bool /*isPreviewButtonEnable*/, bool /*isPreviewMaxLevel*/) {
    if (!characterProfileInfoVisualizer)
        return;
    // The id comes from the preview, not from the menu's selection.
    characterProfileInfoVisualizer->PopulateProfilePanel(previewCharacterModel.CharacterID);
    characterProfileInfoVisualizer->Show();
}

void CharacterProfileInfoState::OnExitState() {
    if (characterProfileInfoVisualizer) {
        // Needs the live visualizer, so it comes before Dispose; the exchange leaves an empty id
        // behind.
        characterProfileInfoVisualizer->UnPreloadAtlas(std::exchange(preloadedAtlasId, {}));
        if (characterProfileInfoVisualizer->MainPanel())
            characterProfileInfoVisualizer->Hide();
        std::exchange(characterProfileInfoVisualizer, nullptr)->Dispose();
    }
    BaseCadetMenuSubstate::OnExitState();
}

void CharacterProfileInfoState::CleanupStateCoroutines() {
    BaseCadetMenuSubstate::CleanupStateCoroutines();
    mainRoutine.Stop();
}

void CharacterProfileInfoState::Dispose() {
    // Null after a normal exit, so the visualizer is not disposed twice.
    if (characterProfileInfoVisualizer)
        std::exchange(characterProfileInfoVisualizer, nullptr)->Dispose();
    BaseCadetMenuSubstate::Dispose();
}

} // namespace pellinor
