#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// A one-to-one map with lookups in both directions. It iterates in the order in which keys were added.
template <class TKey, class TValue>
class BiDictionary {
public:
    BiDictionary() = default;
    BiDictionary(std::initializer_list<std::pair<TKey, TValue>> pairs) {
        for (const auto& [key, value] : pairs)
            Add(key, value);
    }

    /// Throws for a missing key.
    const TValue& operator[](const TKey& key) const { return forwardDictionary.at(key); }
    [[nodiscard]] std::optional<TValue> TryGetValue(const TKey& key) const {
        return CopyOf(forwardDictionary.TryGet(key));
    }
    [[nodiscard]] std::optional<TKey> TryGetKey(const TValue& value) const {
        return CopyOf(reverseDictionary.TryGet(value));
    }

    /// Refuses a key or a value that is there already.
    bool TryAdd(const TKey& key, const TValue& value) {
        if (forwardDictionary.contains(key) || reverseDictionary.contains(value))
            return false;
        Add(key, value);
        return true;
    }

    /// Overwrites in each direction on its own: the caller must not repeat a key or a value.
    void Add(TKey key, TValue value) {
        forwardDictionary[key] = value;
        reverseDictionary[value] = key;
    }

    /// Replaces the key's value, forgetting the old one.
    void SetValue(const TKey& key, const TValue& value) {
        if (const TValue* old = forwardDictionary.TryGet(key))
            reverseDictionary.erase(*old);
        Add(key, value);
    }

    bool Remove(const TKey& key) {
        const TValue* value = forwardDictionary.TryGet(key);
        if (value)
            reverseDictionary.erase(*value);
        return forwardDictionary.erase(key);
    }

    bool Remove(const TKey& key, const TValue& value) { return TryGetValue(key) == value && Remove(key); }
    void Clear() { *this = {}; }

    size_t size() const { return forwardDictionary.size(); }
    auto begin() const { return forwardDictionary.begin(); }
    auto end() const { return forwardDictionary.end(); }

private:
    template <class T>
    static std::optional<T> CopyOf(const T* found) {
        return found ? std::optional<T>(*found) : std::nullopt;
    }

    Map<TKey, TValue> forwardDictionary;
    Map<TValue, TKey> reverseDictionary;
};

} // namespace pellinor
