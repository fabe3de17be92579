#include "game/tutorial/sequences/tutorial_sequence_table.h"

#include "game/tutorial/sequence/base_skip_tutorial_sequence.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/gameplay_skip_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_alchemy_sequence.h"
#include "game/tutorial/sequences/tutorial_anima_harvest_sequence.h"
#include "game/tutorial/sequences/tutorial_beginner_task_sequence.h"
#include "game/tutorial/sequences/tutorial_blitz_intensity_sequence.h"
#include "game/tutorial/sequences/tutorial_blitz_sequence.h"
#include "game/tutorial/sequences/tutorial_bond_sequence.h"
#include "game/tutorial/sequences/tutorial_combat_machina_skill_sequence.h"
#include "game/tutorial/sequences/tutorial_enhancement_sequence.h"
#include "game/tutorial/sequences/tutorial_hangout_sequence.h"
#include "game/tutorial/sequences/tutorial_level_up_sequence.h"
#include "game/tutorial/sequences/tutorial_opening_with_gameplay_sequence.h"
#include "game/tutorial/sequences/tutorial_pact_member_sequence.h"
#include "game/tutorial/sequences/tutorial_prologue_first_story_sequence.h"
#include "game/tutorial/sequences/tutorial_prologue_second_story_sequence.h"
#include "game/tutorial/sequences/tutorial_recruitment_sequence.h"
#include "game/tutorial/sequences/tutorial_reroll_sequence.h"
#include "game/tutorial/sequences/tutorial_reroll_unlock_sequence.h"
#include "game/tutorial/sequences/tutorial_side_story_sequence.h"
#include "game/tutorial/sequences/tutorial_skill_upgrade_sequence.h"
#include "game/tutorial/sequences/tutorial_squad_auto_formation_sequence.h"
#include "game/tutorial/sequences/tutorial_squad_sequence.h"
#include "game/tutorial/sequences/tutorial_tactical_drill_sequence.h"
#include "game/tutorial/sequences/tutorial_task_sequence.h"

namespace pellinor {

namespace {

template <class T>
void Add(std::vector<Owned<BaseTutorialSequence>>& sequences, GameController& gameController) {
    sequences.push_back(MakeOwned<T>(gameController));
}

} // namespace

// One line per sequence, at its place in the order: the earlier of two that can start at once is offered first. The
// opening plays its clip inside the first battle, so neither the clip on its own nor the battle without it is here;
// nor are the first acts' flash and cross skill battles, the naming act after them, the walk into a story act and the
// choice of a first cadet, which nothing offers.
std::vector<Owned<BaseTutorialSequence>> CreateTutorialSequences(GameController& gameController) {
    std::vector<Owned<BaseTutorialSequence>> sequences;
    Add<TutorialOpeningWithGameplaySequence>(sequences, gameController);
    Add<TutorialPrologueFirstStorySequence>(sequences, gameController);
    Add<TutorialPrologueSecondStorySequence>(sequences, gameController);
    Add<TutorialSquadSequence>(sequences, gameController);
    Add<TutorialCombatMachinaSkillSequence>(sequences, gameController);
    Add<TutorialRecruitmentSequence>(sequences, gameController);
    Add<TutorialLevelUpSequence>(sequences, gameController);
    Add<TutorialSquadAutoFormationSequence>(sequences, gameController);
    Add<TutorialRerollUnlockSequence>(sequences, gameController);
    Add<TutorialRerollSequence>(sequences, gameController);
    Add<TutorialBeginnerTaskSequence>(sequences, gameController);
    Add<TutorialTaskSequence>(sequences, gameController);
    Add<TutorialAnimaHarvestSequence>(sequences, gameController);
    Add<TutorialTacticalDrillSequence>(sequences, gameController);
    Add<TutorialBlitzSequence>(sequences, gameController);
    Add<TutorialBlitzIntensitySequence>(sequences, gameController);
    Add<TutorialSideStorySequence>(sequences, gameController);
    Add<TutorialHangoutSequence>(sequences, gameController);
    Add<TutorialAlchemySequence>(sequences, gameController);
    Add<TutorialPactMemberSequence>(sequences, gameController);
    Add<TutorialEnhancementSequence>(sequences, gameController);
    Add<TutorialSkillUpgradeSequence>(sequences, gameController);
    Add<TutorialBondSequence>(sequences, gameController);
    return sequences;
}

std::vector<Owned<BaseSkipTutorialSequence>> CreateSkipTutorialSequences(GameController& gameController) {
    std::vector<Owned<BaseSkipTutorialSequence>> sequences;
    sequences.push_back(MakeOwned<GameplaySkipTutorialSequence>(gameController));
    return sequences;
}

} // namespace pellinor
