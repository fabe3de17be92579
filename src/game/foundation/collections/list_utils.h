/*
 * Stateless helpers over vectors, maps and random values. The random pickers build on one another:
 * GetRandomExcluding and RandomEnumValue both end in GetRandom, which throws on an empty list.
 */
#pragma once

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "game/foundation/logging.h"

#include <stdexcept>

namespace pellinor {

namespace ListUtils {

/// -1 is the last element, and the list's length the first.
template <class T>
T GetCyclic(const std::vector<T>& list, int index) {
    // The remainder of a negative index is negative, so the count is added and the remainder taken
    // again: in a list of three, -4 gives -1, then 2.
    if (!list.empty())
        return list[(index % Count(list) + Count(list)) % Count(list)];
    // An empty list is reported and answered with a default value, where GetRandom throws.
    DebugLogHelper::LogError("ListUtils.GetCyclic: The list is null or empty.");
    return {};
}

template <class T>
T GetRandom(const std::vector<T>& list) {
    if (list.empty())
        throw std::invalid_argument("List cannot be null or empty.");
    return list[Random::Index(list.size())];
}

/// An empty value when no candidate is left.
template <class T>
T GetRandomExcluding(const std::vector<T>& candidates, const std::vector<T>& excluded) {
    // Emptiness is tested on what is left after filtering, so that GetRandom is not reached with
    // an empty list.
    const std::vector<T> allowed =
        Filter(candidates, [&](const T& candidate) { return !Contains(excluded, candidate); });
    return allowed.empty() ? T() : GetRandom(allowed);
}

} // namespace ListUtils

namespace ListExtension {

/// One element a line.
template <class T>
std::string GetPrettyString(const std::vector<T>& list) {
    std::string text;
    for (const T& element : list)
        text += ToText(element) + "\n";
    return text;
}

} // namespace ListExtension

namespace DictionaryExtension {

// Keys found in both maps take the original's value. With clearBefore the two must be different
// maps, since the clearing comes first.
template <class K, class V>
void Copy(Map<K, V>& destination, const Map<K, V>& original, bool clearBefore) {
    if (clearBefore)
        destination.clear();
    for (const auto& [key, value] : original)
        destination[key] = value;
}

/// "[1,a][2,b]".
template <class K, class V>
std::string GetPrettyString(const Map<K, V>& dictionary) {
    std::string text;
    for (const auto& [key, value] : dictionary)
        text += Format("[{0},{1}]", key, value);
    return text;
}

} // namespace DictionaryExtension

namespace Randomization {

inline std::string RandomString(int length, std::string_view chars = "abcdefghijklmnopqrstuvwxyz1234567890") {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += chars.at(Random::Index(chars.size()));
    return text;
}

template <class E>
E RandomEnumValue() {
    return ListUtils::GetRandom(EnumValues<E>());
}

} // namespace Randomization
} // namespace pellinor
