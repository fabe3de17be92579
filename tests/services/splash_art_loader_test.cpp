/*
 * Drives SplashArtLoader and SplashArtSimpleLoader through preload, spawn and despawn, and checks
 * who still holds an atlas, a spawn or an image after each step. Every test calls Start first,
 * because the page, its images and the loader are not ready before it. Loads finish over later
 * frames, so the tests wait with RunUntil and then compare reference counts. The counts are the
 * heart of it: each request must be matched by its release, and the last release must bring them
 * to zero.
 */
#include "game/services/assets/splash_art_loader.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/pages/ui_parent.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using Atlases = UISimpleAtlasSpriteHelper;

/// A page with a character image, a background image and the place where animated art goes.
class SplashArtLoaderTest : public BackendTest {
protected:
    // Needs to run once at the head of a test, as the Ref fields stay null until then. The doubled
    // braces are fmt escapes for single ones, and isAnimated prints as true or false, which is
    // valid JSON. The three characters cover the edge cases: lily names the figure's atlas for her
    // ground too, nora has an empty picture name and sara an empty atlas name.
    void Start(bool isAnimated) {
        Server().PublishGameData(fmt::format(
            R"({{"game_info": {{"should_use_splash_anim": {}}},
                "player_character_assets_data": {{"lily": {{"full_body_bg_atlas": "FullBody_Atlas"}},
                                                   "nora": {{"full_body_bg_image_name": ""}},
                                                   "sara": {{"full_body_bg_atlas": ""}}}}}})",
            isAnimated));
        SignIn();
        Instantiate("UIRoot");
        pages->Init();
        page = Build(R"(<canvas><panel id="art" anchor="fill">
                          <UISplashArtLocationSetting locationSetting="Members"/></panel>
                        <image id="ground"/><image id="figure"/></canvas>)");
        parent = page->FindById("art")->GetTransform();
        figure = page->FindById("figure")->GetComponent<Image>();
        ground = page->FindById("ground")->GetComponent<Image>();
        loader->Init();
    }
    // The loader lets go of its art first and a frame passes before the pages are taken down.
    void TearDown() override {
        loader->Dispose();
        Frame();
        pages->Dispose();
        UIParentHelper::Cleanup();
    }

    // The callback holds count by reference, so the counter has to outlive any call that may still
    // come.
    Callback<Ref<SceneObject>> Counting(int& count) {
        return Bind(&listener, [&count](Ref<SceneObject>) { ++count; });
    }
    // The null check comes first because a missing sprite would otherwise equal a failed load,
    // null against null, and pass.
    bool Shows(const Ref<Image>& image, std::string_view sprite) const {
        return image->GetSprite() && image->GetSprite() == AssetLibrary::Load<Sprite>(sprite);
    }
    // Reads the image's own active flag, so a hidden parent does not change the answer.
    static bool IsShown(const Ref<Image>& image) { return image->GetSceneObject()->IsActiveSelf(); }

    Owned<UIPageLoader> pages = MakeOwned<UIPageLoader>();
    Owned<SplashArtLoader> loader = MakeOwned<SplashArtLoader>();
    Ref<SceneObject> page;
    Ref<Transform> parent;
    Ref<Image> figure;
    Ref<Image> ground;
};

