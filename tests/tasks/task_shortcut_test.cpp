/*
 * Checks which screen a task or condition leads to, and what is passed along to that screen.
 * Tables pair conditions with the expected state name and with the data in the shortcut's
 * container: chapter, act and difficulty for missions, or a character and tab for the cadet menu.
 * An absent shortcut and a shortcut with an empty state name are different results, and the tests
 * keep them apart. Each test signs in first, since several results depend on what the player has
 * opened or owns.
 */
#include "game/cadet/cadet_navigation.h"
#include "game/data/records/condition_data.h"
#include "game/tasks/tasks_helper.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using TasksHelper::TryGetShortcutData;

/// A new guest, signed in: chapter one's first act is the latest open one, and the drills are open while the
/// gauntlet waits for level 3.
class TaskShortcutTest : public BackendTest {
protected:
    // With no second argument the parameter list is empty, which is not the same input as a list
    // holding one empty string; both are tried below.
    static GameConditionData Condition(GameConditionEnum kind, std::vector<std::string> params = {}) {
        GameConditionData condition;
        condition.UnlockCondition = kind;
        condition.UnlockConditionParams = std::move(params);
        return condition;
    }
    static std::string Text(const TaskShortcutData& shortcut, const char* key) {
        const std::optional<std::string> value =
            shortcut.Container ? shortcut.Container->TryGetAdditionalDataValue<std::string>(key) : std::nullopt;
        return value.value_or("<none>");
    }
};

TEST_F(TaskShortcutTest, EachKindOfConditionLeadsToItsScreenOrNowhere) {
    SignIn();
    struct Row {
        GameConditionData condition;
        std::optional<std::string> state; // nothing: no shortcut
        // Rows that leave this out state that the shortcut must carry no act id.
        std::string actId = "<none>";
    };
    // A mission condition without a difficulty gives the same result as "normal". For training, no
    // parameter or "Tactical" opens the drills, while the gauntlet, still shut for this player,
    // and the unknown "Arena" give no shortcut. An unknown act or chapter also gives none, unlike
    // an act that exists but is shut.
    const Row rows[] = {
        {Condition(GameConditionEnum::CompleteDifficultyMission), "OperationExpeditionState", "exped_01_n_01"},
        {Condition(GameConditionEnum::CompleteDifficultyMission, {"normal"}), "OperationExpeditionState",
         "exped_01_n_01"},
        {Condition(GameConditionEnum::MissionActCompleted, {"exped_01_n_01"}), "OperationExpeditionState",
         "exped_01_n_01"},
        // The second act is still shut, so the shortcut takes the latest open one.
        {Condition(GameConditionEnum::MissionActCompleted, {"exped_01_n_02"}), "OperationExpeditionState",
         "exped_01_n_01"},
        {Condition(GameConditionEnum::MissionActCompleted, {"no-such-act"}), std::nullopt},
        {Condition(GameConditionEnum::CompleteTraining), "TacticalDrillModeSelectionState"},
        {Condition(GameConditionEnum::CompleteTraining, {"Tactical"}), "TacticalDrillModeSelectionState"},
        {Condition(GameConditionEnum::CompleteTraining, {"Gauntlet"}), std::nullopt},
        {Condition(GameConditionEnum::CompleteTraining, {"Arena"}), std::nullopt},
        {Condition(GameConditionEnum::CompleteHarvest), "AnimaHarvestModeSelectionState"},
        {Condition(GameConditionEnum::CompleteBossRaid), "OperationBlitzState"},
        {Condition(GameConditionEnum::CompleteArena), "ArenaMenuMainState"},
        {Condition(GameConditionEnum::TowerFloorCompleted), "TowerMainState"},
        {Condition(GameConditionEnum::RecruitCharacter), "RecruitmentMenuState"},
        {Condition(GameConditionEnum::KillSpecificEnemy), "OperationSelectionState"},
        {Condition(GameConditionEnum::CraftItem), "AlchemyMenuState"},
        {Condition(GameConditionEnum::Hangout), "ExplorationState"},
        {Condition(GameConditionEnum::LevelUpGear), "CadetMenuState"},
        {Condition(GameConditionEnum::StoryChapterCompleted, {"no-such-chapter"}), std::nullopt},
        // A refill is a shortcut without a state: callers open the purchase instead.
        {Condition(GameConditionEnum::RechargeStamina), ""},
        {Condition(GameConditionEnum::LevelUpCharacter), std::nullopt},
        {Condition(GameConditionEnum::KillEnemy), std::nullopt},
        {Condition(GameConditionEnum::Login), std::nullopt},
    };
    for (const Row& row : rows) {
        // Names the row in failure messages by its kind and first parameter, as several rows share
        // a kind.
        const std::string name =
            std::string(row.condition.UnlockCondition.Value()) +
            (row.condition.UnlockConditionParams.empty() ? "" : " " + row.condition.UnlockConditionParams.front());
        const std::optional<TaskShortcutData> shortcut = TryGetShortcutData(row.condition);
        // Stops at the first row where the two disagree. Past this point a missing shortcut means
        // that none was expected, so the row can be skipped, and a present one means that
        // row.state holds a value to compare.
        ASSERT_EQ(shortcut.has_value(), row.state.has_value()) << name;
        if (!shortcut)
            continue;
        EXPECT_EQ(shortcut->StateName, *row.state) << name;
        EXPECT_EQ(Text(*shortcut, StateNavigationAdditionalDataKeys::ACT_ID), row.actId) << name;
        // A shortcut that names an act must name its chapter and difficulty as well. The
        // difficulty is stored as an enum value, not as text, so it has to be read back with that
        // type.
        if (row.actId != "<none>") {
            EXPECT_EQ(Text(*shortcut, StateNavigationAdditionalDataKeys::CHAPTER_ID), "exped_01_n") << name;
            EXPECT_EQ(shortcut->Container->TryGetAdditionalDataValue<DifficultyEnum>(
                          StateNavigationAdditionalDataKeys::DIFFICULTY),
                      DifficultyEnum::Normal)
                << name;
        }
    }
}

