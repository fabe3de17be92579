#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class CrossSkillIndicator;
class GameplayCharacterBarVisualizer;
class GameplayController;
class PlayerCharacterController;
class StageManager;
struct CharacterPairingInfo;

/// While a flash skill is aimed: the line on the ground from the aiming cadet to its partner, in the look of their
/// bond, and the partner's chance to join with its cross skill, written on the partner's bar and kept current.
///
///     crossSkillPercent->Show(aimingCharacterId);   // false without a living partner
///     crossSkillPercent->Hide();
class CrossSkillPercentVisualizer : public Object {
public:
    explicit CrossSkillPercentVisualizer(GameplayCharacterBarVisualizer* barVisualizer);

    bool Show(const std::string& characterID);
    void Hide();
    bool IsShowing() const { return processRoutine.IsRunning(); }
    void Dispose();
    /// The chance as a whole percentage, halves to the even neighbour.
    static int GetAssistRatePercent(float assistRate);

    const std::optional<std::string>& ShownPartnerCharacterID() const { return shownPartnerCharacterID; }

private:
    void LazyInitialize();
    Routine ProcessRoutine(Ref<PlayerCharacterController> character, Ref<PlayerCharacterController> partner,
                           bool isFriend);

    Ref<GameplayCharacterBarVisualizer> barVisualizer;
    bool hasLazyInitialized = false;
    Ref<GameplayController> gameplayController;
    Ref<StageManager> stageManager;
    Ref<CrossSkillIndicator> crossSkillIndicator;
    Map<std::string, Ref<PlayerCharacterController>> playableCharacters;
    std::optional<std::string> shownPartnerCharacterID;
    std::optional<int> shownPercent;
    RoutineSlot processRoutine;
};

} // namespace pellinor
