#pragma once

#include "engine/core/date_time.h"
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/files.h"

#include <boost/json.hpp>

// The files in which the stand-ins note what they were told. Failing to write one is not worth the player's attention.
namespace engine::records {

inline constexpr uintmax_t MAX_FILE_BYTES = 1 << 20;

inline std::filesystem::path PathOf(std::string_view name) {
    return Service<Device>().PersistentDataPath() / "records" / name;
}

/// The entry with the time added, as one line.
inline std::string Line(boost::json::object entry) {
    entry["time"] = DateTime::UtcNow().ToString();
    return boost::json::serialize(entry) + "\n";
}

/// A full file replaces the one before it, as "NAME.old".
inline void Append(std::string_view name, std::string_view lines) {
    const std::filesystem::path file = PathOf(name);
    std::error_code error;
    if (std::filesystem::file_size(file, error) > MAX_FILE_BYTES && !error)
        std::filesystem::rename(file, file.string() + ".old", error);
    TryAppendFile(file, lines);
}

inline void Replace(std::string_view name, const boost::json::value& content) {
    std::ignore = TryWriteFile(PathOf(name), boost::json::serialize(content), Durability::Cache);
}

} // namespace engine::records
