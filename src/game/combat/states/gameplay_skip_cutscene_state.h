/*
 * Maps the text signals of a playing timeline to visual actions while a skill cut-scene is being
 * skipped. The nested constants are the vocabulary of those signals, and the private handlers are
 * split along the same groups, each taking the signal text and answering with a bool. Around them
 * the state keeps handles to the visualizers it works with, plus a few values about the current
 * skip that outside code can read but not set. Skill processing, timeline callbacks and signal
 * handling all meet in these members, so a change to one of them can affect all three.
 */
#pragma once

#include "game/combat/skills/handlers/base_skill_handler.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

// Forward declarations are enough because the class only holds `Ref` handles to these types. Code
// that calls through a handle must include the full header itself.
class BaseCharacterController;
class CharacterSkillCutsceneManager;
class CombatActionValueVisualizer;
class CutsceneTransitionVisualizer;
class GameplayCharacterBarVisualizer;
class MainCombatVisualizer;
class POCSkipCutsceneTimelineHandler;
class TimeController;
class TotalDamageActionValueVisualizer;

/// Shows a skipped skill cut-scene by playing the prepared skip timeline: every visual step, from the cut-in to the
/// camera shake, is an action named by one of the timeline's signals. Combat resumes when the timeline stops.
///
/// The battle's machine does not build it; a machine that wants it calls
/// `GameplayStateController::RegisterSkipCutsceneState` and adds its own way in.
class POCGameplaySkipCutsceneState : public BaseGameplayState<POCGameplaySkipCutsceneStateEvents> {
public:
    static constexpr float SKILL_USER_CHARACTER_INDICATOR_SHOW_VALUE = 1.0f;
    static constexpr float SKILL_USER_CHARACTER_INDICATOR_HIDE_VALUE = 0.0f;

    /// The texts of the skip timeline's signals.
    struct TimelineAction {
        // These are plain strings, so a changed spelling still compiles. The signal text in the
        // timeline has to change together with the constant, letter case included.
        struct SkillCutin {
            static constexpr std::string_view SHOW_FLASH = "ShowFlashCutin";
            static constexpr std::string_view SHOW_CROSS = "ShowCrossCutin";
            static constexpr std::string_view HIDE = "HideCutin";
        };
        struct CombatPanel {
            static constexpr std::string_view SHOW = "ShowCombatPanel";
            static constexpr std::string_view HIDE = "HideCombatPanel";
        };
        struct DamageTotal {
            static constexpr std::string_view SHOW = "ShowDamageTotal";
            static constexpr std::string_view HIDE = "HideDamageTotal";
        };
        // Damage numbers, the post-cut-scene effect and the camera shake have no hide signal, so a
        // timeline can start them but has no text for ending them. The other groups pair their
        // show signals with one `HIDE`.
        struct DamageNumber {
            static constexpr std::string_view SHOW = "ShowDamageNumber";
        };
        struct CombatVFX {
            static constexpr std::string_view SHOW = "ShowCombatVFX";
            static constexpr std::string_view HIDE = "HideCombatVFX";
        };
        struct PostCutsceneVFX {
            static constexpr std::string_view SHOW = "ShowPostCutsceneVFX";
        };
        struct UserCharacterHighlight {
            static constexpr std::string_view SHOW_FLASH = "ShowFlashUserHighlight";
            static constexpr std::string_view SHOW_CROSS = "ShowCrossUserHighlight";
            static constexpr std::string_view HIDE = "HideUserHighlight";
        };
        // Unlike the user's highlight, the targets have a third look, `SHOW_RESULT`. One `HIDE`
        // serves all three.
        struct TargetCharacterHighlight {
            static constexpr std::string_view SHOW_FLASH = "ShowFlashTargetHighlight";
            static constexpr std::string_view SHOW_CROSS = "ShowCrossTargetHighlight";
            static constexpr std::string_view SHOW_RESULT = "ShowResultTargetHighlight";
            static constexpr std::string_view HIDE = "HideTargetHighlight";
        };
        struct CameraShake {
            static constexpr std::string_view SHAKE = "ShakeCamera";
        };
    };

    explicit POCGameplaySkipCutsceneState(const GameplayStateParam& param);
    ~POCGameplaySkipCutsceneState() override;
    void Initialize() override;
    void UpdateLogic(float deltaTime) override;

    CharacterSkillTypeEnum FirstTriggeredSkillType() const { return firstTriggeredSkillType; }
    // Returns a reference to the member itself, so the value seen through it changes when the
    // state picks another character. Copy the `Ref` to keep the current one.
    const Ref<BaseCharacterController>& HighlightedUserCharacter() const { return highlightedUserCharacter; }
    bool HasPostCutsceneDamageVFXTargets() const { return hasPostCutsceneDamageVFXTargets; }
    float Speed() const { return speed; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    /// Whether anything was triggered; otherwise the state has already gone back to combat.
    bool TriggerPendingSkillProcess();
    void OnMachinaPointUpdated(int points);
    void OnTimelinePlayed() {}
    void OnTimelineStopped();
    void OnSkipCutsceneActionTriggered(const std::string& action);

    // There is one handler for each group in `TimelineAction`; a new group needs its own handler
    // here. The `string_view` does not own its text, so a handler that needs the action after it
    // returns must copy it.
    bool HandleSkillCutin(std::string_view action);
    bool HandleCombatPanel(std::string_view action);
    bool HandleDamageTotal(std::string_view action);
    bool HandleDamageNumber(std::string_view action);
    bool HandleCombatVFX(std::string_view action);
    bool HandlePostCutsceneVFX(std::string_view action);
    bool HandleUserCharacterHighlight(std::string_view action);
    bool HandleTargetCharacterHighlight(std::string_view action);
    bool HandleCameraShake(std::string_view action);

    void HighlightUser(CharacterSkillTypeEnum skillType);
    void ResetHighlightedUserIndicator();
    void HighlightTargets(const CharacterList& targets);
    /// Every stored result of each skill owner, extras included.
    ActionResultList AllOwnedResults(bool isOwnerResultsOnly) const;

    Ref<POCSkipCutsceneTimelineHandler> skipCutsceneTimelineHandler;
    Ref<TimeController> timeController;
    Ref<CharacterSkillCutsceneManager> characterSkillCutsceneManager;
    Ref<CutsceneTransitionVisualizer> cutsceneTransitionVisualizer;
    Ref<MainCombatVisualizer> mainCombatVisualizer;
    Ref<TotalDamageActionValueVisualizer> totalDamageActionValueVisualizer;
    Ref<GameplayCharacterBarVisualizer> characterBarVisualizer;
    Ref<CombatActionValueVisualizer> combatActionValueVisualizer;
    CharacterSkillTypeEnum firstTriggeredSkillType;
    Ref<BaseCharacterController> highlightedUserCharacter;
    bool hasPostCutsceneDamageVFXTargets = false;
    float speed = 1.0f;
    // As the last member it is destroyed first, while the handles and flags above it still exist.
    // Keep new members that callbacks use above this line.
    Subscriptions subscriptions;
};

} // namespace pellinor