TEST_F(SplashArtLoaderTest, PreloadsAreCountedPerCharacterAndFreedWithTheLast) {
    Start(false);
    int early = 0, late = 0;
    // Both requests come before the load is done, so both callbacks wait for it and early reaches
    // 2.
    loader->PreloadSplashArt("max", Bind(&listener, [&early] { ++early; }));
    loader->PreloadSplashArt("max", Bind(&listener, [&early] { ++early; }));
    EXPECT_FALSE(loader->IsPreloadDone("max"));
    ASSERT_TRUE(RunUntil([&] { return loader->IsPreloadDone("max"); }));
    EXPECT_EQ(early, 2);
    loader->PreloadSplashArt("max", Bind(&listener, [&late] { ++late; }));
    EXPECT_EQ(late, 1) << "a finished preload calls back at once";
    // Three preloads of one character hold each atlas once, since the repeats are counted on the
    // character and not on the atlas.
    EXPECT_EQ(Atlases::GetReferenceCount("FullBody_Atlas"), 1);
    EXPECT_EQ(Atlases::GetReferenceCount("Ground_Atlas"), 1);

    // Two releases against three preloads leave one, so the atlas must still be there. The third
    // release below frees it.
    for (int i = 0; i < 2; ++i)
        loader->UnPreloadSplashArt("max");
    EXPECT_TRUE(Atlases::TryGetPreloadedAtlas("FullBody_Atlas"));
    loader->UnPreloadSplashArt("max");
    EXPECT_EQ(loader->PreloadCount(), 0);
    EXPECT_EQ(Atlases::GetReferenceCount("FullBody_Atlas"), 0);
    EXPECT_EQ(Atlases::GetReferenceCount("Ground_Atlas"), 0);

    // One atlas for the figure and the ground is one asset to wait for.
    loader->PreloadSplashArt("lily");
    ASSERT_TRUE(RunUntil([&] { return loader->IsPreloadDone("lily"); }));
    // The figure and the ground both ask for this atlas, yet the count is 1 and not 2.
    EXPECT_EQ(Atlases::GetReferenceCount("FullBody_Atlas"), 1);
    EXPECT_EQ(Atlases::GetReferenceCount("Ground_Atlas"), 0);
    loader->UnPreloadSplashArt("lily");
    EXPECT_EQ(Atlases::GetReferenceCount("FullBody_Atlas"), 0);
}

TEST_F(SplashArtLoaderTest, ASimpleLoaderKeepsTheShownArtUntilTheNextIsComplete) {
    Start(false);
    SplashArtSimpleLoader simple;
    simple.Init(parent.Get());
    int first = 0, replaced = 0, last = 0;
    simple.SpawnSplashArt("max", figure.Get(), ground.Get(), Counting(first));
    EXPECT_FALSE(IsShown(figure)) << "a new image stays hidden while its art loads";
    ASSERT_TRUE(RunUntil([&] { return first == 1; }));
    EXPECT_TRUE(Shows(figure, "FullBody_Atlas/max"));
    EXPECT_TRUE(Shows(ground, "Ground_Atlas/library"));
    EXPECT_TRUE(IsShown(figure) && IsShown(ground));

    simple.SpawnSplashArt("lily", figure.Get(), ground.Get(), Counting(replaced));
    EXPECT_TRUE(simple.IsLoading());
    EXPECT_TRUE(IsShown(figure));
    EXPECT_TRUE(Shows(figure, "FullBody_Atlas/max")) << "the old art stays until the new one is complete";
    // No frame has run since lily was asked for, so this request overtakes hers while she is still
    // loading.
    simple.SpawnSplashArt("ashford", figure.Get(), ground.Get(), Counting(last));
    ASSERT_TRUE(RunUntil([&] { return last == 1; }));
    // Gives a late callback for lily the time to arrive before the count of zero is checked.
    Frames(3);
    EXPECT_EQ(replaced, 0) << "a superseded request never calls back";
    EXPECT_TRUE(Shows(figure, "FullBody_Atlas/ashford"));
    EXPECT_TRUE(Shows(ground, "Ground_Atlas/courtyard"));
    // Three requests were made on the same images, but only ashford's is left, and the figure is
    // referenced once.
    EXPECT_EQ(simple.Loader()->SpawnCount(), 1);
    EXPECT_EQ(simple.Loader()->ImageReferenceCount(figure.Get()), 1);

    simple.DeSpawnSplashArt();
    EXPECT_EQ(simple.Loader()->SpawnCount(), 0);
    EXPECT_EQ(simple.Loader()->ImageReferenceCount(figure.Get()), 0);
    EXPECT_EQ(figure->GetSprite(), nullptr);
    simple.Dispose();
    EXPECT_EQ(Atlases::GetReferenceCount("FullBody_Atlas"), 0);
}

