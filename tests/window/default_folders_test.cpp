#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

/// The default that a program's `--help` gives its `--data-dir`, with `XDG_DATA_HOME` set to `data`.
std::string DefaultDataDir(const char* program, const std::string& data) {
    const fs::path path = fs::read_symlink("/proc/self/exe").parent_path() / program;
    const std::string command = "XDG_DATA_HOME='" + data + "' HOME=/home/robin '" + path.string() + "' --help";
    FILE* help = popen(command.c_str(), "r");
    if (help == nullptr)
        return "";
    std::string text;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), help) != nullptr)
        text += buffer.data();
    pclose(help);
    const std::string option = "--data-dir TEXT=";
    const std::size_t start = text.find(option);
    if (start == std::string::npos)
        return "";
    const std::size_t from = start + option.size();
    return text.substr(from, text.find_first_of(" \n", from) - from);
}

// A sandbox started alone keeps its players where the game's own sandbox keeps them, so that the two share them; a
// relative XDG_DATA_HOME is no folder of the user's and is passed over by both.
TEST(DefaultFolders, TheSandboxAloneKeepsItsPlayersInTheGamesFolder) {
    for (const std::string data : {"/srv/robin", "relative/robin", ""}) {
        SCOPED_TRACE(data);
        const std::string game = DefaultDataDir("pellinor", data);
        ASSERT_FALSE(game.empty());
        EXPECT_EQ(DefaultDataDir("pellinor-sandbox", data), game + "/sandbox");
        EXPECT_EQ(game, data.starts_with('/') ? data + "/pellinor" : "/home/robin/.local/share/pellinor");
    }
}

} // namespace
