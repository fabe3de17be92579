#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

/// Finds the positions in a list whose keys have a given hash.
class HashIndex {
public:
    static constexpr int NONE = -1;

    HashIndex();
    HashIndex(const HashIndex&);
    HashIndex(HashIndex&&) noexcept;
    HashIndex& operator=(HashIndex other) noexcept;
    ~HashIndex();

    /// The next position with this hash after `previous`, or the first after NONE.
    int Find(size_t hash, int previous = NONE) const;
    void Append(size_t hash);
    void Erase(int position);
    void Clear();

private:
    struct Link {
        uint32_t hash;
        int next;
    };

    void Rebuild();

    std::vector<Link> links;
    std::vector<int> buckets; // empty while a scan is quicker
};

template <class K>
size_t HashOf(const K& key) {
    if constexpr (requires { key.Hash(); })
        return key.Hash();
    else if constexpr (requires { key.first, key.second; })
        return HashOf(key.first) * 31 + HashOf(key.second);
    else
        return std::hash<K>()(key);
}

template <class K>
using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

[[noreturn]] void ThrowMissingKey(std::string_view key = {});

} // namespace detail

/// A hash map that iterates in insertion order. Inserting and erasing move entries, so copy a value, or `Values()`,
/// before raising an event or calling out. A key has a `Hash()` member or a `std::hash`.
template <class K, class V>
class Map {
public:
    using Key = const detail::KeyView<K>&;
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    Map() = default;
    Map(std::initializer_list<value_type> list) {
        for (const value_type& entry : list)
            (*this)[entry.first] = entry.second;
    }

    [[nodiscard]] V* TryGet(Key key) {
        const int position = PositionOf(key);
        return position < 0 ? nullptr : &entries[position].second;
    }
    [[nodiscard]] const V* TryGet(Key key) const { return const_cast<Map*>(this)->TryGet(key); }
    /// A copy of the value, or `fallback`.
    V GetOr(Key key, V fallback = V()) const {
        const V* const value = TryGet(key);
        return value ? *value : fallback;
    }
    /// Adds the entry unless the key is there, and answers whether it did.
    bool TryAdd(K key, V value) {
        if (contains(key))
            return false;
        Append(std::move(key), std::move(value));
        return true;
    }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const value_type& entry : entries)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const value_type& entry : entries)
            values.push_back(entry.second);
        return values;
    }

    V& operator[](Key key) {
        V* const value = TryGet(key);
        return value ? *value : Append(K(key), V());
    }
    V& at(Key key) {
        if (V* const value = TryGet(key))
            return *value;
        if constexpr (std::is_same_v<K, std::string>)
            detail::ThrowMissingKey(key);
        detail::ThrowMissingKey();
    }
    const V& at(Key key) const { return const_cast<Map*>(this)->at(key); }
    bool contains(Key key) const { return PositionOf(key) >= 0; }
    iterator find(Key key) {
        const int position = PositionOf(key);
        return position < 0 ? end() : begin() + position;
    }
    const_iterator find(Key key) const { return const_cast<Map*>(this)->find(key); }
    bool erase(Key key) {
        const int position = PositionOf(key);
        if (position >= 0)
            EraseAt(position);
        return position >= 0;
    }
    /// Erases the entries for which `predicate(key, value)` holds.
    template <class Predicate>
    void EraseIf(Predicate predicate) {
        for (int position = static_cast<int>(size()) - 1; position >= 0; --position) {
            if (predicate(entries[position].first, entries[position].second))
                EraseAt(position);
        }
    }
    void clear() {
        index.Clear();
        std::vector<value_type>().swap(entries);
    }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    iterator begin() { return entries.data(); }
    iterator end() { return entries.data() + entries.size(); }
    const_iterator begin() const { return entries.data(); }
    const_iterator end() const { return entries.data() + entries.size(); }
    bool operator==(const Map& other) const { return entries == other.entries; }

private:
    int PositionOf(Key key) const {
        const size_t hash = detail::HashOf(key);
        int position = index.Find(hash);
        while (position >= 0 && !(entries[position].first == key))
            position = index.Find(hash, position);
        return position;
    }
    V& Append(K key, V value) {
        index.Append(detail::HashOf<detail::KeyView<K>>(key));
        return entries.emplace_back(std::move(key), std::move(value)).second;
    }
    void EraseAt(int position) {
        [[maybe_unused]] const V outlivesTheChange = std::move(entries[position].second);
        index.Erase(position);
        entries.erase(entries.begin() + position);
    }

    std::vector<value_type> entries;
    detail::HashIndex index;
};

