/*
 * Keeps JSON documents as rows of one SQLite table and works on copies of them in memory. `Open`
 * loads a document into `open` on first use, as a pair of stored and current value, and the `Node`
 * it returns writes to the current one. `Commit` first brings the indexes up to date, then writes
 * the documents whose two values differ; `Discard` drops them all. An index is itself a document
 * in the same table, so it is loaded, changed and written in the same way.
 */
#include "sandbox/store.h"

#include <sqlite3.h>
#include <stdexcept>

namespace sandbox {

namespace fs = std::filesystem;

Store::Store(const fs::path& folder) : database(nullptr, sqlite3_close) {
    const fs::path file = folder.empty() ? ":memory:" : folder / "sandbox.sqlite";
    // SQLite creates the file but not the folder that it lies in.
    if (!folder.empty()) {
        fs::create_directories(folder);
    }
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    // SQLite can hand out a handle even when opening fails, so it is owned before the result is
    // checked.
    database.reset(handle);
    if (result != SQLITE_OK) {
        throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errstr(result));
    }
    if (!folder.empty()) {
        // Account ids are what guests sign in with.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    // Statements wait up to five seconds for another connection's lock before they fail.
    sqlite3_busy_timeout(handle, 5000);
    // A commit outlives the process at once, without waiting for the disk.
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = NORMAL");
    Run("CREATE TABLE IF NOT EXISTS documents (kind TEXT, key TEXT, body TEXT NOT NULL, PRIMARY KEY (kind, key))");
}

std::vector<std::string> Store::Run(const char* sql, std::initializer_list<std::string_view> parameters) {
    sqlite3_stmt* handle = nullptr;
    int result = sqlite3_prepare_v2(database.get(), sql, -1, &handle, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(handle, sqlite3_finalize);
    std::vector<std::string> rows;
    if (result == SQLITE_OK) {
        int index = 0;
        for (const std::string_view text : parameters) {
            // SQLITE_STATIC makes no copy, so the texts must live until `Run` returns. An empty
            // view may have a null pointer, which SQLite would bind as NULL, and NULL equals no
            // key.
            sqlite3_bind_text(handle, ++index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
        }
        while ((result = sqlite3_step(handle)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, 0));
            rows.emplace_back(text, sqlite3_column_bytes(handle, 0));
        }
    }
    // Holds the error of the preparation or of the last step, so one check covers both.
    if (result != SQLITE_DONE) {
        throw std::runtime_error(std::string("the store failed: ") + sqlite3_errmsg(database.get()));
    }
    return rows;
}

Node Store::Open(std::string_view kind, std::string_view key) {
    std::pair<std::string, std::string> name(kind, key);
    auto found = open.find(name);
    if (found == open.end()) {
        const auto rows = Run("SELECT body FROM documents WHERE kind = ? AND key = ?", {kind, key});
        Json stored = rows.empty() ? Json() : ParseJson(rows.front());
        Json current = stored;
        // A missing document is null on both sides, so one that is merely opened is not written.
        // Map elements keep their address, so nodes given out earlier stay good as more documents
        // are opened.
        found = open.emplace(std::move(name), Document{std::move(stored), std::move(current)}).first;
    }
    return found->second.current;
}

std::vector<std::string> Store::Keys(std::string_view kind) {
    // The upsert in `Commit` keeps a row's rowid, so a changed document keeps its place.
    return Run("SELECT key FROM documents WHERE kind = ? ORDER BY rowid", {kind});
}

void Store::Index(const std::string& kind, std::function<Json(View document)> summary) {
    indexes.push_back({kind, std::move(summary)});
    Begin();
    // An index that is already stored is kept as it is, without comparing it with what `summary`
    // gives now.
    if (!Run("SELECT key FROM documents WHERE kind = 'index' AND key = ?", {kind}).empty()) {
        Discard();
        return;
    }
    Json entries = Object();
    for (const std::string& key : Keys(kind)) {
        // Reading past `Open` keeps these documents out of `open`, where `Commit` would compare
        // each of them.
        const auto rows = Run("SELECT body FROM documents WHERE kind = ? AND key = ?", {kind, key});
        if (Json entry = indexes.back().of(ParseJson(rows.front())); !entry.is_null()) {
            entries.get_object()[key] = std::move(entry);
        }
    }
    // With no documents this is still an empty object and not null, so a row is written and the
    // next start finds the index.
    Open("index", kind).Set(std::move(entries));
    Commit();
}

void Store::UpdateIndexes(std::map<std::pair<std::string, std::string>, bool>* changed) {
    for (const Summary& index : indexes) {
        std::vector<std::pair<std::string, Json>> changes;
        for (const auto& [name, document] : open) {
            if (name.first != index.kind) {
                continue;
            }
            const bool isChanged = document.current != document.stored;
            if (changed) {
                changed->insert_or_assign(name, isChanged);
            }
            if (!isChanged && !indexed.contains(name)) {
                continue;
            }
            // A new or deleted document is null on one side, so `summary` has to accept null.
            Json entry = index.of(document.current);
            // A document changed back within the transaction has its entry written back too.
            if (indexed.contains(name) || entry != index.of(document.stored)) {
                changes.emplace_back(name.second, std::move(entry));
            }
        }
        // The index document is loaded only when an entry has to change.
        if (changes.empty()) {
            continue;
        }
        const Node entries = Open("index", index.kind);
        for (auto& [key, entry] : changes) {
            if (entry.is_null()) {
                entries.Erase(key);
            } else {
                entries[key].Set(std::move(entry));
            }
            indexed.emplace(index.kind, key);
        }
    }
}

View Store::Listing(const std::string& kind) {
    UpdateIndexes();
    // The view points into the document held in `open`, not into the temporary node.
    return *Open("index", kind);
}

void Store::Begin() {
    // Taking the write lock at the start, rather than at the first write, keeps a call of another process from
    // reading between this one's reads and its writes.
    if (sqlite3_exec(database.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Throws when a transaction is already open, since SQLite does not nest them.
        Run("BEGIN");
    }
}

void Store::Discard() {
    open.clear();
    indexed.clear();
    // Autocommit is on outside a transaction, so `Discard` also works without `Begin`.
    if (!sqlite3_get_autocommit(database.get())) {
        sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Store::Commit() {
    // The indexes compare the documents of their kinds, which then need not be compared again.
    std::map<std::pair<std::string, std::string>, bool> changed;
    UpdateIndexes(&changed);
    indexed.clear();
    // Emptied before the writes, so that after a failed one the next `Open` reads the stored state
    // again.
    const auto documents = std::exchange(open, {});
    if (sqlite3_get_autocommit(database.get())) {
        Run("BEGIN");
    }
    try {
        for (const auto& [name, document] : documents) {
            const auto compared = changed.find(name);
            // Documents of kinds without an index are not in `changed` and are compared here.
            if (compared != changed.end() ? !compared->second : document.current == document.stored) {
                continue;
            }
            if (document.current.is_null()) {
                Run("DELETE FROM documents WHERE kind = ? AND key = ?", {name.first, name.second});
            } else {
                Run("INSERT INTO documents VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET body = ?3",
                    {name.first, name.second, ToText(document.current)});
            }
        }
        Run("COMMIT");
    } catch (...) {
        // A failed COMMIT can leave the transaction open, so it is rolled back as well. The result
        // is ignored to let the first error through.
        sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace sandbox
