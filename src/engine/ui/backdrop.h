#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

/// The dim ground of a page that the player must answer. The backdrops that are enabled are listed, so that what
/// should not cover such a page, like a passing notice, can wait for it to go.
class Backdrop : public Component {
public:
    /// The enabled backdrops, in the order they were enabled.
    [[nodiscard]] static std::vector<Ref<Backdrop>> Enabled();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine
