/*
 * Indexes mounted files by address and turns an entry into a shared asset when it is first asked
 * for. Mounting reads an XML file only in outline to make entries for its elements; another file
 * becomes one entry, and an atlas folder gets an entry of its own. A load goes through the entries
 * at an address: the factory registered for the kind makes an empty asset, the caller's test
 * accepts or refuses it, and only then is it filled from the element or file. All of this state
 * lives in the `Library` service behind the static functions, so a file must be mounted before its
 * addresses are asked for.
 */
#include "engine/scene/asset.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/type_name.h"
#include "engine/scene/xml.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

constexpr std::string_view TEMPLATE_KIND = "Template";
constexpr std::string_view LOOK_KIND = "look";
constexpr std::string_view ATLAS_KIND = ".atlas";

struct Entry;

/// A mounted XML file whose elements are read whole only when one of them is first asked for.
struct XmlSource {
    AssetFile file;
    /// Whether the file's root is its one element, rather than an `<assets>` that holds them.
    bool isRootTheElement = false;
    /// By the element's place among the root's; null where an element is no entry.
    std::vector<Entry*> entries;
};

struct Entry {
    // Its own address, even where the entry is listed under an alias; `Addresses` tells the two
    // apart by this.
    std::string address;
    // The key to `AssetFactories`: an element name, `Template`, `look`, or an extension with its
    // dot. An address holds at most one entry of each kind.
    std::string kind;
    std::vector<std::string> labels;
    AssetFile file;
    std::optional<XmlNode> node;
    /// Until `node` is read.
    Shared<XmlSource> source;
    // Null until a read has succeeded; later loads share this one object.
    Shared<Asset> loaded;
    bool isLoading = false;

    bool IsElement() const { return node || source; }
};

// Registrations run while static objects of several source files are set up, in no fixed order
// between files, so the map is made on first use rather than as a global that might not exist yet.
Map<std::string, AssetFactory>& AssetFactories() {
    static Map<std::string, AssetFactory> factories;
    return factories;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    if (!stream)
        throw AssetError(path.string() + " cannot be read");
    std::string bytes;
    // Read in one go to the size that the end's place gives, and then on to the end, in case the file has grown.
    if (const std::streamoff size = stream.tellg(); size > 0 && stream.seekg(0)) {
        bytes.resize(size_t(size));
        stream.read(bytes.data(), size);
        // Cuts off the zeros left by `resize` if the file has shrunk: of 100 bytes expected and 60
        // read, 60 stay.
        bytes.resize(size_t(stream.gcount()));
    } else {
        // The size is 0 or unknown here, as for files that report no length. The error flags must
        // go before the seek, or it would fail and leave the position at the end.
        stream.clear();
        stream.seekg(0);
    }
    // Takes what lies beyond the size measured: 20 more bytes if a file of 100 has grown to 120,
    // none if it has not. The iterator works on the stream's buffer, so the flags set by a short
    // read do not matter.
    bytes.append(std::istreambuf_iterator<char>(stream), {});
    return bytes;
}

std::string TakeAttribute(XmlNode& node, std::string_view name) {
    std::string value = node.Get(name);
    std::erase_if(node.attributes, [&](const XmlAttribute& attribute) { return attribute.name == name; });
    return value;
}

/// The attributes that the library reads of an element, which its asset does not see.
void TakeLibraryAttributes(XmlNode& node) {
    for (const std::string_view name : {"address", "labels", "alias"})
        TakeAttribute(node, name);
}

