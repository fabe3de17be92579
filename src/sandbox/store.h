#pragma once

#include "sandbox/util/json.h"

struct sqlite3;

namespace sandbox {

/// JSON documents in SQLite, by kind and key. Documents are changed in memory; `Commit` writes all the changes
/// in one transaction and `Discard` forgets them. Nodes are good until either is called.
class Store {
public:
    /// An empty folder keeps everything in memory.
    explicit Store(const std::filesystem::path& folder);

    /// Null when there is no such document. Writing to it creates the document, and setting it to null deletes it.
    Node Open(std::string_view kind, std::string_view key);
    /// The committed documents of a kind, oldest first.
    std::vector<std::string> Keys(std::string_view kind);
    void Commit();
    void Discard() { open.clear(); }

private:
    struct Document {
        Json stored;
        Json current;
    };

    /// The first column of every row.
    std::vector<std::string> Run(const char* sql, std::initializer_list<std::string_view> parameters = {});

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::map<std::pair<std::string, std::string>, Document> open;
};

} // namespace sandbox
