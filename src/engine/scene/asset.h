#pragma once

#include "engine/core/fields.h"
#include "engine/core/object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
struct XmlNode;

/// A file of the library that is not XML.
struct AssetFile {
    std::string path;
    std::function<std::string()> read;
};

/// Something that the library loads by address and that all its users share. A data asset needs only `Describe` and
/// `REGISTER_ASSET(Class);`, and is then written `<Class address="..." field="..."/>`.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset();

    const std::string& Address() const { return address; }

    virtual void Describe(Fields& fields) {}
    /// Reads the element, which has lost its `address`, `alias` and `labels`. The default sets the described fields.
    virtual void ReadXml(const XmlNode& node);
    /// For a class registered with `REGISTER_FILE_ASSET`. A folder `NAME.atlas` is an empty file of that extension.
    virtual void ReadFile(const AssetFile& file) {}

private:
    friend class AssetLibrary;

    std::string address;
};

/// A `.json` or `.txt` file.
class TextAsset : public Asset {
public:
    void ReadFile(const AssetFile& file) override { text = file.read(); }
    const std::string& Text() const { return text; }

private:
    std::string text;
};

/// A tree of dormant objects to copy with `Instantiate`: any lower-case element with an address.
class Template : public Asset {
public:
    ~Template() override;
    void ReadXml(const XmlNode& node) override;
    const Ref<SceneObject>& Root() const { return root; }

private:
    Ref<SceneObject> root;
};

using AssetFactory = Shared<Asset> (*)();

namespace detail {
template <class T>
Shared<Asset> MakeAsset() {
    return MakeShared<T>();
}
/// `kind` is a class name, or an extension with its dot.
bool RegisterAsset(std::string_view kind, AssetFactory factory);
} // namespace detail

/// Everything that can be loaded by address, at once. An XML asset has the address in its `address` attribute and
/// those in `alias`; any other file has its name without the extension, after "NAME/" when it lies in a folder
/// `NAME.atlas`. Assets of different kinds may share an address. What has been loaded is kept.
class AssetLibrary {
public:
    /// Adds every file under a folder, by its path from there. A file that cannot be read is logged and skipped.
    static void MountFolder(const std::string& folder);
    /// Adds one file, replacing the assets of an earlier file with the same path.
    static void MountFile(std::string path, std::string bytes);
    static void MountFile(AssetFile file);

    static bool Contains(std::string_view address);
    /// Throws `AssetError` when there is no `T` at the address, or it is wrong.
    template <class T = Asset>
    static Shared<T> Load(std::string_view address) {
        return Load(address, &Is<T>, &typeid(T), true).template As<T>();
    }
    /// Empty when there is no `T` at the address; still throws when it is wrong.
    template <class T = Asset>
    [[nodiscard]] static Shared<T> TryLoad(std::string_view address) {
        return Load(address, &Is<T>, &typeid(T), false).template As<T>();
    }
    /// Sets a `Shared` asset field from an address.
    static void LoadInto(void* field, const AssetType& type, std::string_view address);

    /// The addresses that begin with `prefix`, sorted; aliases are left out.
    static std::vector<std::string> Addresses(std::string_view prefix = {});
    /// The addresses whose `labels` attribute lists `label`.
    static std::vector<std::string> WithLabel(std::string_view label);
    /// The files whose path begins with `prefix`, sorted by path.
    static std::vector<AssetFile> Files(std::string_view prefix);
    /// The element of a template or look, for building others from it.
    [[nodiscard]] static const XmlNode* FindTemplateSource(std::string_view address);
    /// An attribute of a `<constants>` element.
    [[nodiscard]] static const std::string* FindConstant(std::string_view name);

private:
    template <class T>
    static bool Is(const Shared<Asset>& asset) {
        return dynamic_cast<T*>(asset.Get()) != nullptr;
    }
    static Shared<Asset> Load(std::string_view address, const std::function<bool(const Shared<Asset>&)>& isWanted,
                              const std::type_info* wantedType, bool isRequired);
};

} // namespace engine

#define REGISTER_ASSET(Class)                                                                                          \
    [[maybe_unused]] static const bool IS_REGISTERED_##Class =                                                         \
        ::engine::detail::RegisterAsset(#Class, &::engine::detail::MakeAsset<Class>)

/// `extensions` is a text such as ".ogg .wav".
#define REGISTER_FILE_ASSET(Class, extensions)                                                                         \
    [[maybe_unused]] static const bool IS_FILE_##Class =                                                               \
        ::engine::detail::RegisterAsset(extensions, &::engine::detail::MakeAsset<Class>)
