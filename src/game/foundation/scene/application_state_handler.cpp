/*
 * Stays registered in SharedContext from creation to destruction and is kept across scene loads,
 * so listeners need not subscribe again after one.
 */
#include "game/foundation/scene/application_state_handler.h"

#include "engine/scene/scene_object.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(ApplicationStateHandler);

void ApplicationStateHandler::OnCreated() {
    KeepAcrossLoads(this);
    SharedContext::Add(this);
}

void ApplicationStateHandler::OnDestroyed() {
    SharedContext::Remove(this);
}

} // namespace pellinor
