#pragma once

#include "game/services/assets/asset_manager.h"

namespace pellinor {

/// Instantiates every template that carries one of some labels, one at a time, so that what they use is ready before
/// it is first needed. The instances go together when the prewarm ends.
class PrewarmShaderManager : public Component {
public:
    /// Takes the progress from 0 to 1, the completed count and the total.
    using ProgressCallback = Callback<float, int, int>;

    static constexpr float PROGRESS_AFTER_LOCATOR_LOADED = 0.1f;

    /// Finishes with false only when the labels could not be looked up.
    void StartPrewarm(const std::vector<std::string>& prewarmLabels, ProgressCallback progressUpdatedCallback,
                      Callback<bool> finishedCallback);
    /// Releases everything, and does not call back.
    void StopPrewarm();
    bool IsPrewarming() const { return mainRoutine.IsRunning(); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    Routine Prewarm(std::vector<std::string> labels, ProgressCallback onProgress, Callback<bool> onFinished);
    void Finish(const Callback<bool>& onFinished, bool isSuccess);

    RoutineSlot mainRoutine;
    Shared<Operation<std::vector<std::string>>> resourceLocatorHandle;
    std::vector<Shared<AssetObjectHandle>> instances;
};

} // namespace pellinor