TEST_F(TaskShortcutTest, BadParametersGiveNoShortcutAndSaySo) {
    SignIn();
    // The five messages belong to the first five calls below, in the same order. The last call,
    // with a null argument, is expected to return false without a message of its own.
    ExpectError("Not supported difficulty: easy");
    ExpectError("TryGetMissionActCompleteShortcut Fail to get unlock condition params of game condition");
    ExpectError("TryGetSpecificCharacterLevelShortcut unlock condition params is null");
    ExpectError("TryGetShortcutData Fail to get condition data: no-such-condition");
    ExpectError("Task data not found, task id: no-such-task");
    EXPECT_FALSE(TryGetShortcutData(Condition(GameConditionEnum::CompleteDifficultyMission, {"easy"})));
    // An empty string as the act id is treated as a missing parameter and logged, whereas an
    // unknown id such as "no-such-act" in the table above gives no shortcut and expects no error.
    EXPECT_FALSE(TryGetShortcutData(Condition(GameConditionEnum::MissionActCompleted, {""})));
    EXPECT_FALSE(TryGetShortcutData(Condition(GameConditionEnum::HaveSpecificCharacterReachLevel)));
    EXPECT_FALSE(TryGetShortcutData("no-such-condition"));
    EXPECT_FALSE(TasksHelper::TryGetTaskShortcutData("no-such-task"));
    EXPECT_FALSE(TasksHelper::HasShortcutCondition(nullptr));
}

TEST_F(TaskShortcutTest, ACharacterScreenShortcutNamesTheTabAndOnlyAnOwnedCharacter) {
    SignIn();
    // A character the player does not own gives no shortcut at all, rather than one that opens the
    // menu without a selection.
    EXPECT_FALSE(TryGetShortcutData(Condition(GameConditionEnum::HaveSpecificCharacterReachLevel, {"nobody"})));
    // An empty characterId means that the condition names nobody, so the shortcut picks the tab
    // and leaves the character unset.
    const struct {
        GameConditionData condition;
        std::string characterId;
        CadetMenuSubstateTypeEnum tab;
    } rows[] = {
        {Condition(GameConditionEnum::HaveSpecificCharacterReachLevel, {"ashford"}), "ashford",
         CadetMenuSubstateTypeEnum::Stats},
        {Condition(GameConditionEnum::HaveSpecificCharacterQualityReachLevel, {"max"}), "max",
         CadetMenuSubstateTypeEnum::Stats},
        {Condition(GameConditionEnum::AdvanceCharacter), "", CadetMenuSubstateTypeEnum::Stats},
        {Condition(GameConditionEnum::EnhanceCharacter), "", CadetMenuSubstateTypeEnum::Enhancement},
        {Condition(GameConditionEnum::HaveCharacterSkillReachLevel), "", CadetMenuSubstateTypeEnum::Skills},
        {Condition(GameConditionEnum::LevelUpGear), "", CadetMenuSubstateTypeEnum::AnimaGear},
    };
    for (const auto& row : rows) {
        const std::optional<TaskShortcutData> shortcut = TryGetShortcutData(row.condition);
        ASSERT_TRUE(shortcut) << row.condition.UnlockCondition.Value();
        ASSERT_TRUE(shortcut->Container);
        // The menu's model is stored under the name of the state it is meant for, so the key must
        // match that name exactly.
        const std::optional<NavigationToCadetStateModel> model =
            shortcut->Container->TryGetAdditionalDataValue<NavigationToCadetStateModel>("CadetMenuState");
        ASSERT_TRUE(model) << row.condition.UnlockCondition.Value();
        EXPECT_EQ(model->SelectedCharacterId, row.characterId);
        EXPECT_EQ(model->Substate, row.tab);
        EXPECT_FALSE(model->Submenu);
    }
}

TEST_F(TaskShortcutTest, ATaskTakesTheShortcutOfItsFirstConditionThatHasOne) {
    SignIn();
    const std::optional<TaskShortcutData> mission = TasksHelper::TryGetTaskShortcutData("daily-01-02");
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->StateName, "OperationExpeditionState");
    // No shortcut at all here, in contrast to the refill below, which has one with an empty state
    // name. Callers must check that the shortcut exists before they read its state.
    EXPECT_FALSE(TasksHelper::TryGetTaskShortcutData("daily-01-05")) << "levelling a character leads nowhere";
    const std::optional<TaskShortcutData> refill = TasksHelper::TryGetTaskShortcutData("daily-01-07");
    ASSERT_TRUE(refill);
    EXPECT_EQ(refill->StateName, "");
    // Tells the caller which currency the refill buys, which the stateless shortcut's name cannot.
    EXPECT_EQ(TasksHelper::IsPurchaseCurrencyTask("daily-01-07"), CurrencyId::StaminaCurrency);
}

} // namespace
} // namespace pellinor
