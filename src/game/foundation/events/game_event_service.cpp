/*
 * Builds the game's event modules from a fixed list and routes listeners and raised events to them
 * by text key. The manager creates and fills every module in its constructor and then enters the
 * SharedContext, where the static GameEvents functions find it. A caller either gets a module and
 * works through that, or raises by event id alone, which searches the modules one after another.
 * Keys are not created on demand: an unknown one is logged and otherwise ignored.
 */
#include "game/foundation/events/game_event_service.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

// The recipe for one module. Its views point at the string constants of GameEventKeys, which live
// as long as the program, so they can be handed on without copying the text.
struct ModuleDeclaration {
    std::string_view id;
    std::vector<std::string_view> eventKeys;
};

// The full list of modules and their events. A new key must be added here as well as in
// GameEventKeys. Keep each key in one module only: a search without a module id returns the first
// match. A module id must also be unique, since a later module with the same id replaces the
// earlier one in the manager.
std::vector<ModuleDeclaration> DeclareModules() {
    using namespace GameEventKeys;
    return {
        {Tutorial::MODULE, {Tutorial::VERIFY_CAN_START}},
        {Exploration::MODULE, {Exploration::SCENE_LOAD_SUCCESS, Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT}},
        {Lobby::MODULE, {Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA}},
        {Hangout::MODULE, {Hangout::CHARACTER_SELECTION_POPULATED, Hangout::CHARACTER_SELECTION_BUTTON_CLICKED}},
        {MainMenu::MODULE,
         {MainMenu::SHOWED, MainMenu::AVAILABLE, MainMenu::EXITED, MainMenu::OPERATION_BUTTON_CLICKED,
          MainMenu::TUTORIAL_RECRUITMENT_BUTTON_CLICKED, MainMenu::TUTORIAL_EVENT_BUTTON_CLICKED,
          MainMenu::TUTORIAL_HAMBURGER_BUTTON_CLICKED, MainMenu::TUTORIAL_TASK_BUTTON_CLICKED,
          MainMenu::TUTORIAL_CADET_BUTTON_CLICKED, MainMenu::MAIN_PANEL_SHOWED, MainMenu::MAIN_PANEL_HIDDEN,
          MainMenu::MAIN_MENU_ENABLE_INTERACTION, MainMenu::MAIN_MENU_DISABLE_INTERACTION}},
        {Recruitment::MODULE,
         {Recruitment::MAIN_PANEL_SHOWED, Recruitment::TUTORIAL_ROLL_BUTTON_CLICKED,
          Recruitment::TUTORIAL_CONFIRM_OPEN_BUTTON_CLICKED, Recruitment::START_PREVIEW_STATE,
          Recruitment::RECRUIT_RESULT_ENDED, Recruitment::RECRUIT_AGAIN, Recruitment::REROLL_RECRUIT_CONFIRM,
          Recruitment::TUTORIAL_RECRUIT_RESULT_OK_BUTTON_CLICKED, Recruitment::TUTORIAL_BACK_BUTTON_CLICKED}},
        {Task::MODULE, {Task::MAIN_PANEL_SHOWED, Task::CLAIM_BUTTON_CLICKED}},
        {Operation::MODULE,
         {Operation::MAIN_PANEL_SHOWED, Operation::SCROLL_CONTENT_TO_INDEX, Operation::SCROLL_CONTENT_SNAPPED,
          Operation::TUTORIAL_MAIN_STORY_MODE_BUTTON_CLICKED, Operation::TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED,
          Operation::TUTORIAL_ANIMA_HARVEST_MODE_BUTTON_CLICKED, Operation::TUTORIAL_TACTICAL_DRILL_MODE_BUTTON_CLICKED,
          Operation::TUTORIAL_BLITZ_MODE_BUTTON_CLICKED}},
        {MainStory::MODULE,
         {MainStory::CHAPTER_SELECTION_SHOWED, MainStory::ACT_SELECTION_SHOWED,
          MainStory::TUTORIAL_FIRST_CHAPTER_CLICKED, MainStory::TUTORIAL_ACT_CLICKED}},
        {Gameplaying::MODULE,
         {Gameplaying::SCENE_LOAD_SUCCESS, Gameplaying::PAUSE_GAMEPLAY, Gameplaying::RESUME_GAMEPLAY}},
        {Gameplay::MODULE,
         {Gameplay::BossOpening::BOSS_OPENING_ENTERED, Gameplay::BossOpening::BOSS_OPENING_STARTED,
          Gameplay::BossOpening::BOSS_OPENING_CUTSCENE_LOADED, Gameplay::BossOpening::SET_IS_BOSS_OPENING_NOT_AVAILABLE,
          Gameplay::BossOpening::SET_SKIP_OPENING_TO_TIME_SEC, Gameplay::Result::CONTINUE_BUTTON_CLICKED,
          Gameplay::Result::PANEL_SHOW_COMPLETED, Gameplay::Result::TUTORIAL_RETURN_BUTTON_CLICKED,
          Gameplay::PreGame::START_BUTTON_CLICKED, Gameplay::PreGame::PRECOMBAT_ENTER,
          Gameplay::PreGame::PRECOMBAT_OBJECTIVE_POPUP_ACTIVE_STATUS_CHANGED,
          Gameplay::PreGame::PRECOMBAT_IS_HIDE_OBJECTIVE_POPUP, Gameplay::PreGame::PRECOMBAT_IS_FORCE_START_GAMEPLAY,
          Gameplay::Cutscene::PAUSE_CURRENT_CUTSCENE, Gameplay::Cutscene::RESUME_CURRENT_CUTSCENE}},
        {Storytelling::MODULE,
         {Storytelling::PreCombat::CONVERSATION_STARTED, Storytelling::PreCombat::CONVERSATION_ENDED,
          Storytelling::PostCombat::CONVERSATION_STARTED, Storytelling::PostCombat::CONVERSATION_ENDED,
          Storytelling::End::STORY_ENDED}},
        {Cadet::MODULE,
         {Cadet::SHOWED, Cadet::CHARACTER_SELECTED, Cadet::STAT_INFO_LEVELUP_BUTTON_CLICKED,
          Cadet::UPGRADE_LEVELUP_BUTTON_CLICKED, Cadet::UPGRADE_AUTO_SELECT_BUTTON_CLICKED,
          Cadet::NOTIFICATION_POPUP_HIDED, Cadet::BACK_BUTTON_CLICKED, Cadet::LEVEL_UP_NOTIFICATION_SHOWN,
          Cadet::LEVEL_UP_FAILED, Cadet::SET_IS_DISABLE_REWARD_POPUP, Cadet::ENHANCEMENT_DETAIL_BUTTON_CLICKED,
          Cadet::BOND_CHARACTER_SELECTED, Cadet::BOND_CHARACTER_INDEX_SELECTED, Cadet::SET_IS_BOND_CURVE_LAYOUT_DISABLE,
          Cadet::SKILL_BUTTON_CLICKED, Cadet::SKILL_UPGRADE_BUTTON_CLICKED}},
        {Expedition::MODULE, {Expedition::SHOWED_MAIN_PANEL, Expedition::ENTER_BUTTON_CLICKED}},
        {Squad::MODULE,
         {Squad::DISPLAY_PANEL_SHOWED, Squad::DISPLAY_DRAFT_PANEL_SHOWED, Squad::DISPLAY_SELECT_CHARACTER_SHOWED,
          Squad::TUTORIAL_DEPLOY_BUTTON_CLICKED, Squad::TUTORIAL_CHARACTER_AREA_BUTTON_CLICKED,
          Squad::TUTORIAL_DRAFT_CHARACTER_SLOT_SELECTED, Squad::TUTORIAL_DRAFT_CONFIRM_BUTTON_CLICKED,
          Squad::TUTORIAL_AUTO_FORMATION_BUTTON_CLICKED, Squad::PACT_MEMBER_BUTTON_CLICKED,
          Squad::PACT_MEMBER_PANEL_SHOWED}},
        {AnimaHarvest::MODULE,
         {AnimaHarvest::CHAPTER_SELECTION_SHOWED, AnimaHarvest::ACT_SELECTION_SHOWED, AnimaHarvest::CHAPTER_CLICKED,
          AnimaHarvest::ENTER_BUTTON_CLICKED}},
        {TacticalDrill::MODULE,
         {TacticalDrill::CHAPTER_SELECTION_SHOWED, TacticalDrill::ACT_SELECTION_SHOWED, TacticalDrill::CHAPTER_CLICKED,
          TacticalDrill::ENTER_BUTTON_CLICKED}},
        {Gauntlet::MODULE,
         {Gauntlet::CHAPTER_SELECTION_SHOWED, Gauntlet::ACT_SELECTION_SHOWED, Gauntlet::CHAPTER_CLICKED,
          Gauntlet::ENTER_BUTTON_CLICKED}},
        {Blitz::MODULE, {Blitz::BLITZ_PANEL_SHOWED, Blitz::SQUAD_BUTTON_CLICKED, Blitz::INTENSITY_BUTTON_CLICKED}},
        {SpecialEvent::MODULE, {SpecialEvent::SPECIAL_EVENTS_PANEL_SHOWED}},
        {Alchemy::MODULE, {Alchemy::MAIN_PANEL_SHOWED, Alchemy::TAB_BUTTON_CLICKED}},
        {Friend::MODULE, {Friend::PACTMEMBER_PANEL_SHOWED, Friend::CHANGE_PACTMEMBER_BUTTON_CLICKED}},
    };
}

} // namespace

