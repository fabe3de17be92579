#pragma once

#include "engine/scene/asset.h"
#include "engine/scene/xml.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// "file:line".
std::string OriginOf(const XmlNode& node);
std::vector<std::string> SplitWords(std::string_view text);

/// The asset that an attribute names; empty without the attribute.
template <class T>
Shared<T> ReadAsset(const XmlNode& node, std::string_view attribute) {
    if (!node.Has(attribute)) {
        return nullptr;
    }
    Shared<T> asset = AssetLibrary::TryLoad<T>(node.Get(attribute));
    if (!asset) {
        node.Fail("Unknown " + std::string(attribute) + " \"" + node.Get(attribute) + "\"");
    }
    return asset;
}

} // namespace engine
