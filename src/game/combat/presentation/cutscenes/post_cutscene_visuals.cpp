/*
 * Plays the flash timeline shown when a skill cut-scene is skipped, and holds back character
 * visual actions until the cut-scene no longer hides them. The timeline component publishes itself
 * in SharedContext while it lives and passes player and signal events to its own handlers. The
 * action handler either runs a callback at once or stores it by type, depending on a wait flag it
 * shares with the summon manager. Lowering that flag releases nothing: stored callbacks stay until
 * a trigger or a clear.
 */
#include "game/combat/presentation/cutscenes/post_cutscene_visuals.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(POCSkipCutsceneTimelineHandler);

void POCSkipCutsceneTimelineHandler::Describe(Fields& fields) {
    // All four references may be absent, so each use below checks for null first.
    fields.Optional("flashTimelinePlayer", flashTimelinePlayer);
    fields.Optional("flashCrossTimelinePlayer", flashCrossTimelinePlayer);
    fields.Optional("flashSignalReceiver", flashSignalReceiver);
    fields.Optional("flashCrossSignalReceiver", flashCrossSignalReceiver);
}

void POCSkipCutsceneTimelineHandler::OnCreated() {
    for (const Ref<TimelinePlayer>& player : {flashTimelinePlayer, flashCrossTimelinePlayer}) {
        if (player)
            player->Initialize();
    }
    Subscribe();
    SharedContext::Add(this);
}

void POCSkipCutsceneTimelineHandler::OnDestroyed() {
    // Another instance may have registered itself since, and its entry must survive the
    // destruction of this one.
    if (SharedContext::Get<POCSkipCutsceneTimelineHandler>().Get() == this)
        SharedContext::Remove<POCSkipCutsceneTimelineHandler>();
    // Handlers come off before the players are disposed, so an event raised during disposal can't
    // reach this half-destroyed component.
    Unsubscribe();
    for (const Ref<TimelinePlayer>& player : {flashTimelinePlayer, flashCrossTimelinePlayer}) {
        if (player)
            player->Dispose();
    }
    Component::OnDestroyed();
}

void POCSkipCutsceneTimelineHandler::Subscribe() {
    for (const Ref<TimelinePlayer>& player : {flashTimelinePlayer, flashCrossTimelinePlayer}) {
        if (!player)
            continue;
        player->TimelinePlayed.Add(this, &POCSkipCutsceneTimelineHandler::OnTimelinePlayed);
        player->TimelineStopped.Add(this, &POCSkipCutsceneTimelineHandler::OnTimelineStopped);
    }
    for (const Ref<StringSignalReceiver>& receiver : {flashSignalReceiver, flashCrossSignalReceiver}) {
        if (receiver)
            receiver->EventSignalReceived.Add(this, &POCSkipCutsceneTimelineHandler::OnSignalReceived);
    }
}

void POCSkipCutsceneTimelineHandler::Unsubscribe() {
    for (const Ref<TimelinePlayer>& player : {flashTimelinePlayer, flashCrossTimelinePlayer}) {
        if (!player)
            continue;
        player->TimelinePlayed.Remove(this);
        player->TimelineStopped.Remove(this);
    }
    for (const Ref<StringSignalReceiver>& receiver : {flashSignalReceiver, flashCrossSignalReceiver}) {
        if (receiver)
            receiver->EventSignalReceived.Remove(this);
    }
}

// Returns null when the chosen player isn't assigned; there is no fallback to the other one, so
// callers must handle null.
Ref<TimelinePlayer> POCSkipCutsceneTimelineHandler::Play(float speed, bool isHasCrossSkill) {
    const Ref<TimelinePlayer> player = isHasCrossSkill ? flashCrossTimelinePlayer : flashTimelinePlayer;
    if (!player)
        return nullptr;
    player->Play();
    // The speed is applied only after Play() and only if the director is really playing; otherwise
    // the player is still returned, with its speed untouched.
    if (player->Director() && player->Director()->State() == TimelineState::Playing)
        player->ChangeSpeed(speed);
    return player;
}

// ---- held visual actions

void PostCutsceneCharacterVisualActionHandler::Init() {
    const Ref<GameplayController> gameplay = SharedContext::Get<GameplayController>();
    summonManager = gameplay && gameplay->GetSummonManager() ? gameplay->GetSummonManager().Get() : nullptr;
    actionListCaches.clear();
    // Runs after the lookup above so that the summon manager also receives the reset flag.
    SetIsWaitForSkillCutscene(false);
}

void PostCutsceneCharacterVisualActionHandler::Dispose() {
    actionListCaches.clear();
    // Must come before summonManager is dropped, or the manager would keep its old wait state.
    SetIsWaitForSkillCutscene(false);
    summonManager = nullptr;
}

void PostCutsceneCharacterVisualActionHandler::SetIsWaitForSkillCutscene(bool isWait) {
    isWaitForSkillCutscene = isWait;
    if (summonManager)
        summonManager->SetIsWaitForSkillCutscene(isWait);
}

// An empty callback is ignored. While waiting, two Summon actions give a CachedCount of 2, and
// they later run in the order they were added.
void PostCutsceneCharacterVisualActionHandler::HandleAction(CharacterVisualActionTypeEnum actionType,
                                                            Callback<> action) {
    if (!action)
        return;
    if (!isWaitForSkillCutscene) {
        action();
        return;
    }
    actionListCaches[actionType].push_back(std::move(action));
}

void PostCutsceneCharacterVisualActionHandler::Run(const std::vector<Callback<>>& actions) {
    for (const Callback<>& action : actions) {
        if (action)
            action();
    }
}

// With isClearCacheAfterTrigger false the list is kept, so a second trigger runs the same actions
// again.
void PostCutsceneCharacterVisualActionHandler::TriggerActions(CharacterVisualActionTypeEnum actionType,
                                                              bool isClearCacheAfterTrigger) {
    if (actionType == CharacterVisualActionTypeEnum::Summon && summonManager)
        summonManager->TriggerPostCutsceneActions();
    // A copy: an action may hold back another one while it runs.
    if (const std::vector<Callback<>>* cached = actionListCaches.TryGet(actionType))
        Run(std::vector<Callback<>>(*cached));
    if (isClearCacheAfterTrigger)
        actionListCaches.erase(actionType);
}

void PostCutsceneCharacterVisualActionHandler::TriggerAllActions(bool isClearCacheAfterTrigger) {
    if (summonManager)
        summonManager->TriggerPostCutsceneActions();
    // The whole map is copied because a running action may call HandleAction and change the lists
    // during the loop.
    const auto cached = actionListCaches;
    for (const auto& [type, actions] : cached)
        Run(actions);
    if (isClearCacheAfterTrigger)
        actionListCaches.clear();
}

// Drops held actions without running them and leaves the wait flag as it is.
void PostCutsceneCharacterVisualActionHandler::ClearActionCaches() {
    actionListCaches.clear();
    if (summonManager)
        summonManager->ClearActionCaches();
}

// Counts this handler's own list only; the summon manager isn't asked.
int PostCutsceneCharacterVisualActionHandler::CachedCount(CharacterVisualActionTypeEnum actionType) const {
    const std::vector<Callback<>>* cached = actionListCaches.TryGet(actionType);
    return cached ? Count(*cached) : 0;
}

} // namespace pellinor
