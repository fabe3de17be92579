/*
 * Lists an effect name and an optional injection point as the asset's fields.
 */
#include "engine/render/full_screen_pass.h"

#include "engine/core/fields.h"

namespace engine {

REGISTER_ASSET(FullScreenPass);

void FullScreenPass::Describe(Fields& fields) {
    fields("effect", effect);
    fields.Optional("injectionPoint", injectionPoint);
}

} // namespace engine
