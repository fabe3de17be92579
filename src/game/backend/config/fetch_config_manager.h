#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class RemoteConfigController;

/// The start-up flow's fetch of the remote configuration, which ends with whether this client version may play. It
/// never ends when the fetch fails: the error messages take over.
class FetchConfigManager : public Object {
public:
    Event<> EventFetchConfigStarted;
    /// With whether this client version is supported.
    Event<bool> EventFetchConfigCompleted;

    explicit FetchConfigManager(RemoteConfigController& remoteConfigController);
    void Dispose() { CancelFetchConfig(); }

    void FetchConfig() { fetchRoutine.Restart(FetchConfigRoutine()); }
    void CancelFetchConfig() { fetchRoutine.Stop(); }
    /// The documents still to be downloaded, rounded up. Only after a successful fetch.
    std::string GetDownloadSizeInMB() const;

private:
    Routine FetchConfigRoutine();

    Ref<RemoteConfigController> remoteConfigController;
    RoutineSlot fetchRoutine;
};

} // namespace pellinor
