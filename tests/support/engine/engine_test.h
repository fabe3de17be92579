#pragma once

#include "engine/core/log.h"
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A fresh engine on a stepped clock, with a data folder of its own. An error or exception in the log fails the test
/// unless the test expected it.
class EngineTest : public testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;

    /// Runs one frame.
    virtual void Frame(double seconds = FRAME);
    void Frames(int count);
    void Seconds(double seconds);
    /// Runs frames until the condition holds, and answers whether it did in time.
    bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 10);

    /// Adds XML assets to the library.
    void Mount(const std::string& xml);
    /// Instantiates one template that needs no address.
    Ref<SceneObject> Build(const std::string& xml);

    /// Allows errors that contain `text`, and fails the test if none comes.
    void ExpectError(std::string text);
    /// Allows errors that contain `text`, whether or not one comes.
    void AllowError(std::string text);
    /// How many entries of any kind contain `text`.
    int CountLogged(std::string_view text) const;

    struct LogEntry {
        LogKind kind;
        std::string text;
    };
    const std::vector<LogEntry>& Logged() const { return logged; }
    /// The texts of every warning logged so far.
    std::vector<std::string> Warnings() const;

protected:
    /// Owns the listeners and callbacks that a test adds.
    Object listener;

public:
    /// Where preferences, caches and records go, so that tests side by side never share them; removed at the end.
    const std::filesystem::path dataDir;

private:
    std::vector<LogEntry> logged;
    std::vector<std::string> expectedErrors;
    std::vector<std::string> allowedErrors;
    int mountCount = 0;
};

} // namespace engine