// Creates one empty event for each key. Calling it again drops the listeners added so far, because
// the old events are cleared first.
void BaseGameEventServiceModule::Init() {
    events.clear();
    for (const std::string_view key : eventKeys)
        events.try_emplace(key);
}

// The quiet lookup, for callers to whom a missing event is a normal answer. The pointer leads into
// the module's own map, so it must not be kept beyond another Init or the module's end.
GameEvent* BaseGameEventServiceModule::TryGetEvent(std::string_view eventId) {
    const auto found = events.find(eventId);
    return found == events.end() ? nullptr : &found->second;
}

// An id that the module does not carry is logged and the callback is dropped; it is not kept for
// later.
void BaseGameEventServiceModule::AddListener(std::string_view eventId, const GameEventCallback& callback) {
    if (GameEvent* event = FindOrLog("AddListener", eventId))
        event->Add(callback);
}

void BaseGameEventServiceModule::RemoveListener(std::string_view eventId, const GameEventCallback& callback) {
    if (GameEvent* event = FindOrLog("RemoveListener", eventId))
        event->Remove(callback);
}

// Takes the owner in place of the callback, for listeners that no longer have the callback at
// hand. It touches this one event only, so an owner that listens to several ids has to be removed
// from each.
void BaseGameEventServiceModule::RemoveListener(std::string_view eventId, const Object* owner) {
    if (GameEvent* event = FindOrLog("RemoveListener", eventId))
        event->Remove(owner);
}

