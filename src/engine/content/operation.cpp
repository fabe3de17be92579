/*
 * Runs the life of an operation. `Begin` puts a shared reference in a common list, which keeps the
 * operation alive, and `End` takes it out after completion or release.
 */
#include "engine/content/operation.h"

#include "engine/core/log.h"
#include "engine/core/service.h"

namespace engine {
namespace {

struct RunningOperations {
    std::vector<Shared<ContentOperation>> list;
};

size_t liveCount = 0;

} // namespace

ContentOperation::ContentOperation() {
    ++liveCount;
}

ContentOperation::~ContentOperation() {
    --liveCount;
}

size_t ContentOperation::LiveCount() {
    return liveCount;
}

void ContentOperation::Begin() {
    Service<RunningOperations>().list.push_back(ShareThis(this));
}

void ContentOperation::Release() {
    if (std::exchange(isReleased, true))
        return;
    ReleaseResult();
    End();
}

void ContentOperation::Fail(std::string reason) {
    // The text may not stay empty, because `IsSuccess` tells a failure by it.
    error = reason.empty() ? "Failed" : std::move(reason);
    Complete();
}

void ContentOperation::Complete() {
    // `Release` has already called `End`, so only a result that came too late is dropped.
    if (isReleased)
        return ReleaseResult();
    // Set before the report, so that the callback sees a finished operation.
    isDone = true;
    RunGuarded("Content", [this] { Report(); });
    End();
}

void ContentOperation::End() {
    // Dropped first, as leaving the list may destroy this object.
    worker = nullptr;
    if (auto* running = FindService<RunningOperations>())
        std::erase_if(running->list, [this](const auto& operation) { return operation.Get() == this; });
}

} // namespace engine
