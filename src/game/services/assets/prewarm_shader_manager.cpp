/*
 * Looks up the addresses behind a set of labels, then instantiates them one after another beneath
 * this component and holds the handles until the run ends. StartPrewarm puts the Prewarm coroutine
 * into mainRoutine. A run that gets to its end leaves through Finish, which releases the handles
 * and then reports, while StopPrewarm releases them silently.
 */
#include "game/services/assets/prewarm_shader_manager.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <stdexcept>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("PrewarmShaderManager").On(LogChannel::All);

} // namespace

REGISTER_COMPONENT(PrewarmShaderManager);

void PrewarmShaderManager::OnCreated() {
    SharedContext::Add(this);
}

void PrewarmShaderManager::OnDestroyed() {
    StopPrewarm();
    SharedContext::Remove(this);
}

void PrewarmShaderManager::StartPrewarm(const std::vector<std::string>& prewarmLabels,
                                        ProgressCallback progressUpdatedCallback, Callback<bool> finishedCallback) {
    if (IsPrewarming()) {
        DebugLogHelper::LogError("Prewarm is already running. Call stop to stop the current process.");
        StopPrewarm();
    }
    LOG.Info("Start prewarming with label: {}", Join(prewarmLabels, ", "));
    mainRoutine.Restart(Prewarm(prewarmLabels, std::move(progressUpdatedCallback), std::move(finishedCallback)));
}

void PrewarmShaderManager::StopPrewarm() {
    // The member is null before Release is called, so a second stop finds nothing to release
    // again.
    if (resourceLocatorHandle)
        std::exchange(resourceLocatorHandle, nullptr)->Release();
    for (const Shared<AssetObjectHandle>& instance : std::exchange(instances, {}))
        instance->Release();
    // Finish gets here from inside the routine being stopped. That routine runs on until its next
    // wait, which is how Finish still reaches its callback.
    mainRoutine.Stop();
}

Routine PrewarmShaderManager::Prewarm(std::vector<std::string> labels, ProgressCallback onProgress,
                                      Callback<bool> onFinished) {
    // Taken at the start, so that the later checks ask about this run and not about one that a
    // progress callback has since put into mainRoutine.
    const RoutineHandle self = mainRoutine.Handle();
    const std::string labelText = Join(labels, ", ");
    const auto timeUsed = [start = Clock::RealTime()] { return Clock::RealTime() - start; };

    LOG.Info("Start loading resource locator using label number: {}", labelText);
    resourceLocatorHandle = Content::ListByLabel(labels);
    co_await WaitUntil([this] { return resourceLocatorHandle->IsDone(); });
    if (!resourceLocatorHandle->IsSuccess()) {
        Log::Error("Failed to load resource locator for {}", labelText);
        co_return Finish(onFinished, false);
    }

    // A copy, independent of the locator handle that StopPrewarm releases.
    const std::vector<std::string> addresses = resourceLocatorHandle->Result();
    const int total = Count(addresses);
    LOG.Info("finish loading resource locator with the label {}. Count: {}. Time used: {:.2f} Sec", labelText, total,
             timeUsed());
    // Labels without any address count as a success, and no progress is reported for them.
    if (addresses.empty()) {
        LOG.Info("locator is null or empty with label: {}, finishing prewarm.", labelText);
        co_return Finish(onFinished, true);
    }

    onProgress(PROGRESS_AFTER_LOCATOR_LOADED, 0, total);
    for (int done = 1; done <= total && self.IsRunning(); ++done) {
        const std::string address = addresses[done - 1];
        const Shared<AssetObjectHandle> instance = Require<AssetManager>().InstantiateAsync(address, GetTransform());
        // Stored before the wait, so that a stop during the wait releases this instance too.
        instances.push_back(instance);
        co_await instance->Task();
        // A failed instance is logged and still counted as done, so one bad address neither ends
        // the run nor turns its result to false.
        if (!instance->IsSuccess())
            DebugLogHelper::LogException(std::runtime_error(
                "PrewarmShaderManager: failed to instantiate game object using addressable name: " + address));
        LOG.Info("instantiated game object with addressable name: {}. Done count: {}/{}, Time used: {:.2f} Sec",
                 address, done, total, timeUsed());
        // The lookup takes the first tenth of the bar and the instances share the rest. With 4
        // addresses the reports are 0.1, 0.325, 0.55, 0.775 and 1.
        onProgress(Lerp(PROGRESS_AFTER_LOCATOR_LOADED, 1.0f, float(done) / float(total)), done, total);
    }
    // A progress callback may have stopped this run or started another. Going on to Finish would
    // then stop the new run and report a result for the old one.
    if (!self.IsRunning())
        co_return;
    LOG.Info("Finish prewarming with label: {}. Time used: {:.2f} Sec", labelText, timeUsed());
    Finish(onFinished, true);
}

void PrewarmShaderManager::Finish(const Callback<bool>& onFinished, bool isSuccess) {
    // Released before the callback, so that the callback may start another prewarm without its run being stopped.
    StopPrewarm();
    onFinished(isSuccess);
}

} // namespace pellinor
