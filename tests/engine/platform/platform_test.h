#pragma once

#include "engine/core/service.h"
#include "engine/net/http_request.h"
#include "engine/os/process_settings.h"
#include "sandbox/sandbox.h"
#include "support/engine/engine_test.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

/// An engine with its assets and a sandbox at hand.
class PlatformTest : public EngineTest {
public:
    PlatformTest();
    ~PlatformTest() override;

    /// Ends the run and begins another with the same settings.
    void Restart();
    /// For peers that are not stepped: runs frames, in which next to no game time passes, until the condition holds.
    bool AwaitTraffic(const std::function<bool()>& condition);

    static ProcessSettings& Settings() { return Service<ProcessSettings>(); }
    static std::filesystem::path AssetsDir();
};

/// The same in step with a sandbox.
class SandboxedTest : public PlatformTest {
public:
    SandboxedTest();
    void Frame(double seconds = FRAME) override;

    sandbox::Sandbox server;
};

} // namespace engine
