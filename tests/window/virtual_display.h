#pragma once

#include "engine/core/math.h"

#include <fmt/format.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// An X server with no monitor, whose screen can be read from a file. Programs started after it open their windows
/// on it.
///
///     if (!VirtualDisplay::IsInstalled())
///         GTEST_SKIP() << VirtualDisplay::MISSING;
///     const VirtualDisplay display(640, 360);
///     std::system("xdotool mousemove 320 100 click 1");
///     EXPECT_GT(display.PixelAt(320, 100).r, 0.4f);
class VirtualDisplay {
public:
    static constexpr char MISSING[] = "Xvfb and xdotool are not installed, so nothing is tried in a real window";

    static bool IsInstalled() {
        return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0;
    }

    VirtualDisplay(int width, int height) : width(width), height(height) {
        std::filesystem::create_directories(folder);
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("No pipe");
        const std::string command = fmt::format("exec Xvfb -displayfd {} -screen 0 {}x{}x24 -fbdir '{}' -nolisten tcp",
                                                ends[1], width, height, folder.string());
        const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
        posix_spawnp(&server, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ);
        close(ends[1]);
        std::string number;
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';)
            number += digit;
        close(ends[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    ~VirtualDisplay() {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        std::filesystem::remove_all(folder);
    }

    int Width() const { return width; }
    int Height() const { return height; }

    /// The whole screen as 0x00RRGGBB, the top row first. The pixels are the end of the file.
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels(size_t(width) * height);
        std::ifstream file(folder / "Xvfb_screen0", std::ios::binary);
        file.seekg(-std::streamoff(pixels.size() * sizeof(uint32_t)), std::ios::end);
        file.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size() * sizeof(uint32_t)));
        return pixels;
    }

    /// Counted from the top left.
    Color PixelAt(int x, int y) const {
        std::ifstream file(folder / "Xvfb_screen0", std::ios::binary);
        uint32_t pixel = 0;
        file.seekg(((y - height) * width + x) * 4, std::ios::end);
        file.read(reinterpret_cast<char*>(&pixel), sizeof pixel);
        return Color::FromHex(pixel);
    }

private:
    int width, height;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pellinor-display-{}", getpid());
    pid_t server = 0;
};

} // namespace engine
