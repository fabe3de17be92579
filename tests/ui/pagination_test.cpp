/*
 * Builds pagination dots from the PaginationButton template and follows them through presses,
 * select and deselect animations and release; a last test checks the blur on a translucent panel.
 * The number given to Init is what a press reports through EventButtonClicked, until Dispose ends
 * it. Animation is checked after simulated time has passed, through the Animator's state or the
 * scale and alpha on the dot.
 */
#include "engine/animation/animator.h"
#include "engine/ui/ui_component.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/transclusent_blur.h"
#include "game/ui/widgets/ui_pagination_button.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class Pagination : public UIKitTest {};

TEST_F(Pagination, ADotAsksForItsPageOnceAndNotAfterItsRelease) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel anchor="center" size="auto" layout="row">
        <use id="first" template="PaginationButton"/><use id="second" template="PaginationButton"/></panel></canvas>)");
    const Ref<UIPaginationButton> first = screen->FindById("first")->GetComponent<UIPaginationButton>();
    const Ref<UIPaginationButton> second = screen->FindById("second")->GetComponent<UIPaginationButton>();
    std::vector<int> asked;
    for (const auto& dot : {first, second})
        dot->EventButtonClicked.Add(&listener, [&](int page) { asked.push_back(page); });
    first->Init(0);
    second->Init(4);
    // The listener was added before this Dispose and is not added again, so the single 7 below
    // shows that it outlives the release and that a second Init does not make one press report
    // twice.
    first->Dispose();
    first->Init(7);
    PressButton("first");
    PressButton("second");
    EXPECT_EQ(asked, (std::vector<int>{7, 4}));

    second->TriggerSelectAnimation();
    Seconds(0.3);
    EXPECT_TRUE(second->GetSceneObject()->GetComponent<Animator>()->IsInState("Selected"));
    second->TriggerDeselectAnimation();
    Seconds(0.3);
    EXPECT_TRUE(second->GetSceneObject()->GetComponent<Animator>()->IsInState("Faded"));

    second->Dispose();
    PressButton("second");
    EXPECT_EQ(asked.size(), 2);
    // The parsed text, the constant and the atlas name are three different spellings of one value,
    // so none can be derived from another.
    EXPECT_EQ(UISpriteAtlasEnum::FromString("ItemIconAtlas"), UISpriteAtlasEnum::ItemTierBackgroundAtlas);
    EXPECT_EQ(UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName, "ItemsIcon_Atlas");
}

// A slide show deselects every dot each time it is filled: a dot that is not the chosen one keeps its small, faint
// look instead of swelling to the chosen one's and shrinking back. The chosen one still shrinks when let go.
TEST_F(Pagination, ADotThatIsNotChosenStaysStillWhenDeselectedAgain) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel anchor="center" size="auto" layout="row">
        <use id="dot" template="PaginationButton"/></panel></canvas>)");
    const Ref<UIPaginationButton> dot = screen->FindById("dot")->GetComponent<UIPaginationButton>();
    dot->Init(0);
    // Looks after every frame, because a brief swell would be over by the time a single late check
    // ran. A failed ASSERT leaves only this lambda, and the test goes on.
    const auto expectStill = [&](const char* when) {
        for (int frame = 0; frame < 15; ++frame) {
            Frames(1);
            ASSERT_NEAR(dot->GetTransform()->LocalScale().x, 1, 0.01) << when << ", frame " << frame;
            ASSERT_LT(dot->GetSceneObject()->GetComponent<CanvasGroup>()->Alpha(), 0.6f) << when << ", frame " << frame;
        }
    };
    dot->TriggerDeselectAnimation();
    expectStill("never chosen");
    dot->TriggerSelectAnimation();
    Seconds(0.3);
    EXPECT_NEAR(dot->GetTransform()->LocalScale().x, 1.35, 0.01);
    dot->TriggerDeselectAnimation();
    // Two frames in, the scale must still be on its way from 1.35 to 1, which tells a played
    // animation from a jump.
    Frames(2);
    EXPECT_GT(dot->GetTransform()->LocalScale().x, 1.1) << "the chosen dot shrinks as it is let go";
    Seconds(0.3);
    EXPECT_TRUE(dot->GetSceneObject()->GetComponent<Animator>()->IsInState("Faded"));
    dot->TriggerDeselectAnimation();
    expectStill("let go before");
    dot->Dispose();
}

TEST_F(Pagination, ATranslucentPanelBlursWhatTheUICameraShows) {
    const Ref<SceneObject> screen = Build(
        R"(<canvas><panel id="glass" bg="navy 0.4"><TransclusentBlur translucentImage="glass"/></panel></canvas>)");
    Frame();
    EXPECT_TRUE(screen->FindById("glass")->GetComponent<Image>()->IsBlurred());
}

} // namespace
} // namespace pellinor
