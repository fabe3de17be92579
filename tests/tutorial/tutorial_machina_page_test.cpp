/*
 * Tests the page of the machina lesson without a battle, by touching its copies of the combat
 * controls and noting what it reports. Presses and releases are handed straight to the hold
 * triggers, while the page's events feed two counters and a list of release results. Whether a
 * release counts as choosing the skill depends on the enter and exit calls made on the skill
 * button in between, so the order of these calls is the heart of the wheel tests.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/tutorial/ui/tutorial_combat_machina_skill_visualizer.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_event_triggers.h"
#include "support/journey.h"

namespace pellinor {
namespace {

/// The machina lesson's page on its own: its copies of the wheel, the flash-skill cards and the return button, and
/// what each reports when touched.
class MachinaLessonPageTest : public Journey {
protected:
    void SetUp() override {
        MountContent();
        root = Instantiate("CombatTutorialPanel3");
        page = root->GetComponent<UITutorialCombatMachinaSkillPanel>();
        ASSERT_TRUE(page);
        page->Init();
        page->EventMachinaWheelHoldStarted.Add(&listener, [this] { ++holdsStarted; });
        page->EventMachinaWheelHoldEnded.Add(&listener, [this](bool selected) { releases.push_back(selected); });
        page->EventFlashSkillCardHoldStarted.Add(&listener, [this] { ++cardHolds; });
        // The wheel is switched on for all the tests, since most of them press it or look at its
        // marks.
        page->SetActiveMachinaWheelObject(true);
    }
    void TearDown() override {
        page->Dispose();
        Journey::TearDown();
    }
    Ref<SceneObject> Part(std::string_view id) const { return root->FindById(id); }
    // Reads the part's own flag, so a part inside a hidden parent can still count as shown; the
    // guide's test uses IsVisible instead. The id must exist, as the result is used unchecked.
    bool IsShown(std::string_view id) const { return Part(id)->IsActiveSelf(); }
    // Calls the trigger directly, without a hit test, so it works wherever the part lies and
    // whatever covers it. The part itself must carry the trigger.
    void Down(std::string_view id) { Part(id)->GetComponent<UIHoldEventTrigger>()->OnPointerDown(pointer); }
    void Up(std::string_view id) { Part(id)->GetComponent<UIHoldEventTrigger>()->OnPointerUp(pointer); }
    UITutorialMachinaSkillButton& TutorialSkill() const {
        return *Part("tutorialSkill")->GetComponent<UITutorialMachinaSkillButton>();
    }

    Ref<SceneObject> root;
    Ref<UITutorialCombatMachinaSkillPanel> page;
    // One pointer serves all the touches and is never moved; sliding on or off the skill is told
    // by OnPointerEnter and OnPointerExit.
    PointerEventData pointer;
    int holdsStarted = 0, cardHolds = 0;
    std::vector<bool> releases;
};

TEST_F(MachinaLessonPageTest, TheFocusMarksShowTheHandOnlyWhenBothAreAskedFor) {
    const struct {
        bool isActive, isShowHandGuiding, focusShown, handShown;
    } cases[] = {{true, true, true, true},
                 {true, false, true, false},
                 {false, true, false, false},
                 {false, false, false, false}};
    // The rows run on one page, each on the state that the last one left, so they also check that
    // old marks are cleared: the second must hide the hand shown by the first, and the third the
    // ring and glow shown by the second.
    for (const auto& c : cases) {
        page->SetActiveMachinaWheelFocusObjects(c.isActive, c.isShowHandGuiding);
        EXPECT_EQ(IsShown("focusRing"), c.focusShown) << c.isActive << c.isShowHandGuiding;
        EXPECT_EQ(IsShown("focusGlow"), c.focusShown) << c.isActive << c.isShowHandGuiding;
        EXPECT_EQ(IsShown("machinaWheelHandGuiding"), c.handShown) << c.isActive << c.isShowHandGuiding;
    }
}

// The wheel opens on the press and closes on the release, which reports whether the touch rested on the lesson's
// skill; a wheel made inert opens nothing and reports no press, but its release still reports.
TEST_F(MachinaLessonPageTest, TheWheelCopyReportsAReleaseOnTheSkillAndIgnoresPressesWhileInert) {
    EXPECT_TRUE(IsShown("tutorialSkill")) << "the lesson's skill is never filled from the battle, so always shown";
    Down("wheel");
    EXPECT_EQ(holdsStarted, 1);
    EXPECT_TRUE(IsShown("machinaSkillContainer"));
    // Puts the touch on the skill while the wheel is held, which makes the release below report
    // true.
    TutorialSkill().OnPointerEnter(pointer);
    Up("wheel");
    EXPECT_FALSE(IsShown("machinaSkillContainer"));

    Down("wheel");
    // The first hold entered the skill and never left it, so this exit is what turns the second
    // release to false.
    TutorialSkill().OnPointerExit(pointer);
    Up("wheel");
    EXPECT_EQ(releases, (std::vector<bool>{true, false})) << "sliding off the skill before the release reports false";

    page->SetInteractableMachinaWheel(false);
    Down("wheel");
    // Still 2 from the two holds above: the inert wheel did not report this press.
    EXPECT_EQ(holdsStarted, 2);
    EXPECT_FALSE(IsShown("machinaSkillContainer"));
    Up("wheel");
    // Only the number of reports is checked here, not whether this release counted as a choice.
    EXPECT_EQ(Count(releases), 3);
    // Making the wheel inert is not final: once switched back, the next press both reports and
    // opens it again.
    page->SetInteractableMachinaWheel(true);
    Down("wheel");
    EXPECT_EQ(holdsStarted, 3);
    EXPECT_TRUE(IsShown("machinaSkillContainer"));
    Up("wheel");
}

// While the wheel is held, the guide of the slide lies midway between the wheel and the skill and points from the one
// to the other, at 16:9, 4:3 and 21:9.
TEST_F(MachinaLessonPageTest, TheSlideGuidePointsFromTheWheelToTheSkillAtEachShape) {
    page->SetActiveMachinaPanel(true);
    // The wheel stays held through the whole loop, so the guide has to follow each change of
    // screen size while it is showing.
    Down("wheel");
    page->SetActiveDragToMachinaGuiding(true);
    for (const auto& [width, height] : {std::pair{1280, 720}, {1440, 1080}, {2520, 1080}}) {
        SCOPED_TRACE(fmt::format("at {}x{}", width, height));
        Service<Screen>().SetSize(width, height);
        // Gives the layout time to take up the new size before the positions are read.
        Frames(2);
        ASSERT_TRUE(IsVisible("dragToMachinaGuiding"));
        const Vector2 wheel = RectOf("wheel").Center(), skill = RectOf("tutorialSkill").Center();
        const Vector2 middle = RectOf("dragToMachinaGuiding").Center();
        EXPECT_LE(Distance(middle, (wheel + skill) / 2.f), 1) << "the guide lies off the way";
        // Turning the upward direction by the guide's rotation gives the way it points. The dot
        // product of two unit vectors is the cosine of the angle between them, so more than 0.999
        // allows less than about 2.6 degrees.
        const Vector3 up = RectTransform::Of(Part("dragToMachinaGuiding").Get())->Rotation() * Vector3(0, 1, 0);
        EXPECT_GT(glm::dot(glm::normalize(Vector2(up)), glm::normalize(skill - wheel)), 0.999f)
            << "the guide points away from the skill";
    }
    Up("wheel");
}

TEST_F(MachinaLessonPageTest, EitherCardCopyRaisesTheOneEventAndTheReturnButtonHidesWithItsGroup) {
    for (const char* card : {"ashfordCharacterFlashSkillCard", "vistamariaCharacterFlashSkillCard"}) {
        // The trigger may sit on a child of the card, so the whole card is searched; the check
        // below it keeps front() from being called on an empty list.
        const auto triggers = Part(card)->GetComponentsInChildren<UIHoldEventTrigger>(true);
        ASSERT_FALSE(triggers.empty()) << card;
        triggers.front()->OnPointerDown(pointer);
    }
    // Two cards pressed once each give two reports of the same event, which does not say which
    // card was touched, and neither counts as a hold of the wheel.
    EXPECT_EQ(cardHolds, 2);
    EXPECT_EQ(holdsStarted, 0);

    page->SetActiveReturnButton(true);
    EXPECT_TRUE(IsShown("returnButtonGroupObject"));
    EXPECT_TRUE(IsShown("returnButton"));
    // The group and the button are checked separately because each has its own flag, and both must
    // follow the one call.
    page->SetActiveReturnButton(false);
    EXPECT_FALSE(IsShown("returnButtonGroupObject"));
    EXPECT_FALSE(IsShown("returnButton"));
}

} // namespace
} // namespace pellinor