/// The element of an entry, which its file is read for the first time that any of its elements is asked for.
const XmlNode& NodeOf(Entry& entry) {
    if (!entry.node) {
        // Held here because the last loop clears the `source` of every entry, this one included;
        // without this copy the `XmlSource` could be destroyed while its list is being walked.
        const Shared<XmlSource> source = entry.source;
        XmlNode root = XmlNode::Parse(source->file.read(), source->file.path);
        if (source->isRootTheElement) {
            TakeLibraryAttributes(root);
            entry.node = std::move(root);
        } else {
            // Elements are matched by position alone, so the outline and the full parse must
            // number the root's children alike. One parse serves all entries of the file.
            for (size_t index = 0; index < source->entries.size() && index < root.children.size(); ++index) {
                if (Entry* const each = source->entries[index]; each && !each->node) {
                    TakeLibraryAttributes(root.children[index]);
                    each->node = std::move(root.children[index]);
                }
            }
        }
        for (Entry* const each : source->entries) {
            if (each)
                each->source = nullptr;
        }
        // The file was read afresh, so it may have fewer children than its outline had: an entry
        // at index 3 gets no node from a root with three children.
        if (!entry.node)
            throw AssetError(source->file.path + " no longer holds " + entry.address);
    }
    return *entry.node;
}

struct Library {
    const std::vector<Shared<Entry>>& EntriesAt(std::string_view address) const {
        static const std::vector<Shared<Entry>> NONE;
        const auto found = entries.find(address);
        return found == entries.end() ? NONE : found->second;
    }

    void Add(const std::string& address, const Shared<Entry>& entry) {
        std::vector<Shared<Entry>>& list = entries[address];
        // The first entry of a kind to claim an address keeps it. An atlas is exempt from the
        // error, since `AddFile` offers its entry again for every file in the folder.
        const Shared<Entry> rival =
            FirstOrDefault(list, [&](const Shared<Entry>& other) { return other->kind == entry->kind; });
        if (!rival)
            list.push_back(entry);
        else if (entry->kind != ATLAS_KIND)
            Log::Error("{}: the address {} is taken by {}", entry->file.path, address, rival->file.path);
    }

    /// What was loaded from the file stays alive, since instances may refer into it.
    void Forget(const std::string& path) {
        const auto isFromFile = [&](const Shared<Entry>& entry) { return entry->file.path == path; };
        for (auto& [address, list] : entries) {
            AppendAll(superseded, Filter(list, isFromFile));
            std::erase_if(list, isFromFile);
        }
    }

    /// `outline` is the element without its children.
    void AddElement(XmlNode outline, const Shared<XmlSource>& source, size_t index) {
        if (outline.name == "constants") {
            // Taken out so that it does not become a constant itself. A constant defined again
            // replaces the earlier value, and the element gets no entry.
            TakeAttribute(outline, "address");
            for (const XmlAttribute& attribute : outline.attributes)
                constants[attribute.name] = attribute.value;
            return;
        }
        const auto entry = MakeShared<Entry>();
        entry->address = TakeAttribute(outline, "address");
        if (entry->address.empty())
            outline.Fail("<" + outline.name + "> needs an address");
        // `<Sound>` keeps its name as its kind and `<look>` does too, while `<button>` becomes a
        // `Template`.
        entry->kind = std::isupper(outline.name.front()) || outline.name == LOOK_KIND ? outline.name : TEMPLATE_KIND;
        entry->labels = SplitNonEmpty(TakeAttribute(outline, "labels"), " ");
        entry->file = source->file;
        Add(entry->address, entry);
        for (const std::string& alias : SplitNonEmpty(TakeAttribute(outline, "alias"), " \n"))
            Add(alias, entry);
        entry->source = source;
        // Fills skipped places with null: with constants at index 0 and this element at 1, the
        // list has two places and the first is null.
        source->entries.resize(std::max(source->entries.size(), index + 1));
        source->entries[index] = &*entry;
    }

