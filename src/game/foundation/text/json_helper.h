#pragma once

#include "engine/core/json.h"
#include "game/foundation/prelude.h"

#include <exception>

namespace pellinor {

/// Small records to and from JSON, and the compressed payloads of the hub.
class JsonHelper {
public:
    struct Vector3S {
        void Describe(Fields& fields);
        Vector3 ToVector3() const { return {x, y, z}; }

        float x = 0, y = 0, z = 0;
    };

    template <class T>
    static std::string ToJson(const T& value) {
        return engine::ToJson(value);
    }
    static std::string ToJson(const Vector3& vector) { return engine::ToJson(Vector3S{vector.x, vector.y, vector.z}); }

    /// A failure is logged and gives nothing.
    template <class T>
    [[nodiscard]] static std::optional<T> FromJson(std::string_view json) {
        try {
            if constexpr (std::is_same_v<T, Vector3>) {
                // A bare null would read as the origin, which is no position anybody saved.
                if (!JsonValue::Parse(json).IsObject())
                    throw JsonError("a position is an object");
                return engine::FromJson<Vector3S>(json).ToVector3();
            } else {
                return engine::FromJson<T>(json);
            }
        } catch (const std::exception& exception) {
            LogFailure(exception);
            return std::nullopt;
        }
    }

    /// The text inside Base64 of gzip data. Throws DecodeError.
    static std::string DecompressToJson(std::string_view data);

private:
    static void LogFailure(const std::exception& exception);
};

/// Stores a set of texts as an object whose members have each text as both name and value.
class CustomHashSetConverter {
public:
    static std::string WriteJson(const Set<std::string>& texts);
    /// Throws JsonError for anything but an object.
    static Set<std::string> ReadJson(const JsonValue& value);
};

/// Reads a boolean leniently: "1", "y", "true" and 1 are true.
class BoolJsonConverter {
public:
    static std::string WriteJson(bool value) { return engine::ToJson(value); }
    /// Throws JsonError for a fraction, an array or an object.
    static bool ReadJson(const JsonValue& value);
};

/// Reads comma-separated rows as a JSON array of objects, whose member names come from the first line.
class CSVParser {
public:
    static JsonValue ParseCSV(const std::string& filePath);
    static JsonValue ParseCSV(const std::vector<std::string>& lines);
    static std::vector<std::string> SplitLine(std::string_view line);
};

} // namespace pellinor
