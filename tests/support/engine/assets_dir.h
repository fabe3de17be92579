#pragma once

#include <filesystem>

namespace engine {

/// The repository's assets, which the build links beside every program.
inline std::filesystem::path AssetsDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
}

} // namespace engine