    void AddFile(const AssetFile& file) {
        const std::filesystem::path path = file.path;
        if (path.extension() == ".xml") {
            // Only what finds the elements is read now: most of them are never asked for in a run.
            XmlNode root = XmlNode::ParseOutline(file.read(), file.path);
            const auto source =
                MakeShared<XmlSource>(XmlSource{.file = file, .isRootTheElement = root.name != "assets"});
            if (source->isRootTheElement)
                return AddElement(std::move(root), source, 0);
            for (size_t index = 0; index < root.children.size(); ++index)
                AddElement(std::move(root.children[index]), source, index);
            return;
        }
        std::string address = path.stem();
        // A file `ui/hud.atlas/heart.png` gives an entry `hud` of kind `.atlas` and one
        // `hud/heart` of kind `.png`; outside an atlas the folders are dropped and `ui/heart.png`
        // is just `heart`. The atlas entry carries the folder's path, so replacing a picture does
        // not make `Forget` remove it.
        if (const std::filesystem::path folder = path.parent_path(); folder.extension() == ATLAS_KIND) {
            const AssetFile empty{folder, [] { return std::string(); }};
            Add(folder.stem(),
                MakeShared<Entry>(Entry{.address = folder.stem(), .kind = std::string(ATLAS_KIND), .file = empty}));
            address = folder.stem().string() + "/" + address;
        }
        Add(address, MakeShared<Entry>(Entry{.address = address, .kind = path.extension(), .file = file}));
    }

    // Ordered, so that addresses with a common prefix lie side by side, and searchable by
    // `string_view` without making a string.
    std::map<std::string, std::vector<Shared<Entry>>, std::less<>> entries;
    std::map<std::string, AssetFile, std::less<>> files;
    Map<std::string, std::string> constants;
    std::vector<Shared<Entry>> superseded;
};

Library& GetLibrary() {
    return Service<Library>();
}

void ReadInto(Asset& asset, Entry& entry) {
    if (std::exchange(entry.isLoading, true))
        throw AssetError(entry.address + " needs itself");
    try {
        entry.IsElement() ? asset.ReadXml(NodeOf(entry)) : asset.ReadFile(entry.file);
    } catch (...) {
        entry.isLoading = false;
        throw;
    }
    entry.isLoading = false;
}

} // namespace

REGISTER_ASSET(Template);
REGISTER_FILE_ASSET(TextAsset, ".json .txt");

bool detail::RegisterAsset(std::string_view kind, AssetFactory factory) {
    // A list such as ".json .txt" gives each extension the same factory. The result only gives the
    // registration macros something to initialise a static with.
    for (const std::string& each : SplitNonEmpty(kind, " "))
        AssetFactories()[each] = factory;
    return true;
}

Asset::~Asset() = default;

void Asset::ReadXml(const XmlNode& node) {
    node.ReadFields([this](Fields& fields) { Describe(fields); });
}

void AssetLibrary::MountFolder(const std::string& folder) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (item.is_regular_file())
            paths.push_back(item.path());
    }
    if (error)
        Log::Error("{} cannot be read: {}", folder, error.message());
    // Directory order is unspecified, and the first entry at an address wins, so sorting keeps the
    // outcome the same on each run.
    std::ranges::sort(paths);
    for (const std::filesystem::path& path : paths)
        MountFile({path.lexically_relative(folder), [path] { return ReadWholeFile(path); }});
}

void AssetLibrary::MountFile(std::string path, std::string bytes) {
    // The bytes are shared because `AssetFile` is copied into the file map and into entries; only
    // a read copies the text.
    MountFile({std::move(path), [held = MakeShared<std::string>(std::move(bytes))] { return *held; }});
}

void AssetLibrary::MountFile(AssetFile file) {
    Library& library = GetLibrary();
    // A false `second` means that the path was mounted before. Its old entries must go before
    // `AddFile`, or they would count as rivals and keep the new ones out.
    if (!library.files.insert_or_assign(file.path, file).second)
        library.Forget(file.path);
    try {
        library.AddFile(file);
    } catch (const AssetError& error) {
        // Entries added before the error stay mounted.
        Log::Error("{}", error.what());
    }
}

