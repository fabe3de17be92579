#pragma once

#include "game/data/game_data_types.h"
#include "game/foundation/logging.h"

#include <algorithm>
#include <functional>

namespace pellinor {

// What the lookups of GameDataManager are made of. All keep the order of the document.

inline constexpr Logger DATA_LOG("Vintrell.Pellinor.GameData.GameDataManager| ");

/// Passes `found` on, logging an error when it is empty.
template <class Found, class Key>
Found OrLog(Found found, Logger::Text<Key> message, const Key& key) {
    if (!found)
        DATA_LOG.Error<Key>(message, key);
    return found;
}

template <class Record, class Predicate>
Shared<Record> FirstWhere(const Table<Record>& table, Predicate predicate) {
    for (const auto& [key, row] : table) {
        if (predicate(*row))
            return row;
    }
    return nullptr;
}

template <class Record, class Predicate>
Rows<Record> AllWhere(const Table<Record>& table, Predicate predicate) {
    Rows<Record> rows;
    for (const auto& [key, row] : table) {
        if (predicate(*row))
            rows.push_back(row);
    }
    return rows;
}

template <class Record, class Field, class Value>
Shared<Record> FirstWith(const Table<Record>& table, Field field, const Value& value) {
    return FirstWhere(table, [&](const Record& row) { return row.*field == value; });
}

template <class Record, class Field, class Value>
Rows<Record> AllWith(const Table<Record>& table, Field field, const Value& value) {
    return AllWhere(table, [&](const Record& row) { return row.*field == value; });
}

template <class Record>
Table<Record> ActiveRows(const Table<Record>& table) {
    Table<Record> active;
    for (const auto& [key, row] : table) {
        if (row->IsActive)
            active[key] = row;
    }
    return active;
}

/// A stable sort by a member or a function of the record.
template <class Record, class Key>
Rows<Record> Sorted(Rows<Record> rows, Key key, bool isDescending = false) {
    Sort(rows, [&](const Shared<Record>& a, const Shared<Record>& b) {
        return isDescending ? std::invoke(key, *b) < std::invoke(key, *a) : std::invoke(key, *a) < std::invoke(key, *b);
    });
    return rows;
}

} // namespace pellinor
