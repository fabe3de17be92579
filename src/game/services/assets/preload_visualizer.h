#pragma once

#include "engine/core/guid.h"
#include "game/foundation/state/loading_state_controllers.h"

namespace pellinor {

/// Preloads the atlases of a state's screen, and keeps them until the state disposes it.
class PreloadVisualizer : public Object, public IPreloadProgress {
public:
    virtual void Init();
    virtual void Dispose();
    /// Of overlapping requests, only the last to finish calls back. One without atlases calls back at once.
    virtual void Preload(const PreloadParams& preloadParams, Callback<> callback = {});
    virtual void UnPreload();

    bool IsInitialized() const { return isInitialized; }
    bool IsPreloadDone() const override { return preloadingCount == 0; }

    Guid PreloadAtlases(const std::vector<std::string>& names, Callback<> callback);
    void UnPreloadAtlases(Guid guid);
    bool IsPreloadAtlasesDone(Guid guid) const;

protected:
    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

private:
    bool isInitialized = false;
    int preloadingCount = 0;
    Set<Guid> preloadAtlasIds;
};

} // namespace pellinor
