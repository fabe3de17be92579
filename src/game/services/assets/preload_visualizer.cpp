/*
 * Counts the atlas requests still loading and remembers the ids of their groups, so that a screen
 * can wait on one flag and give all groups back together. Preload goes through PreloadAtlases,
 * which records the id. UnPreload returns the recorded groups and resets the count, and Dispose
 * ends with the same step.
 */
#include "game/services/assets/preload_visualizer.h"

#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"

namespace pellinor {

void PreloadVisualizer::Init() {
    if (isInitialized)
        LogError("PreloadVisualizer is already initialized.");
    isInitialized = true;
}

void PreloadVisualizer::Dispose() {
    UnPreload();
    isInitialized = false;
}

void PreloadVisualizer::Preload(const PreloadParams& preloadParams, Callback<> callback) {
    const Set<std::string>& atlases = preloadParams.Atlases;
    if (atlases.empty()) {
        callback();
        return;
    }
    // Counted before the request is made, so that a group which reports during the call finds
    // itself counted.
    ++preloadingCount;
    const Callback<> onDone = Bind(this, [this, callback] {
        // With two requests open the count is 2: the first to finish lowers it to 1 and stays
        // silent, the second reaches 0 and runs its own callback.
        if (--preloadingCount <= 0)
            callback();
    });
    // A refused group never reports, and would keep its screen waiting for good.
    if (PreloadAtlases({atlases.begin(), atlases.end()}, onDone).IsEmpty())
        onDone();
}

void PreloadVisualizer::UnPreload() {
    // The set is emptied before the loop, which walks the moved-out ids.
    for (const Guid guid : std::exchange(preloadAtlasIds, {}))
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(guid);
    preloadingCount = 0;
}

// A direct call leaves preloadingCount alone, so IsPreloadDone says nothing about such a group.
// Ask IsPreloadAtlasesDone with the returned id instead.
Guid PreloadVisualizer::PreloadAtlases(const std::vector<std::string>& names, Callback<> callback) {
    const Guid guid = UISimpleAtlasSpriteHelper::PreloadAtlases(names, std::move(callback));
    if (!guid.IsEmpty())
        preloadAtlasIds.insert(guid);
    return guid;
}

void PreloadVisualizer::UnPreloadAtlases(Guid guid) {
    UISimpleAtlasSpriteHelper::UnPreloadAtlases(guid);
    preloadAtlasIds.erase(guid);
}

bool PreloadVisualizer::IsPreloadAtlasesDone(Guid guid) const {
    return UISimpleAtlasSpriteHelper::IsPreloadedDone(guid);
}

void PreloadVisualizer::Log(std::string_view message) const {
    DebugLogHelper::Log(message, LogChannel::StagingAndDevelopment);
}

void PreloadVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(message, LogChannel::StagingAndDevelopment);
}

} // namespace pellinor
