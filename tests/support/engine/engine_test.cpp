/*
 * Gives a test its own data folder, steps the main loop by hand and keeps what is logged from
 * construction to destruction. The log is judged in the destructor, so expected and allowed errors
 * may be named at any time before the test ends. `Frame` is the one place that advances the
 * engine; the longer waits are built on it.
 */
#include "support/engine/engine_test.h"

#include "engine/core/service.h"
#include "engine/os/process_settings.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string path = (std::filesystem::temp_directory_path() / "pellinor-test-XXXXXX").string();
    // `mkdtemp` writes the folder's final name over the X's, so it needs the string's own buffer.
    if (!mkdtemp(path.data()))
        throw std::runtime_error("A temporary folder could not be made");
    return path;
}

} // namespace

EngineTest::EngineTest() : dataDir(MakeTemporaryFolder()) {
    Service<ProcessSettings>().dataDir = dataDir;
    const bool isVerbose = std::getenv("PELLINOR_LOG") != nullptr;
    // The sink captures `this`, so the destructor has to take it away again.
    Log::SetSink([this, isVerbose](LogKind kind, std::string_view text) {
        logged.push_back({kind, std::string(text)});
        if (isVerbose)
            fmt::print(stderr, "{}\n", text);
    });
}

EngineTest::~EngineTest() {
    // Shuts down while the sink is still in place, so that errors of the shutdown are judged too.
    MainLoop::Shutdown();
    Log::SetSink(nullptr);

    Set<std::string> unexpected;
    for (const LogEntry& entry : logged) {
        const auto expects = [&](const std::string& text) { return entry.text.find(text) != std::string::npos; };
        // The insertion comes last and fails for a text already reported, so a repeated error
        // gives one failure.
        if (entry.kind >= LogKind::Error && std::ranges::none_of(expectedErrors, expects) &&
            std::ranges::none_of(allowedErrors, expects) && unexpected.insert(entry.text))
            ADD_FAILURE() << "Unexpected in the log: " << entry.text;
    }
    for (const std::string& text : expectedErrors)
        EXPECT_GT(CountLogged(text), 0) << "Expected in the log: " << text;
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void EngineTest::Frame(double seconds) {
    MainLoop::Step(seconds, seconds);
}

void EngineTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

void EngineTest::Seconds(double seconds) {
    // Rounds up to whole frames: 0.51 seconds are 30.6 frames and run 31. The small subtraction
    // keeps a rounding error just above a whole number from adding a frame.
    Frames(static_cast<int>(std::ceil(seconds / FRAME - 1e-6)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    // The condition is asked before the first frame, so one that already holds costs no time.
    for (double waited = 0; !condition(); waited += FRAME) {
        if (waited >= limitSeconds)
            return false;
        Frame();
    }
    return true;
}

void EngineTest::Mount(const std::string& xml) {
    AssetLibrary::MountFile(fmt::format("test-{}.xml", ++mountCount), "<assets>" + xml + "</assets>");
}

Ref<SceneObject> EngineTest::Build(const std::string& xml) {
    // Read before `Mount` raises the count, so the first template gets Test0.
    const std::string address = fmt::format("Test{}", mountCount);
    // Finds the end of the tag's name, where the address goes in: `<Panel/>` becomes `<Panel
    // address='Test0'/>`.
    const size_t nameEnd = xml.find_first_of(" \n/>", xml.find('<'));
    Mount(xml.substr(0, nameEnd) + " address='" + address + "'" + xml.substr(nameEnd));
    return Instantiate(address);
}

void EngineTest::ExpectError(std::string text) {
    expectedErrors.push_back(std::move(text));
}

void EngineTest::AllowError(std::string text) {
    allowedErrors.push_back(std::move(text));
}

std::vector<std::string> EngineTest::Warnings() const {
    std::vector<std::string> warnings;
    for (const LogEntry& entry : logged)
        if (entry.kind == LogKind::Warning)
            warnings.push_back(entry.text);
    return warnings;
}

int EngineTest::CountLogged(std::string_view text) const {
    return std::ranges::count_if(logged,
                                 [&](const LogEntry& entry) { return entry.text.find(text) != std::string::npos; });
}

} // namespace engine
