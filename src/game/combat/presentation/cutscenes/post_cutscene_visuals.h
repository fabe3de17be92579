#pragma once

#include "game/story/timeline_player.h"

namespace pellinor {

class SummonManager;

STRING_ENUM(CharacterVisualActionTypeEnum, (CombatValue), (CharacterBar), (Summon));

/// Plays the short timeline shown instead of a skipped cut-scene: one for a flash skill alone, one for a flash skill
/// followed by its cross skill. Each signal names a visual action for the battle to show.
class POCSkipCutsceneTimelineHandler : public Component {
public:
    Event<> EventTimelinePlayed;
    Event<> EventTimelineStopped;
    /// The visual action's name, such as "ShowFlashCutin" or "ShakeCamera".
    Event<std::string> EventSkipCutsceneActionTriggered;

    void Describe(Fields& fields) override;
    void Subscribe();
    void Unsubscribe();
    /// Answers the player it started, also when that one has no timeline to play.
    Ref<TimelinePlayer> Play(float speed, bool isHasCrossSkill);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnTimelinePlayed() { EventTimelinePlayed(); }
    void OnTimelineStopped() { EventTimelineStopped(); }
    void OnSignalReceived(const std::string& param) { EventSkipCutsceneActionTriggered(param); }

    Ref<TimelinePlayer> flashTimelinePlayer;
    Ref<TimelinePlayer> flashCrossTimelinePlayer;
    Ref<StringSignalReceiver> flashSignalReceiver;
    Ref<StringSignalReceiver> flashCrossSignalReceiver;
};

/// Holds back what characters show of their hits, bars and summons while a skill cut-scene is awaited or playing,
/// so that it all appears after the cut-scene; runs it at once otherwise.
class PostCutsceneCharacterVisualActionHandler : public Object {
public:
    void Init();
    void Dispose();
    bool IsWaitForSkillCutscene() const { return isWaitForSkillCutscene; }
    void SetIsWaitForSkillCutscene(bool isWait);
    void HandleAction(CharacterVisualActionTypeEnum actionType, Callback<> action);
    void TriggerActions(CharacterVisualActionTypeEnum actionType, bool isClearCacheAfterTrigger);
    void TriggerAllActions(bool isClearCacheAfterTrigger);
    void ClearActionCaches();
    int CachedCount(CharacterVisualActionTypeEnum actionType) const;

private:
    static void Run(const std::vector<Callback<>>& actions);

    bool isWaitForSkillCutscene = false;
    Ref<SummonManager> summonManager;
    Map<CharacterVisualActionTypeEnum, std::vector<Callback<>>> actionListCaches;
};

} // namespace pellinor
