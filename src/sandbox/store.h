#pragma once

#include "sandbox/util/json.h"

#include <set>

struct sqlite3;

namespace sandbox {

/// JSON documents in SQLite, by kind and key. Documents are changed in memory; `Commit` writes all the changes
/// in one transaction and `Discard` forgets them. Nodes are good until either is called.
///
/// Sandboxes may share a folder (the game's own and one started alone do): a transaction that `Begin` opens holds the
/// folder's store from its first read to its commit, so that the other sandbox's calls come before or after it, and
/// none of them writes over a change that it never read.
class Store {
public:
    /// An empty folder keeps everything in memory.
    explicit Store(const std::filesystem::path& folder);

    /// Null when there is no such document. Writing to it creates the document, and setting it to null deletes it.
    Node Open(std::string_view kind, std::string_view key);
    /// The committed documents of a kind, oldest first.
    std::vector<std::string> Keys(std::string_view kind);
    /// Opens a transaction for the reads and changes until `Commit` or `Discard`, waiting for another process's to
    /// end. A store that cannot be written is still read, in a transaction whose changes `Commit` fails to write.
    void Begin();
    void Commit();
    void Discard();

    /// Keeps a document of kind "index", keyed by `kind`, that holds `summary` of every document of `kind` (null leaves
    /// a document out), by key in the order the documents came, so that a list of them reads one small document and
    /// not all of them. A store from before the index has it built now.
    void Index(const std::string& kind, std::function<Json(View document)> summary);
    /// The index of `kind` as this transaction has changed its documents so far. It is good until the next call of
    /// `Listing` after a document of `kind` has changed again.
    View Listing(const std::string& kind);

private:
    struct Document {
        Json stored;
        Json current;
    };

    struct Summary {
        std::string kind;
        std::function<Json(View document)> of;
    };

    /// The first column of every row.
    std::vector<std::string> Run(const char* sql, std::initializer_list<std::string_view> parameters = {});
    /// Brings the indexes up to the open documents, and adds to `changed` whether each that it compared has changed.
    void UpdateIndexes(std::map<std::pair<std::string, std::string>, bool>* changed = nullptr);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::map<std::pair<std::string, std::string>, Document> open;
    std::vector<Summary> indexes;
    /// The documents whose index entries this transaction has written.
    std::set<std::pair<std::string, std::string>> indexed;
};

} // namespace sandbox
