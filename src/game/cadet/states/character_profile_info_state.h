/*
 * Declares the profile tab state, which owns its visualizer from entry to exit and tracks one
 * atlas preload alongside the panel's own loading.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/cadet/states/base_cadet_menu_substate.h"

namespace pellinor {

class CharacterProfileInfoVisualizer;

/// The profile tab: the character's profile card, for an owned and for a previewed character alike.
class CharacterProfileInfoState : public BaseCadetMenuSubstate {
public:
    using BaseCadetMenuSubstate::BaseCadetMenuSubstate;
    using BaseCadetMenuSubstate::PopulateUI;
    ~CharacterProfileInfoState() override;

    int Type() const override { return CadetMenuSubstateTypeEnum::Profile->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    CadetMenuSubstateTypeEnum CurrentSubstate() const override { return CadetMenuSubstateTypeEnum::Profile; }
    void PopulateUI() override;
    void CleanupStateCoroutines() override;

    // Holds null before the first entry and after exit, so callers must test it.
    const Owned<CharacterProfileInfoVisualizer>& Visualizer() const { return characterProfileInfoVisualizer; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;

private:
    Routine MainRoutine();

    Owned<CharacterProfileInfoVisualizer> characterProfileInfoVisualizer;
    RoutineSlot mainRoutine;
    // Returned by PreloadAtlas and handed back to UnPreloadAtlas on exit.
    Guid preloadedAtlasId;
    // Set by the preload callback and polled by MainRoutine; reset at the start of each run.
    bool isAtlasPreloaded = false;
};

} // namespace pellinor