// Without an event for the id nothing is called, and the parameter is dropped.
void BaseGameEventServiceModule::RaiseEvent(std::string_view eventId, const std::any& eventParam) {
    if (GameEvent* event = FindOrLog("RaiseEvent", eventId))
        (*event)(eventParam);
}

// Shared by the four methods above that act on an event; the operation's name serves only the
// message. The result is null for an unknown id whether or not that was logged, so callers have to
// test it.
GameEvent* BaseGameEventServiceModule::FindOrLog(std::string_view operation, std::string_view eventId) {
    GameEvent* event = TryGetEvent(eventId);
    // Screens that are torn down after the service still unsubscribe; that is no mistake.
    if (!event && !IsDisposed())
        LOG.Error("{} (id = {}) | {}: Module has no event for id {}.", ClassName(), id, operation, eventId);
    return event;
}

GameEventServiceManager::GameEventServiceManager() {
    // The list lives until the loop ends, and the keys are taken by reference so that they can be
    // moved out of it.
    for (auto& [id, eventKeys] : DeclareModules()) {
        auto module = MakeOwned<BaseGameEventServiceModule>(id, std::move(eventKeys));
        // Fills the module with its events before anyone can look it up.
        module->Init();
        gameEventServiceModules[id] = std::move(module);
    }
    // Comes last, so that whoever finds the manager in the SharedContext finds all its modules in
    // place.
    SharedContext::Add(this);
}

void GameEventServiceManager::Dispose() {
    // Comes first, so that lookups through GameEvents no longer reach the manager while its
    // modules are being disposed.
    SharedContext::Remove(this);
    // The modules are disposed while the map still holds them, and only then let go.
    for (const auto& [id, module] : gameEventServiceModules)
        module->Dispose();
    gameEventServiceModules.clear();
}

Ref<BaseGameEventServiceModule>
GameEventServiceManager::TryGetEventServiceModule(std::string_view serviceModuleId) const {
    const auto* module = gameEventServiceModules.TryGet(serviceModuleId);
    // An unknown module id gives null without a log entry, unlike an unknown event id in
    // GameEvents::Raise.
    return module ? module->Get() : nullptr;
}

// Asks each module in turn, so the caller need not know which one an event belongs to. The first
// match wins, and null means that no module has it.
GameEvent* GameEventServiceManager::TryGetEvent(std::string_view eventId) const {
    for (const auto& [id, module] : gameEventServiceModules) {
        if (GameEvent* event = module->TryGetEvent(eventId))
            return event;
    }
    return nullptr;
}

// Null stands for two cases, no manager in the SharedContext and no module with that id, so
// callers have to test the result.
Ref<BaseGameEventServiceModule> GameEvents::TryGetModule(std::string_view moduleId) {
    const auto service = SharedContext::Get<GameEventServiceManager>();
    return service ? service->TryGetEventServiceModule(moduleId) : nullptr;
}

// Raises by event id alone. With no manager present, as after its Dispose, this does nothing and
// logs nothing.
void GameEvents::Raise(std::string_view eventId, const std::any& eventParam) {
    if (GameEvent* event = FindOrLog(eventId))
        (*event)(eventParam);
}

GameEvent* GameEvents::FindOrLog(std::string_view eventId) {
    const auto service = SharedContext::Get<GameEventServiceManager>();
    GameEvent* event = service ? service->TryGetEvent(eventId) : nullptr;
    // Only an unknown id is worth an error. A missing manager passes quietly, and the caller sees
    // null in both cases.
    if (service && !event)
        LOG.Error("GameEvents | Module has no event for id {}.", eventId);
    return event;
}

} // namespace pellinor
