#include "battle_screen.h"

#include "game/combat/presentation/input/ui_machina_skill_panel.h"

namespace pellinor {

TEST_F(BattleScreen, TheMachinaWheelCountsItsPointsAndItsButtonsFollowTheirSkills) {
    SignIn();
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<UIMachinaSkillPanel> panel = Build(R"(<canvas order="40"><use template="MachinaSkillPanel"/></canvas>)")
                                               ->GetComponentInChildren<UIMachinaSkillPanel>();
    panel->Initialize();
    const Guid user = battle->PlayerCharacters().front()->CharacterUId();
    panel->Populate({.MachinaWheelModel = {.IsEnable = true, .CurrentMachinaPoint = 3, .MaxMachinaPoint = 10},
                     .MachinaSkillButtonModels = {{.SkillId = "a", .SkillUserUId = user, .MachinaPointRequire = 2},
                                                  {.SkillId = "b", .MachinaPointRequire = 5, .IsActive = true}}});
    UIMachinaWheel& wheel = *panel->MachinaWheel();
    EXPECT_EQ(TextOf("currentPowerText"), "3");
    EXPECT_EQ(TextOf("maxPowerText"), "/10");
    EXPECT_TRUE(panel->MachinaSkillButtons()[1]->IsActiveSelf());
    EXPECT_FALSE(panel->MachinaSkillButtons()[2]->IsActiveSelf()) << "slots without a skill are hidden";

    // The top points that a skill would spend; all of them when it costs more than there is.
    for (const auto& [cost, marked] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{7, 3}, std::pair{0, 0}}) {
        wheel.SetDepletedMachinaPoint(cost);
        EXPECT_EQ(wheel.ShownDepletedCount(), marked) << cost;
    }
    wheel.SetWarningMachinaPoint(5);
    EXPECT_EQ(wheel.ShownWarningCount(), 5);
    wheel.SetWarningMachinaPoint(0);
    EXPECT_EQ(wheel.ShownWarningCount(), 0);

    // A skill without a button is logged and passed over: the buttons after it still follow their skills.
    const Ref<UIMachinaSkillButton> b = panel->TryGetButton("b");
    ExpectError("can't find skill button with skill id nobody");
    panel->UpdateCurrentMachinaSkillButtonStatus(
        {.CurrentMachinaPoint = 6, .MachinaSkillButtonsStatus = {{"nobody", true}, {"b", false}}});
    EXPECT_EQ(wheel.CurrentMachinaPoint(), 6);
    EXPECT_FALSE(b->IsActiveShown());

    panel->UpdateCurrentMachinaSkillButtonCooldownTimer("b", "4", false);
    EXPECT_TRUE(b->IsCooldownShown());
    panel->UpdateCurrentMachinaSkillButtonCooldownTimer("b", "0", true);
    EXPECT_FALSE(b->IsCooldownShown());
    panel->SetCharacterInputStatus(user, false);
    EXPECT_TRUE(panel->TryGetButton("a")->IsInputBlockedShown()) << "the user's button takes no input";
    EXPECT_FALSE(b->IsInputBlockedShown());

    // The machina skill input greys a button the same way whether its skill is unavailable, locked or its user dead.
    for (void (IUIMachinaSkill::*greyOut)() :
         {&IUIMachinaSkill::SetUnavailable, &IUIMachinaSkill::SetLocked, &IUIMachinaSkill::SetDead}) {
        b->SetButtonStatus(true);
        ASSERT_TRUE(b->IsActiveShown());
        (static_cast<IUIMachinaSkill&>(*b).*greyOut)();
        EXPECT_FALSE(b->IsActiveShown());
    }

    panel->Populate({.MachinaWheelModel = {.IsEnable = false}});
    EXPECT_FALSE(wheel.IsActiveSelf()) << "a wheel that is off is hidden";
    panel->Dispose();
}

} // namespace pellinor
