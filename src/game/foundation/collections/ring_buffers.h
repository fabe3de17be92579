/*
 * Three queues of fixed capacity over a vector whose slots are reused in a circle. RingBuffer
 * keeps a start slot and a count, and allows access, insertion and removal at an index. The other
 * two keep a write and a read position that only grow and are folded into a slot on access. When
 * full, the first two give up an element, while ConcurrentRingBuffer makes the producer wait; it
 * alone is meant for two threads.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pellinor {

/// A list of limited capacity, indexed from the oldest element. Adding to a full one drops the oldest.
template <class T>
class RingBuffer {
public:
    /// Throws when it steps on after the buffer has changed.
    class Iterator {
    public:
        explicit Iterator(const RingBuffer& buffer) : owner(&buffer), version(buffer.version) {}

        const T& operator*() const { return (*owner)[index]; }
        bool operator==(std::default_sentinel_t) const { return index >= owner->count; }
        void operator++() {
            // The version is compared only if another element follows, so a step that reaches the
            // end does not throw, even after a change.
            if (++index < owner->count && version != owner->version)
                throw std::logic_error("Collection changed");
        }

    private:
        const RingBuffer* owner;
        int64_t version;
        int index = 0;
    };

    explicit RingBuffer(int capacity) {
        if (capacity < 1)
            throw std::invalid_argument("capacity: Must be greater than zero");
        slots.resize(size_t(capacity));
    }

    int Capacity() const { return int(slots.size()); }
    int Count() const { return count; }
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    const T& operator[](int index) const {
        CheckIndex(index, count);
        return slots[SlotOf(index)];
    }

    void Add(T item) {
        // In a full buffer the slot after the newest element is the oldest one's: with capacity 3,
        // first 0 and count 3, slot 0 is overwritten and first becomes 1.
        slots[SlotOf(count)] = std::move(item);
        if (count < Capacity())
            ++count;
        else
            first = SlotOf(1);
        ++version;
    }

    /// Before the end of a full buffer, this drops the newest element.
    void Insert(int index, T item) {
        CheckIndex(index, count + 1);
        if (index == count)
            return Add(std::move(item));
        count = std::min(count + 1, Capacity());
        // Runs from the end down so that no element is overwritten before it has moved: in a full
        // [a, b, c], inserting x at 1 gives [a, x, b].
        for (int i = count - 1; i > index; --i)
            slots[SlotOf(i)] = std::move(slots[SlotOf(i - 1)]);
        slots[SlotOf(index)] = std::move(item);
        ++version;
    }

    void RemoveAt(int index) {
        CheckIndex(index, count);
        for (int i = index; i < count - 1; ++i)
            slots[SlotOf(i)] = std::move(slots[SlotOf(i + 1)]);
        // The vacated slot gets a default value, so that the buffer does not hold on to what the
        // last element owned.
        slots[SlotOf(--count)] = T();
        ++version;
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }

    void Clear() {
        std::ranges::fill(slots, T());
        // The start slot may stay where it is, as indices count from it.
        count = 0;
        ++version;
    }

    int IndexOf(const T& item) const {
        for (int i = 0; i < count; ++i) {
            if ((*this)[i] == item)
                return i;
        }
        return -1;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void CopyTo(std::span<T> array, size_t arrayIndex = 0) const {
        // Checked before the first write, so an array that is too short is left untouched.
        if (arrayIndex + size_t(count) > array.size())
            throw std::out_of_range("The array is too short");
        for (const T& item : *this)
            array[arrayIndex++] = item;
    }

private:
    static void CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit)
            throw std::out_of_range("Index out of range");
    }

    // With capacity 4 and first 3, index 2 is in slot (3 + 2) % 4 = 1.
    size_t SlotOf(int index) const { return (first + size_t(index)) % slots.size(); }

    std::vector<T> slots;
    size_t first = 0;
    int count = 0;
    int64_t version = 0;
};

/// A queue that never refuses an item: when it is full, the newest pushes out the oldest.
template <class T>
class OverwritableCircularArray {
public:
    class Iterator {
    public:
        Iterator(const std::vector<T>& items, size_t position) : data(&items), index(position) {}

        const T& operator*() const { return (*data)[index % data->size()]; }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;

    private:
        const std::vector<T>* data;
        size_t index;
    };

    explicit OverwritableCircularArray(int capacity) : data(size_t(capacity)) {}

    void Enqueue(T item) {
        data[enqueueIndex++ % data.size()] = std::move(item);
        // With capacity 3, the fourth item overwrites slot 0 and makes the distance 4, so the read
        // position moves on to the second item.
        if (enqueueIndex - dequeueIndex > data.size())
            ++dequeueIndex;
    }

    [[nodiscard]] std::optional<T> TryDequeue() {
        if (dequeueIndex == enqueueIndex)
            return std::nullopt;
        return data[dequeueIndex++ % data.size()];
    }

    Iterator begin() const { return {data, dequeueIndex}; }
    Iterator end() const { return {data, enqueueIndex}; }

private:
    std::vector<T> data;
    size_t enqueueIndex = 0;
    size_t dequeueIndex = 0;
};

/// A lock-free queue between one producing and one consuming thread. Each side spins while it cannot go on.
template <class T>
class ConcurrentRingBuffer {
public:
    /// The capacity is rounded up to a power of two.
    explicit ConcurrentRingBuffer(int capacity) : entries(std::bit_ceil(unsigned(std::clamp(capacity, 2, 1 << 30)))) {}

    int Capacity() const { return int(entries.size()); }
    int Count() const { return int(producerCursor - consumerCursor); }
    /// The slot of a sequence number, for the side that owns it.
    T& operator[](int64_t sequence) { return entries[size_t(sequence) & (entries.size() - 1)]; }

    void Enqueue(T item) {
        const int64_t next = producerCursor + 1;
        // Sequence numbers start at 1. With capacity 8, number 9 shares a slot with number 1, and
        // waits until the consumer's cursor has reached 1.
        while (next - Capacity() > consumerCursor)
            std::this_thread::yield();
        (*this)[next] = std::move(item);
        // Published only after the slot is written, and with release order, so that a consumer
        // that sees the new number also sees the item.
        producerCursor.store(next, std::memory_order_release);
    }

    T Dequeue() {
        const int64_t next = consumerCursor + 1;
        while (producerCursor < next)
            std::this_thread::yield();
        T item = std::move((*this)[next]);
        // Moved on only after the item is out, because this is what lets the producer reuse the
        // slot.
        consumerCursor = next;
        return item;
    }

    // For the consumer thread only: nobody else takes items, so after a positive count Dequeue
    // does not have to wait.
    [[nodiscard]] std::optional<T> TryDequeue() { return Count() > 0 ? std::optional(Dequeue()) : std::nullopt; }

private:
    /// Keeps the two cursors out of each other's cache line.
    static constexpr size_t CURSOR_ALIGNMENT = 128;

    std::vector<T> entries;
    // The number of the last item taken, written by the consumer alone; the producer's cursor
    // holds the number of the last one published.
    alignas(CURSOR_ALIGNMENT) std::atomic<int64_t> consumerCursor = 0;
    alignas(CURSOR_ALIGNMENT) std::atomic<int64_t> producerCursor = 0;
};

} // namespace pellinor
