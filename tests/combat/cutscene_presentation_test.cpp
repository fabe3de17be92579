/*
 * Drives the skill cut-in overlay and the black ground behind the end of a combat, each made by
 * the test itself while a real mission battle supplies the characters. Both follow the same path:
 * Init, a load that finishes some frames later, use, then Dispose, after which the loaded part is
 * gone. The tests also step off that path with a second load, a hide with nothing shown, a missing
 * caster and a fade before loading, and check that a caller waiting on an answer is not left
 * hanging.
 */
#include "battle_screen.h"

#include "engine/animation/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/visualizers/post_combat_visualizer.h"
#include "game/combat/presentation/widgets/ui_machina_cutin_panel.h"
#include "game/combat/presentation/widgets/ui_transition_overlay_canvas.h"
#include "game/combat/skills/flash_skill_controller.h"

namespace pellinor {
namespace {

/// The cut-in overlay and the boss's black ground, loaded and driven as the battle's states drive them.
class CutscenePresentation : public BattleScreen {
protected:
    // The base set-up has to come first; the battle entered here then gives the tests their squad,
    // whose data ids decide which cut-in assets are loaded.
    void SetUp() override {
        BattleScreen::SetUp();
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
    }

    // The list holds base controllers, while the flash skill that a cut-in needs is reached
    // through the player's own type.
    Ref<PlayerCharacterController> Player(int index) const {
        return battle->PlayerCharacters().at(index).As<PlayerCharacterController>();
    }
};

TEST_F(CutscenePresentation, ACasterCutInStandsOnItsSideWithItsPartnerAndAHideWithNothingPlacedAnswersAtOnce) {
    CutsceneTransitionVisualizer overlay;
    overlay.Init();
    // A counter rather than a flag, so that an answer from the second load would show as 2.
    int loaded = 0;
    overlay.LoadTransitionOverlayCanvas(Bind(&listener, [&] { ++loaded; }));
    overlay.LoadTransitionOverlayCanvas(Bind(&listener, [&] { ++loaded; }));
    WaitUntil([&] { return loaded > 0; }, "the overlay");
    // The wait ends at the first answer; these extra frames give a wrongly accepted second load
    // time to answer as well.
    Frames(2);
    EXPECT_EQ(loaded, 1) << "a second load is refused and never answers";
    EXPECT_EQ(CountLogged("LoadTransitionOverlayCanvas: Load method is already called."), 1);
    // A set, so characters that share a data id ask for their assets once.
    Set<std::string> ids;
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
        ids.insert(character->GetGameDataID());
    overlay.LoadContentAssets(ids);
    WaitUntil([&] { return overlay.IsLoadContentAssetsCompleted(); }, "the cut-in panels and effects");

    // A hide with no panel placed must not leave a waiting state hanging.
    bool hidden = false;
    overlay.HideSkillCutinTransition(Bind(&listener, [&] { hidden = true; }));
    EXPECT_TRUE(hidden);

    const Ref<PlayerCharacterController> caster = Player(0);
    const Ref<PlayerCharacterController> partner = Player(1);
    overlay.PlaySkillCutinTransition(caster.Get(), caster->GetFlashSkillController()->GetSkillData(), partner.Get());
    const Ref<UISkillCutinCharacterPanel> panel = overlay.Overlay()->SkillCutinPanel()->CurrentPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FALSE(panel->SkillNameText(true).empty()) << "a squad member's name stands on the left";
    EXPECT_TRUE(panel->SkillNameText(false).empty());
    EXPECT_FALSE(panel->CrossSkillNameText(true).empty()) << "the partner's cross skill rides along";
    EXPECT_TRUE(panel->CrossSkillNameText(false).empty());
    Seconds(0.22);
    Picture("skill-cutin-with-partner");

    // The first hide left this true. Without the reset the next check would fail and the wait
    // after it would end at once.
    hidden = false;
    overlay.HideSkillCutinTransition(Bind(&listener, [&] { hidden = true; }));
    EXPECT_FALSE(hidden) << "a placed panel slides out first";
    WaitUntil([&] { return hidden; }, "the cut-in's hide", 3);
    EXPECT_FALSE(overlay.Overlay()->SkillCutinPanel()->CurrentPanel()) << "and is taken down";
    // The reference taken earlier still reaches the panel after the overlay has let go of it, so
    // its hidden state can be checked.
    EXPECT_FALSE(panel->IsActiveSelf());

    // A panel's triggers can be cleared before they are taken.
    const Ref<UIMachinaCutinPanel> machina = overlay.Overlay()->MachinaCutinPanel();
    const Ref<Animator> machinaAnimator = machina->GetSceneObject()->GetComponent<Animator>();
    // No frame may run between setting and clearing: the animator would take the trigger, and the
    // check in between would no longer find it set.
    machina->TriggerHideAnimation();
    ASSERT_TRUE(machinaAnimator->GetBool(BaseUICutinPanel::HIDE_TRIGGER));
    machina->ResetAnimationTriggers();
    EXPECT_FALSE(machinaAnimator->GetBool(BaseUICutinPanel::HIDE_TRIGGER));

    // Without a caster the call logs an error and places no panel, even though the skill data is
    // valid.
    overlay.PlaySkillCutinTransition(nullptr, caster->GetFlashSkillController()->GetSkillData(), nullptr);
    AllowError("PlaySkillCutinTransition: Skill user can't be null.");
    EXPECT_FALSE(overlay.Overlay()->SkillCutinPanel()->CurrentPanel());
    overlay.Dispose();
    EXPECT_FALSE(overlay.Overlay());
}

// A skill's name takes the room beside the caster: alone on one line, and with a partner clear of its portrait.
TEST_F(CutscenePresentation, ASkillsNameHasTheRoomThatNoPartnersPortraitTakes) {
    CutsceneTransitionVisualizer overlay;
    overlay.Init();
    bool isLoaded = false;
    overlay.LoadTransitionOverlayCanvas(Bind(&listener, [&] { isLoaded = true; }));
    WaitUntil([&] { return isLoaded; }, "the overlay");
    Set<std::string> ids;
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
        ids.insert(character->GetGameDataID());
    overlay.LoadContentAssets(ids);
    WaitUntil([&] { return overlay.IsLoadContentAssetsCompleted(); }, "the cut-in panels and effects");
    // Shows one cut-in and hands back its panel once 0.3 s have passed, so texts and rectangles
    // are read after it has had time to come in. A null partner gives the cut-in of a caster
    // alone.
    const auto show = [&](const Ref<PlayerCharacterController>& caster, BaseCharacterController* partner) {
        overlay.PlaySkillCutinTransition(caster.Get(), caster->GetFlashSkillController()->GetSkillData(), partner);
        Seconds(0.3);
        const Ref<UISkillCutinCharacterPanel> panel = overlay.Overlay()->SkillCutinPanel()->CurrentPanel();
        // An ASSERT macro returns without a value and cannot stand in a lambda that returns a
        // panel, so each caller asserts the result before using it.
        EXPECT_TRUE(panel);
        return panel;
    };
    // Waits until the panel is really gone, so the next show does not meet one that is still
    // sliding out. The wait also keeps the local flag alive until the callback has written to it.
    const auto hide = [&] {
        bool hidden = false;
        overlay.HideSkillCutinTransition(Bind(&listener, [&] { hidden = true; }));
        WaitUntil([&] { return hidden; }, "the cut-in's hide", 3);
    };
    // Every squad member takes a turn as caster, since the length of the skill's name decides
    // whether it fits.
    for (size_t index = 0; index < battle->PlayerCharacters().size(); ++index) {
        const Ref<PlayerCharacterController> caster = Player(int(index));
        const Ref<UISkillCutinCharacterPanel> alone = show(caster, nullptr);
        ASSERT_TRUE(alone);
        const Ref<Text> name = alone->GetSceneObject()->FindById("skillNameTextLeft")->GetComponent<Text>();
        EXPECT_EQ(name->LineCount(), 1) << name->GetText() << " breaks over lines with no partner beside it";
        if (index == 0)
            Picture("skill-cutin-alone");
        hide();
        // The next member is the partner, and the last one wraps round to the first: in a squad of
        // four, index 3 gives (3 + 1) % 4 = 0.
        const Ref<PlayerCharacterController> partner = Player(int((index + 1) % battle->PlayerCharacters().size()));
        const Ref<UISkillCutinCharacterPanel> paired = show(caster, partner.Get());
        ASSERT_TRUE(paired);
        // Screen rectangles put the portrait and the texts in the same coordinates, whatever their
        // parents in the panel are.
        const Rect portrait =
            paired->GetSceneObject()->FindById("crossSkillCutin")->GetComponent<RectTransform>()->ScreenRect();
        for (const char* text : {"skillNameTextLeft", "crossSkillNameContainerLeft"})
            EXPECT_FALSE(paired->GetSceneObject()->FindById(text)->GetComponent<RectTransform>()->ScreenRect().Overlaps(
                portrait))
                << text << " of " << name->GetText() << " runs under the partner's portrait";
        hide();
    }
    overlay.Dispose();
}

TEST_F(CutscenePresentation, TheBlackGroundLoadsOnceAndAFadeBeforeItHasComeGoesOnWithoutIt) {
    PostCombatVisualizer black;
    black.Init();
    AllowError("PostCombatPanel doesn't load properly");
    // The routine runs as far as its first wait inside StartRoutine. With no panel it has nothing
    // to wait for and is over before any frame passes.
    RoutineHandle early = StartRoutine(black.FadeInBlackBGAndWaitToFinish());
    EXPECT_FALSE(early.IsRunning()) << "nothing to fade: the caller goes straight on";
    EXPECT_EQ(CountLogged("PostCombatVisualizer: PostCombatPanel doesn't load properly"), 1);

    AllowError("PostCombatPanel already load");
    // The two calls come back to back, so the second meets a load that has already been asked for;
    // it is refused with one logged error, and the first load still completes.
    black.LoadPostCombatPanelRoutine();
    black.LoadPostCombatPanelRoutine();
    EXPECT_EQ(CountLogged("PostCombatVisualizer: PostCombatPanel already load"), 1);
    WaitUntil([&] { return black.IsPostCombatPanelLoadDone(); }, "the black ground");
    ASSERT_TRUE(black.Panel());
    // The same call as before the load, but now there is a panel, so the routine stays running
    // until the fade is over.
    RoutineHandle fade = StartRoutine(black.FadeInBlackBGAndWaitToFinish());
    EXPECT_TRUE(fade.IsRunning());
    WaitUntil([&] { return !fade.IsRunning(); }, "the fade", 2);
    // Still true once the routine has ended: the ground stays black after the fade and does not
    // clear itself.
    EXPECT_TRUE(black.Panel()->IsFadingOrFaded());
    black.Dispose();
    EXPECT_FALSE(black.Panel());
}

} // namespace
} // namespace pellinor
