/*
 * Holds the hash lookup behind the ordered containers, and a merge sort that works on positions.
 * The index stores no keys: its positions run parallel to the owner's list, so both must change
 * alike, and the owner compares keys, since different ones can share a hash. Up to eight links are
 * scanned; more are chained from buckets.
 */
#include "engine/core/containers.h"

#include <bit>
#include <numeric>
#include <stdexcept>

namespace engine::detail {
namespace {

constexpr size_t LARGEST_SCANNED = 8;

uint32_t Mix(size_t hash) {
    return static_cast<uint32_t>((hash * 0x9E3779B97F4A7C15) >> 32);
}

} // namespace

HashIndex::HashIndex() = default;
HashIndex::HashIndex(const HashIndex&) = default;
HashIndex::HashIndex(HashIndex&&) noexcept = default;
HashIndex::~HashIndex() = default;

HashIndex& HashIndex::operator=(HashIndex other) noexcept {
    links.swap(other.links);
    buckets.swap(other.buckets);
    return *this;
}

int HashIndex::Find(size_t hash, int previous) const {
    const uint32_t mixed = Mix(hash);
    if (buckets.empty()) {
        for (size_t position = previous + 1; position < links.size(); ++position) {
            if (links[position].hash == mixed)
                return static_cast<int>(position);
        }
        return NONE;
    }
    int position = previous == NONE ? buckets[mixed & (buckets.size() - 1)] : links[previous].next;
    while (position != NONE && links[position].hash != mixed)
        position = links[position].next;
    return position;
}

void HashIndex::Append(size_t hash) {
    links.push_back({Mix(hash), NONE});
    if (links.size() > buckets.size())
        return Rebuild();
    links.back().next =
        std::exchange(buckets[links.back().hash & (buckets.size() - 1)], static_cast<int>(links.size()) - 1);
}

void HashIndex::Erase(int position) {
    links.erase(links.begin() + position);
    // Positions after the erased one move down by one, so the chains' stored positions would be
    // stale.
    Rebuild();
}

void HashIndex::Clear() {
    links.clear();
    buckets.clear();
}

void HashIndex::Rebuild() {
    buckets.clear();
    if (links.size() <= LARGEST_SCANNED)
        return;
    // Nine links give bit_ceil(18), or 32 buckets, and appending next rebuilds at the 33rd link.
    // The power of two lets size - 1 serve as a mask.
    buckets.resize(std::bit_ceil(links.size() * 2), NONE);
    for (int position = 0; position < Count(links); ++position)
        links[position].next = std::exchange(buckets[links[position].hash & (buckets.size() - 1)], position);
}

void ThrowMissingKey(std::string_view key) {
    throw std::out_of_range(key.empty() ? "No such key" : "No such key: " + std::string(key));
}

std::vector<int> StableOrder(int count, const std::function<bool(int, int)>& isLess) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> merged(count);
    for (int width = 1; width < count; width *= 2) {
        const auto at = [&](int position) { return order.begin() + std::min(position, count); };
        // std::merge prefers the first range on ties, which keeps the order stable. With five
        // elements and width 4, the end 8 is clamped to 5, so positions 0 to 3 merge with 4 alone.
        for (int start = 0; start < count; start += 2 * width)
            std::merge(at(start), at(start + width), at(start + width), at(start + 2 * width), merged.begin() + start,
                       std::cref(isLess));
        order.swap(merged);
    }
    return order;
}

} // namespace engine::detail
