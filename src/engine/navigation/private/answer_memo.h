#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Answers to questions of the mesh, kept by the exact bits of the question: a question that differs in any bit is
/// another question. A crowd asks most of them again and again: the corners round the fighters that stand, and the
/// lines between them, stay put while they do.
///
/// The table is open and grows up to `MAX_ANSWERS`; after that it is emptied and filled again, which bounds its
/// memory. Emptying only moves the generation on, so it costs nothing however often the inputs change.
template <size_t N, class Answer, size_t MAX_ANSWERS = size_t(1) << 16, size_t FIRST_SLOTS = 256>
class AnswerMemo {
public:
    using Question = std::array<float, N>;

    /// The table's first room is made at once, before the questions, which may be asked where time is short.
    AnswerMemo() : slots(FIRST_SLOTS) {}

    template <class Compute>
    Answer Get(const Question& question, Compute compute) {
        Key key;
        for (size_t i = 0; i < N; ++i) {
            key[i] = std::bit_cast<uint32_t>(question[i]);
        }
        const size_t mask = slots.size() - 1;
        size_t place = Hash(key) & mask;
        for (; slots[place].generation == generation; place = (place + 1) & mask) {
            if (IsSame(slots[place].key, key)) {
                return slots[place].answer;
            }
        }
        Answer answer = compute();
        if (count >= MAX_ANSWERS) {
            Forget();
            place = Hash(key) & mask;
        } else if (2 * (count + 1) > slots.size()) {
            Grow();
            place = Hash(key) & (slots.size() - 1);
        }
        Put(key, answer, place);
        return answer;
    }

    /// Forgets every answer, as when what they were worked out of changes.
    void Forget() {
        count = 0;
        if (++generation == 0) {
            // After four billion emptyings, the oldest marks could be taken for the new generation's.
            for (Slot& slot : slots) {
                slot.generation = 0;
            }
            generation = 1;
        }
    }

private:
    static_assert(std::has_single_bit(FIRST_SLOTS));
    using Key = std::array<uint32_t, N>;
    struct Slot {
        Key key{};
        Answer answer{};
        uint32_t generation = 0;
    };

    static bool IsSame(const Key& a, const Key& b) {
        bool isSame = true;
        for (size_t i = 0; i < N; ++i) {
            isSame &= a[i] == b[i];
        }
        return isSame;
    }

    static size_t Hash(const Key& key) {
        uint64_t hash = 0xcbf29ce484222325;
        for (const uint32_t word : key) {
            hash = (hash ^ word) * 0x100000001b3;
            hash ^= hash >> 29;
        }
        return size_t(hash ^ (hash >> 32));
    }

    /// From a place at or before the key's own, the first free one.
    void Put(const Key& key, const Answer& answer, size_t place) {
        const size_t mask = slots.size() - 1;
        while (slots[place].generation == generation) {
            place = (place + 1) & mask;
        }
        slots[place] = {key, answer, generation};
        ++count;
    }

    void Grow() {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        const uint32_t kept = generation;
        generation = 1;
        count = 0;
        for (const Slot& slot : old) {
            if (slot.generation == kept) {
                Put(slot.key, slot.answer, Hash(slot.key) & (slots.size() - 1));
            }
        }
    }

    std::vector<Slot> slots;
    size_t count = 0;
    /// Slots marked with another generation are free.
    uint32_t generation = 1;
};

} // namespace engine
