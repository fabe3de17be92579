/*
 * Maps layer names to bit numbers and converts masks to and from text. Names are held in one
 * growing list whose index is the layer number, so entries must never be removed or reordered.
 */
#include "engine/scene/layer.h"

#include "engine/core/containers.h"
#include "engine/core/text.h"

#include <stdexcept>

namespace engine {
namespace {

constexpr int LAYER_COUNT = 32;

// Names keep their numbers for the life of the process, so that masks may be constants.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

} // namespace

int LayerByName(std::string_view name) {
    std::vector<std::string>& names = LayerNames();
    if (const int layer = IndexOf(names, name); layer >= 0)
        return layer;
    // "Default" and 31 further names fit; the next new one throws, since a mask has 32 bits.
    if (Count(names) == LAYER_COUNT)
        throw std::length_error("No layer is left for " + std::string(name));
    names.emplace_back(name);
    return Count(names) - 1;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names)
        mask.bits |= 1u << LayerByName(name);
    return mask;
}

std::optional<LayerMask> LayerMask::TryParse(std::string_view text) {
    // Tested first, or these two words would be taken for layer names and use up numbers.
    if (text == "Everything" || text == "Nothing")
        return text == "Everything" ? Everything() : LayerMask();
    LayerMask mask;
    // If A is 1 and B is 2, "~A|B" collects 0b110 and then inverts the whole of it, not just A.
    for (const std::string& name : SplitNonEmpty(text, "~|"))
        mask.bits |= 1u << LayerByName(Trim(name));
    return text.starts_with('~') ? LayerMask{~mask.bits} : mask;
}

std::string LayerMask::ToString() const {
    if (bits == 0 || *this == Everything())
        return bits ? "Everything" : "Nothing";
    return Join(Filter(LayerNames(), [this](const std::string& name) { return Contains(LayerByName(name)); }), "|");
}

} // namespace engine