/// A hash set that iterates in insertion order.
template <class K>
class Set {
public:
    using Key = const detail::KeyView<K>&;
    using value_type = K;
    using iterator = const K*;
    using const_iterator = const K*;

    Set() = default;
    Set(std::initializer_list<K> list) { InsertAll(list); }
    explicit Set(const std::vector<K>& list) { InsertAll(list); }

    /// Answers whether the key is new.
    bool insert(Key key) {
        if (contains(key))
            return false;
        index.Append(detail::HashOf(key));
        keys.emplace_back(key);
        return true;
    }
    template <class Range>
    void InsertAll(const Range& range) {
        for (const auto& key : range)
            insert(key);
    }
    bool contains(Key key) const { return PositionOf(key) >= 0; }
    bool erase(Key key) {
        const int position = PositionOf(key);
        if (position < 0)
            return false;
        index.Erase(position);
        keys.erase(keys.begin() + position);
        return true;
    }
    void clear() {
        index.Clear();
        keys.clear();
    }
    std::vector<K> ToList() const { return keys; }
    size_t size() const { return keys.size(); }
    bool empty() const { return keys.empty(); }
    const K* begin() const { return keys.data(); }
    const K* end() const { return keys.data() + keys.size(); }
    bool operator==(const Set& other) const { return keys == other.keys; }

private:
    int PositionOf(Key key) const {
        const size_t hash = detail::HashOf(key);
        int position = index.Find(hash);
        while (position >= 0 && !(keys[position] == key))
            position = index.Find(hash, position);
        return position;
    }

    std::vector<K> keys;
    detail::HashIndex index;
};

/// A container's size as the `int` that game arithmetic uses.
template <class Range>
int Count(const Range& range) {
    return static_cast<int>(range.size());
}

/// The position of the first element equal to `value`, or -1.
template <class Range, class T>
int IndexOf(const Range& range, const T& value) {
    int position = 0;
    for (const auto& element : range) {
        if (element == value)
            return position;
        ++position;
    }
    return -1;
}

template <class Range, class T>
bool Contains(const Range& range, const T& value) {
    return IndexOf(range, value) >= 0;
}

/// Removes the first element equal to `value`, and answers whether there was one.
template <class T, class U>
bool RemoveFirst(std::vector<T>& list, const U& value) {
    const int position = IndexOf(list, value);
    if (position >= 0)
        list.erase(list.begin() + position);
    return position >= 0;
}

template <class T, class Range>
void AppendAll(std::vector<T>& list, const Range& more) {
    for (const auto& element : more)
        list.push_back(element);
}

/// A copy of the first element that satisfies `predicate`, or an empty one.
template <class Range, class Predicate>
typename Range::value_type FirstOrDefault(const Range& range, Predicate predicate) {
    for (const auto& element : range) {
        if (predicate(element))
            return element;
    }
    return {};
}

template <class Range, class Predicate>
std::vector<typename Range::value_type> Filter(const Range& range, Predicate predicate) {
    std::vector<typename Range::value_type> kept;
    for (const auto& element : range) {
        if (predicate(element))
            kept.push_back(element);
    }
    return kept;
}

/// The list of `convert(element)` for every element.
template <class Range, class Convert>
auto Select(const Range& range, Convert convert) {
    std::vector<std::remove_cvref_t<decltype(convert(*range.begin()))>> results;
    for (const auto& element : range)
        results.push_back(convert(element));
    return results;
}

namespace detail {
std::vector<int> StableOrder(int count, const std::function<bool(int, int)>& isLess);
}

/// A stable sort. It is far quicker to compile than `std::stable_sort`, and safe with an inconsistent comparison.
template <class T, class Less>
void Sort(std::vector<T>& list, Less isLess) {
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (const int position :
         detail::StableOrder(Count(list), [&](int a, int b) -> bool { return isLess(list[a], list[b]); }))
        sorted.push_back(std::move(list[position]));
    list.swap(sorted);
}

/// A stable sort by `key(element)`, which may be a tuple.
template <class T, class Key>
void SortBy(std::vector<T>& list, Key key) {
    Sort(list, [&](const T& a, const T& b) { return key(a) < key(b); });
}

template <class T, class Key>
void SortByDescending(std::vector<T>& list, Key key) {
    Sort(list, [&](const T& a, const T& b) { return key(b) < key(a); });
}

} // namespace engine
