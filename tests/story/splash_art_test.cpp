/*
 * Spawns splash art under a panel that names a place, then checks the layout and the idle that the
 * art takes from it. The place is written only into the panel's markup, so the controller has to
 * get it from the hierarchy above it. Most checks go through that set-up, while the last two tests
 * do without it: one builds its own animated picture and the other only converts indexes.
 */
#include "game/story/widgets/ui_splash_art.h"
#include "story/story_test.h"

#include "engine/animation/animated_art.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace pellinor {
namespace {

/// A character's splash art spawned under the place that a screen marks for it.
class SplashArtTest : public StoryTest {
protected:
    // Each call builds a new canvas and overwrites holder with it.
    Ref<UISplashArtImageController> SpawnUnder(std::string_view place) {
        holder = Build(fmt::format(R"(<canvas><panel id="holder" size="1600 1000">
            <UISplashArtLocationSetting locationSetting="{}"/></panel></canvas>)",
                                   place));
        const Ref<SceneObject> art = Instantiate("Splash_lucille", holder->FindById("holder")->GetTransform());
        return art->GetComponent<UISplashArtImageController>();
    }
    // This reads the object's own active flag, so a hidden parent does not change the answer. The
    // id has to exist in the art, because the result of the search is used unchecked.
    static bool IsShown(const Ref<UISplashArtImageController>& art, std::string_view id) {
        return art->GetSceneObject()->FindById(id)->IsActiveSelf();
    }

    Ref<SceneObject> holder;
};

TEST_F(SplashArtTest, TheArtTakesThePlaceOfItsScreenAndItsShape) {
    const Ref<UISplashArtImageController> art = SpawnUnder("MainMenuCharSelection");
    RectTransform& rect = *RectTransform::Of(art.Get());
    art->ApplyLocationSetting();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(120, -20));
    EXPECT_EQ(rect.SizeDelta(), Vector2(1040, 1040));
    EXPECT_EQ(rect.Pivot(), Vector2(0.5f, 0));

    // The same art is laid out a second time, so the setting has to be chosen anew on each call:
    // 1040 square before the switch, 900 after it.
    pages->SetUIConfiguration(UIConfigurationEnum::Tablet4By3);
    art->ApplyLocationSetting();
    EXPECT_EQ(rect.SizeDelta(), Vector2(900, 900)) << "a tablet takes its own setting";

    // Margins from the edges of the parent.
    const Ref<UISplashArtImageController> framed = SpawnUnder("HangoutSelection");
    pages->SetUIConfiguration(UIConfigurationEnum::Mobile19Point5By9);
    framed->ApplyLocationSetting();
    // On the 1600 by 1000 panel these margins leave 1520 by 960: 40 off the left, right and top,
    // nothing off the bottom.
    EXPECT_EQ(RectTransform::Of(framed.Get())->OffsetMin(), Vector2(40, 0));
    EXPECT_EQ(RectTransform::Of(framed.Get())->OffsetMax(), Vector2(-40, -40));
}

TEST_F(SplashArtTest, EachPlacePlaysItsIdleAndArtWithoutAPlaceIsLeftAlone) {
    for (const auto& [place, isCharacterShown, isGroundShown] :
         {std::tuple{"MainMenuCharSelection", true, false}, std::tuple{"Members", true, false},
          std::tuple{"MembersFullbody", true, true}, std::tuple{"HangoutSelection", false, true}}) {
        SCOPED_TRACE(place);
        const Ref<UISplashArtImageController> art = SpawnUnder(place);
        art->PlayAnimation();
        EXPECT_EQ(IsShown(art, "character"), isCharacterShown);
        EXPECT_EQ(IsShown(art, "bg"), isGroundShown);
    }
    const Ref<UISplashArtImageController> art = SpawnUnder("None");
    RectTransform& rect = *RectTransform::Of(art.Get());
    // The size is read before the calls, so the later comparison holds whatever size the art comes
    // with.
    const Vector2 size = rect.SizeDelta();
    art->ApplyLocationSetting();
    art->PlayAnimation();
    EXPECT_EQ(rect.SizeDelta(), size);
    EXPECT_TRUE(IsShown(art, "character"));
    EXPECT_TRUE(IsShown(art, "bg"));
}

// Animated art plays the idle by its name on its layered picture, and keeps it looping.
TEST_F(SplashArtTest, AnimatedArtPlaysTheIdleByNameOnItsPicture) {
    // Only idle_character moves the picture, from x 0 to 1 in one second. The state declared first
    // has no track, so x would stay put in it.
    Mount(R"(<AnimatorController address="SplashTestArt"><state name="idle_all"/>
               <state name="idle_character"><track position.x="0:0 1:1"/></state></AnimatorController>)");
    const Ref<SceneObject> art = Build(R"(<object><UISplashArtController skeletonArt="picture"/>
        <object id="picture"><AnimatedArt controller="SplashTestArt"/></object></object>)");
    const Ref<UISplashArtController> controller = art->GetComponent<UISplashArtController>();
    controller->PlayAnimation(SplashArtAnimEnum::IdleCharacter);
    // One and a half seconds is a full pass and half of the next, so x is back near 0.5. Without
    // looping the pass would be over after one second.
    Seconds(1.5);
    EXPECT_TRUE(controller->SkeletonArt()->IsInState("idle_character"));
    EXPECT_NEAR(controller->SkeletonArt()->GetTransform()->LocalPosition().x, 0.5f, 0.05f) << "looping";
}

TEST_F(SplashArtTest, AnIndexOfNoAnimationPlaysTheWholeArt) {
    EXPECT_EQ(SplashArtAnim::FromIndex(1), SplashArtAnimEnum::IdleCharacter);
    ExpectError("No SplashArtAnimEnum found for index 7.");
    EXPECT_EQ(SplashArtAnim::FromIndex(7), SplashArtAnimEnum::IdleAll);
}

} // namespace
} // namespace pellinor
