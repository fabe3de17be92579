/*
 * Gives the debug tools bodies that refuse to work: a call to one of the tool operations throws
 * DebugToolsError with the names of the tool and the operation. The text comes from
 * RaiseDebugToolsError, or from a local helper for the player tool. The exception to this pattern
 * is the arena tool, whose Init looks up services in the shared context and whose Dispose lets go
 * of them. Arguments of the refusing methods are unnamed because nothing reads them, and no state
 * changes before the throw.
 */
#include "game/debug/debug_tools.h"

#include "game/app/game_controller.h"
#include "game/backend/models/holding_models.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_manager.h"
#include "game/ui/pages/ui_configuration.h"

namespace pellinor {

REGISTER_COMPONENT(DebugToolsController);

// With the article, "SquadDebugTools" and "UpdateSquad" give "This is a debug tools method
// SquadDebugTools : UpdateSquad, it should not be called in production environment!"; without it,
// "a " is left out. The views need to live only for the call, since the formatted text is a string
// of its own.
void RaiseDebugToolsError(std::string_view tool, std::string_view operation, bool withArticle) {
    throw DebugToolsError(fmt::format("This is {}debug tools method {} : {}, it should not be called in production "
                                      "environment!",
                                      withArticle ? "a " : "", tool, operation));
}

void DebugToolsController::Describe(Fields& fields) {
    fields.Optional("forceInitialize", forceInitialize);
}

// There is no return statement because the helper always throws. The same holds for the other
// value-returning methods below: if a helper could come back, running off their end would be
// undefined behaviour.
bool GeneralDebugTools::GetSkipSplashScreenValue() const {
    RaiseDebugToolsError("GeneralDebugTools", "GetSkipSplashScreenValue");
}
bool GeneralDebugTools::GetIsThaiLanguageValue() const {
    RaiseDebugToolsError("GeneralDebugTools", "GetIsThaiLanguageValue");
}
std::string GeneralDebugTools::GetRemoteCatalogPath() const {
    RaiseDebugToolsError("GeneralDebugTools", "GetRemoteCatalogPath");
}
UIConfigurationEnum GeneralDebugTools::GetCurrentUIConfiguration() const {
    RaiseDebugToolsError("GeneralDebugTools", "GetCurrentUIConfiguration");
}
// Setters defined here throw as the getters do, unlike the setters with empty bodies in the
// header, which return quietly.
void GeneralDebugTools::SetUIConfiguration(UIConfigurationEnum) {
    RaiseDebugToolsError("GeneralDebugTools", "SetUIConfiguration");
}
// Throws before touching renderScaleValue, so RenderScaleValue() goes on reporting its initial 1.
void GeneralDebugTools::PlusRenderScaleValue() {
    RaiseDebugToolsError("GeneralDebugTools", "PlusRenderScaleValue");
}
void GeneralDebugTools::MinusRenderScaleValue() {
    RaiseDebugToolsError("GeneralDebugTools", "MinusRenderScaleValue");
}
void GeneralDebugTools::ApplyRenderScaleValue() {
    RaiseDebugToolsError("GeneralDebugTools", "ApplyRenderScaleValue");
}

std::vector<std::string> SquadDebugTools::GetUserOwnedCharacters() const {
    RaiseDebugToolsError("SquadDebugTools", "GetUserOwnedCharacters");
}
Shared<SquadTypeInfo> SquadDebugTools::GetSquadTypeInfo(const SquadTypeEnum&) const {
    RaiseDebugToolsError("SquadDebugTools", "GetSquadTypeInfo");
}
Shared<SquadInfo> SquadDebugTools::GetActiveSquadInfo(const SquadTypeEnum&) const {
    RaiseDebugToolsError("SquadDebugTools", "GetActiveSquadInfo");
}
void SquadDebugTools::SetActiveSquad(const SquadTypeEnum&, int) {
    RaiseDebugToolsError("SquadDebugTools", "SetActiveSquad");
}
// Refusal arrives as an exception and not as false, so a caller that only tests the result does
// not handle it.
bool SquadDebugTools::TryAddCharacterToSquad(const SquadTypeEnum&, int, int, const std::string&) {
    RaiseDebugToolsError("SquadDebugTools", "TryAddCharacterToSquad");
}
bool SquadDebugTools::TryRemoveCharacterFromSquad(const SquadTypeEnum&, int, int) {
    RaiseDebugToolsError("SquadDebugTools", "TryRemoveCharacterFromSquad");
}
void SquadDebugTools::UpdateSquad(const SquadTypeEnum&, int) {
    RaiseDebugToolsError("SquadDebugTools", "UpdateSquad");
}
void SquadDebugTools::UpdateSquadElement(const SquadTypeEnum&, int, int) {
    RaiseDebugToolsError("SquadDebugTools", "UpdateSquadElement");
}

std::vector<std::string> InventoryDebugTools::GetAllItemIds() const {
    RaiseDebugToolsError("InventoryDebugTools", "GetAllItemIds");
}
std::vector<Shared<InventoryModel>> InventoryDebugTools::GetPlayerInventoryItems() const {
    RaiseDebugToolsError("InventoryDebugTools", "GetPlayerInventoryItems");
}
std::optional<std::string> InventoryDebugTools::HasWarning(const std::string&) const {
    RaiseDebugToolsError("InventoryDebugTools", "HasWarning");
}
void InventoryDebugTools::AddItem(const std::string&, int) {
    RaiseDebugToolsError("InventoryDebugTools", "AddItem");
}
void InventoryDebugTools::DeductItem(const std::string&, int) {
    RaiseDebugToolsError("InventoryDebugTools", "DeductItem");
}

namespace {

/// This tool names itself with its namespace.
[[noreturn]] void RaisePlayerToolError(std::string_view operation) {
    // RefillStamina, for example, is reported as "pellinor::PlayerDebugTools : RefillStamina"; the
    // rest of the sentence matches RaiseDebugToolsError with the article.
    throw DebugToolsError(
        fmt::format("This is a debug tools method {} : {},", "pellinor::PlayerDebugTools", operation) +
        " it should not be called in production environment!");
}

} // namespace

bool PlayerDebugTools::TrySetMockPlayerLevel(int) {
    RaisePlayerToolError("TrySetMockPlayerLevel");
}
void PlayerDebugTools::DisableMockupPlayerLevel() {
    RaisePlayerToolError("DisableMockupPlayerLevel");
}
void PlayerDebugTools::RefillStamina(int) {
    RaisePlayerToolError("RefillStamina");
}
void PlayerDebugTools::RefillDrillsTicket(const DrillsTicketTypeEnum&, int) {
    RaisePlayerToolError("RefillDrillsTicket");
}

std::vector<std::string> TutorialDebugTools::GetCompletedTutorials() const {
    RaiseDebugToolsError("TutorialDebugTools", "GetCompletedTutorials");
}
void TutorialDebugTools::UpdateTutorial(const std::string&, bool, int) {
    RaiseDebugToolsError("TutorialDebugTools", "UpdateTutorial");
}
void TutorialDebugTools::ShowTutorialSequence(const std::string&) {
    RaiseDebugToolsError("TutorialDebugTools", "ShowTutorialSequence");
}
std::pair<std::vector<std::string>, std::string> TutorialDebugTools::GetSkipPresetNames() const {
    RaiseDebugToolsError("TutorialDebugTools", "GetSkipPresetNames");
}
std::string TutorialDebugTools::GetSkipIdFromPreset(const std::string&) const {
    RaiseDebugToolsError("TutorialDebugTools", "GetSkipIdFromPreset");
}
void TutorialDebugTools::SkipTutorial(const std::string&) {
    RaiseDebugToolsError("TutorialDebugTools", "SkipTutorial");
}

GraphicQualityEnum OptionDebugTools::GetCurrentGraphicSetting() const {
    RaiseDebugToolsError("OptionDebugTools", "GetCurrentGraphicSetting");
}
void OptionDebugTools::SetCurrentGraphicSetting(GraphicQualityEnum) {
    RaiseDebugToolsError("OptionDebugTools", "SetCurrentGraphicSetting");
}

void LocalNotificationDebugTools::ScheduleNotification(double) {
    RaiseDebugToolsError("LocalNotificationDebugTools", "ScheduleNotification");
}

void ArenaGameplayDebugTools::Init() {
    // Fetched first because the squad and game mode managers are reached through it, not through
    // the shared context.
    gameController = SharedContext::Get<GameController>();
    arenaManager = SharedContext::Get<ArenaManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    // Without a game controller the two managers keep what they held before, which is nothing on a
    // new or disposed tool. If the arena manager was found all the same, HoldsServices() is true
    // and HoldsAllServices() false.
    if (gameController) {
        squadManager = gameController->GetSquadManager().Get();
        gameModeManager = gameController->GetGameModeManager().Get();
    }
}

// Clears all five handles, including those that Init did not fill, so HoldsServices() is false
// afterwards and a second call changes nothing.
void ArenaGameplayDebugTools::Dispose() {
    arenaManager = nullptr;
    userDataManager = nullptr;
    squadManager = nullptr;
    gameModeManager = nullptr;
    gameController = nullptr;
}

} // namespace pellinor
