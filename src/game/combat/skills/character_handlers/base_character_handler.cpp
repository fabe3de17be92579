/*
 * Supplies the shared base of per-character combat handlers and the component that makes, ticks
 * and drops one. The container's Init builds the handler through CreateHandler and then hands it
 * the character; its UpdateLogic and Dispose forward to that handler and do nothing while there is
 * none.
 */
#include "game/combat/skills/character_handlers/base_character_handler.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void BaseCharacterHandler::Init(BaseCharacterController* character) {
    characterController = character;
    // Either lookup may come back empty, so code that uses these pointers tests them first.
    gameDataManager = SharedContext::TryGet<GameDataManager>();
    gameplayController = SharedContext::TryGet<GameplayController>();
}

void BaseCharacterHandler::Dispose() {
    characterController = nullptr;
    gameDataManager = nullptr;
    gameplayController = nullptr;
}

void BaseCharacterHandler::Log(std::string_view message) const {
    DebugLogHelper::Log(ClassName() + ": " + std::string(message), LogChannel::StagingAndDevelopment);
}

void BaseCharacterHandler::LogError(std::string_view message) const {
    DebugLogHelper::LogError(ClassName() + ": " + std::string(message), LogChannel::All);
}

void BaseCharacterHandlerContainer::Init(BaseCharacterController* character) {
    characterHandler = CreateHandler();
    characterHandler->Init(character);
}

void BaseCharacterHandlerContainer::Dispose() {
    if (characterHandler)
        characterHandler->Dispose();
    // Clearing the owner here keeps UpdateLogic from ticking a disposed handler.
    characterHandler = nullptr;
}

void BaseCharacterHandlerContainer::UpdateLogic(float deltaTime) {
    if (characterHandler)
        characterHandler->UpdateLogic(deltaTime);
}

} // namespace pellinor
