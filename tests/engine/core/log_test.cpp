#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogPlain, DropsTheColourTagsAndKeepsEveryOtherCharacter) {
    const struct {
        std::string_view message, plain;
    } CASES[] = {
        {"<color=green>UIPageLoader: loaded Shop</color>", "UIPageLoader: loaded Shop"},
        {"<color=green>FPS recording over: <5> seconds</color>", "FPS recording over: <5> seconds"},
        {"<color=red>[OUT]</color> : <color=yellow>12 </color>\n", "[OUT] : 12 \n"},
        {"<color=#ff0000>red</color>", "red"},
        {"a < b and <colour> stay", "a < b and <colour> stay"},
        {"an open <color=green tag without its end", "an open <color=green tag without its end"},
        {"<color=<5>", "<color=<5>"},
        {"", ""},
    };
    for (const auto& [message, plain] : CASES)
        EXPECT_EQ(Log::Plain(message), plain) << message;
}

} // namespace
} // namespace engine
