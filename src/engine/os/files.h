#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Durability {
    Cache, ///< Survives the process being killed. For what can be fetched again.
    Disk,  ///< Also survives a power cut, at the price of waiting for the disk.
};

[[nodiscard]] std::optional<std::string> TryReadFile(const std::filesystem::path& path);

/// Replaces the file whole or not at all, creating its folders. It is readable by the user alone.
[[nodiscard]] bool TryWriteFile(const std::filesystem::path& path, std::string_view bytes,
                                Durability durability = Durability::Disk);

/// Adds to the end of a file that is readable by the user alone.
bool TryAppendFile(const std::filesystem::path& path, std::string_view bytes);

/// Whether the path is relative and stays inside whatever folder it is joined to.
bool IsContainedPath(std::string_view path);

} // namespace engine