TEST_F(SplashArtLoaderTest, AnimatedArtIsOneInstanceUnderTheParentForEverySpawnOfIt) {
    Start(true);
    loader->SetSplashArtParent(parent.Get());
    Ref<SceneObject> delivered;
    // Each spawn writes its own id here, and that id is what releases it later, even when both
    // show the same art.
    Guid first, second;
    loader->SpawnSplashArt("max", first, figure.Get(), ground.Get(),
                           Bind(&listener, [&delivered](Ref<SceneObject> art) { delivered = art; }));
    ASSERT_TRUE(RunUntil([&] { return bool(delivered); }));
    int again = 0;
    loader->SpawnSplashArt("max", second, figure.Get(), ground.Get(), Counting(again));
    ASSERT_TRUE(RunUntil([&] { return again == 1; }));

    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(delivered->GetTransform()->Parent(), parent.Get());
    EXPECT_EQ(RectTransform::Of(delivered.Get())->AnchorMax(), Vector2(1, 1)) << "placed by its screen's setting";
    EXPECT_FALSE(IsShown(figure)) << "the animated art stands for the figure";
    EXPECT_TRUE(IsShown(ground));
    EXPECT_TRUE(Shows(ground, "Ground_Atlas/library"));
    // Unlike the shared animated instance, the ground counts one reference for each spawn, here
    // two. The first despawn takes it to 1 and keeps the sprite, and the second clears it.
    EXPECT_EQ(loader->ImageReferenceCount(ground.Get()), 2);

    loader->DeSpawnSplashArt(first);
    // Child counts are read after a frame, so that art removed by the despawn has left the parent
    // by then.
    Frame();
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_TRUE(Shows(ground, "Ground_Atlas/library")) << "the other spawn still uses the ground";
    loader->DeSpawnSplashArt(second);
    Frame();
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(ground->GetSprite(), nullptr);
    EXPECT_EQ(loader->SpawnCount(), 0);
}

TEST_F(SplashArtLoaderTest, RefusedAndEmptyRequestsAreLoggedAndNeverLeaveALoadBehind) {
    Start(false);
    int calls = 0;
    // Starts with a real id, so that finding it empty afterwards proves the refused spawn cleared
    // it.
    Guid id = Guid::NewGuid();
    ExpectError("Must set the splash art parent first before calling spawn.");
    loader->SpawnSplashArt("max", id, figure.Get(), ground.Get(), Counting(calls));
    EXPECT_TRUE(id.IsEmpty());

    loader->SetSplashArtParent(parent.Get());
    ExpectError("Can set splash art parent only one time.");
    loader->SetSplashArtParent(page->GetTransform());
    ExpectError("Character asset data not found for characterId: nobody");
    loader->SpawnSplashArt("nobody", id, figure.Get(), ground.Get(), Counting(calls));
    // An unknown character fails for a preload as for a spawn, and neither calls back, as the zero
    // below shows.
    loader->PreloadSplashArt("nobody", Bind(&listener, [&calls] { ++calls; }));
    EXPECT_TRUE(id.IsEmpty());
    // The expected text stops before the id, which is random on each run.
    ExpectError("Spawn container not found for spawnId: ");
    loader->DeSpawnSplashArt(Guid::NewGuid());
    ExpectError("Preload container not found for characterId: max");
    loader->UnPreloadSplashArt("max");
    Frames(3);
    EXPECT_EQ(calls, 0);

    // A ground without a picture name finishes at once; one without an atlas is not loaded.
    for (const char* characterId : {"nora", "sara"}) {
        SCOPED_TRACE(characterId);
        loader->SpawnSplashArt(characterId, id, figure.Get(), ground.Get(), Counting(calls));
        ASSERT_TRUE(RunUntil([&] { return loader->IsSpawnDone(id); }));
        // Released before the next turn of the loop, which overwrites id and would lose the only
        // handle to this spawn.
        loader->DeSpawnSplashArt(id);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(IsShown(ground)) << "sara's spawn does not load the ground, so it hides it";

    // Nothing to load is done at once.
    loader->SpawnSplashArt("max", id, nullptr, nullptr, Counting(calls));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(loader->IsSpawnDone(id));
    // The last spawn was never released by hand, so this shows that Dispose drops what is left.
    // TearDown disposes the loader again, so a second call has to be harmless.
    loader->Dispose();
    EXPECT_EQ(loader->SpawnCount(), 0);
    EXPECT_EQ(Atlases::GetReferenceCount("FullBody_Atlas"), 0);
    EXPECT_EQ(Atlases::GetReferenceCount("Ground_Atlas"), 0);
}

} // namespace
} // namespace pellinor