bool AssetLibrary::Contains(std::string_view address) {
    // `Forget` can leave an empty list under an address, so the list is tested and not merely the
    // key.
    return !GetLibrary().EntriesAt(address).empty();
}

Shared<Asset> AssetLibrary::Load(std::string_view address, const std::function<bool(const Shared<Asset>&)>& isWanted,
                                 const std::type_info* wantedType, bool isRequired) {
    // Walks a copy, since reading an asset runs its class's own code, and a mount from there could
    // change the list under the loop.
    for (const Shared<Entry>& entry : std::vector(GetLibrary().EntriesAt(address))) {
        const AssetFactory factory = AssetFactories().GetOr(entry->kind);
        // An element of unknown kind is an error, but a file whose extension has no factory is
        // just passed over, as is a look without one.
        if (!factory && entry->IsElement() && entry->kind != LOOK_KIND)
            NodeOf(*entry).Fail("unknown kind of asset <" + entry->kind + ">");
        // An entry not yet loaded gets an unread asset just to test its type, so one of the wrong
        // type costs no parsing.
        const Shared<Asset> asset = entry->loaded || !factory ? entry->loaded : factory();
        if (!asset || !isWanted(asset))
            continue;
        if (!entry->loaded) {
            asset->address = entry->address;
            ReadInto(*asset, *entry);
            // Stored only after a complete read: if reading throws, the next request starts with a
            // new asset.
            entry->loaded = asset;
        }
        return asset;
    }
    if (isRequired)
        throw AssetError(fmt::format("there is no {} at the address \"{}\"", ShortTypeName(*wantedType), address));
    return nullptr;
}

void AssetLibrary::LoadInto(void* field, const AssetType& type, std::string_view address) {
    // Setting the field is itself the test: `set` reports whether the asset fits, so the field
    // already holds the asset while it is being read.
    const auto fits = [&](const Shared<Asset>& asset) { return type.set(field, asset); };
    type.set(field, address.empty() ? nullptr : Load(address, fits, type.id, true));
}

std::vector<std::string> AssetLibrary::Addresses(std::string_view prefix) {
    std::vector<std::string> addresses;
    const auto& entries = GetLibrary().entries;
    // Keys with the prefix are contiguous from `lower_bound` on, so the loop can stop at the first
    // that lacks it; an empty prefix takes them all.
    for (auto each = entries.lower_bound(prefix); each != entries.end() && each->first.starts_with(prefix); ++each) {
        if (std::ranges::any_of(each->second,
                                [&](const Shared<Entry>& entry) { return entry->address == each->first; }))
            addresses.push_back(each->first);
    }
    return addresses;
}

std::vector<std::string> AssetLibrary::WithLabel(std::string_view label) {
    // Labels were taken from the outline at mounting, so this reads no element in full.
    return Filter(Addresses(), [&](const std::string& address) {
        return std::ranges::any_of(GetLibrary().EntriesAt(address),
                                   [&](const Shared<Entry>& entry) { return engine::Contains(entry->labels, label); });
    });
}

std::vector<AssetFile> AssetLibrary::Files(std::string_view prefix) {
    std::vector<AssetFile> found;
    const auto& files = GetLibrary().files;
    for (auto each = files.lower_bound(prefix); each != files.end() && each->first.starts_with(prefix); ++each)
        found.push_back(each->second);
    return found;
}

const XmlNode* AssetLibrary::FindTemplateSource(std::string_view address) {
    for (const Shared<Entry>& entry : GetLibrary().EntriesAt(address)) {
        // The pointer leads into the entry, which `Forget` sets aside rather than destroys, so it
        // outlasts a new mount of the file.
        if (entry->kind == TEMPLATE_KIND || entry->kind == LOOK_KIND)
            return &NodeOf(*entry);
    }
    return nullptr;
}

const std::string* AssetLibrary::FindConstant(std::string_view name) {
    return GetLibrary().constants.TryGet(name);
}

} // namespace engine
