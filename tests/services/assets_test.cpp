/*
 * Exercises asset handles, shared instances, atlas preloading, sprite and shader loading, and
 * remote downloads. Most loads finish some frames after they start, so a test typically starts
 * one, checks the state in between, steps the frames and checks the outcome. Callbacks that must
 * not come are bound to ADD_FAILURE, and expected error logs are announced before the code that
 * causes them. The first fixture works on small assets mounted in its constructor; the second
 * takes its catalogue and bundles from the test server.
 */
#include "engine/ui/image.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/assets/load_handle.h"
#include "game/services/assets/preload_visualizer.h"
#include "game/services/assets/prewarm_shader_manager.h"
#include "game/services/assets/remote_asset_manager.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "support/journey.h"

namespace pellinor {
namespace {

using Atlases = UISimpleAtlasSpriteHelper;

// Mounts the assets and puts what the tests create under one parent, so that leftovers can be
// counted. The asset manager is shared by address and stays a member of the fixture.
class Assets : public EngineTest {
protected:
    Assets() {
        SharedContext::Add(&assets);
        loader.Init(parent->GetTransform());
        // Each entry has its part: Card has an Image and Rock has none, the label "Warm" finds
        // both, and Clip can be found by "Odd" but not instantiated.
        Mount(R"(<image address="Card" labels="Warm"/><object address="Rock" labels="Warm"/>
                 <scene address="Cave"><object id="bat"/></scene><Timeline address="Clip" labels="Odd" duration="1"/>)");
        // The folder gives the atlas its name and the file gives the sprite its name:
        // "Icons.atlas/sun.svg" is loaded as "Icons/sun".
        for (const char* path : {"Icons.atlas/sun.svg", "Icons.atlas/moon.svg", "Flags.atlas/red.svg"})
            AssetLibrary::MountFile(path, R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    }

    // Released instances are gone from this count only after a frame, so the tests step one before
    // they expect a lower number.
    int InstanceCount() const { return parent->GetTransform()->ChildCount(); }
    // The callback keeps a reference to the counter, so the counter has to outlive the load; the
    // fixture's own members do.
    Callback<> Counting(int& count) {
        return Bind(&listener, [&count] { ++count; });
    }

    AssetManager assets;
    SingleSceneObjectLoader loader;
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    int loaded = 0, failed = 0;
};

TEST_F(Assets, HandlesReportOnceAndNeverAfterTheirRelease) {
    ExpectError("Failed to load asset Nothing");
    const auto card = assets.InstantiateAsync<Image>(
        "Card", parent->GetTransform(), Bind(&listener, [&](Ref<Image> image) { loaded += image != nullptr; }));
    // A failed load still calls back, with a null image, and that is what raises `failed`.
    const auto missing =
        assets.LoadComponentAsync<Image>("Nothing", Bind(&listener, [&](Ref<Image> image) { failed += !image; }));
    const auto abandoned = assets.InstantiateAsync("Rock", parent->GetTransform(), [] { ADD_FAILURE(); });
    // Released before its first frame, this handle must neither call back nor leave a Rock under
    // the parent.
    abandoned->Release();
    const Callback<Ref<Image>> quitter = Bind(&listener, [](Ref<Image>) { ADD_FAILURE(); });
    card->SubscribeLoadCompletedEvent(quitter);
    card->UnsubscribeLoadCompletedEvent(quitter);
    EXPECT_FALSE(card->IsOnLoadcompletedCalled());
    Frames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(card->IsOnLoadcompletedCalled());
    // Being done says nothing about the outcome: the failed load is done, but neither successful
    // nor valid.
    EXPECT_TRUE(missing->IsDone() && !missing->IsSuccess() && !missing->IsValid());

    card->Release();
    // A second release of the same handle must do no harm.
    card->Release();
    Frame();
    EXPECT_EQ(InstanceCount(), 0);
    // A released handle answers -1, which cannot be mistaken for a load at 0 percent.
    EXPECT_EQ(card->GetPercentComplete(), -1);
    EXPECT_FALSE(card->IsOnLoadcompletedCalled());
}

TEST_F(Assets, AnAdditiveSceneUnloadsOnlyAsynchronously) {
    const auto cave = assets.LoadSceneAsync("Cave", SceneLoadMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return cave->IsSuccess(); }));
    ExpectError("do not call Release");
    // A scene handle answers a plain release with an error. The handle must still be usable
    // afterwards, because the next line unloads the scene through it.
    cave->Release();
    const RoutineHandle unload = cave->ReleaseAsync();
    EXPECT_TRUE(RunUntil([&] { return !unload.IsRunning(); }));
    EXPECT_FALSE(Scenes::IsLoaded("Cave"));
}

TEST_F(Assets, OneInstanceServesEveryIdAndAReleasedIdIsNotCalledBack) {
    const Guid quitter = loader.LoadAssetInstance("Card", [] { ADD_FAILURE(); });
    const Guid first = loader.LoadAssetInstance("Card", Counting(loaded));
    // This gives up one id while the shared load is still running; `first` must get its instance
    // all the same.
    loader.ReleaseAssetInstance(quitter);
    Frames(2);
    const Guid second = loader.LoadAssetInstance("Card", Counting(loaded));
    // One call is for `first` and one for `second`. No frame has passed since the second request,
    // so an instance that already exists is reported at once.
    EXPECT_EQ(loaded, 2);

    loader.ReleaseAssetInstance(first);
    Frame();
    // `second` still holds the instance; it goes only with the last id.
    EXPECT_EQ(InstanceCount(), 1);
    loader.ReleaseAssetInstance(second);
    Frame();
    EXPECT_EQ(InstanceCount(), 0);
    EXPECT_FALSE(loader.HasAssetReferences());
}

TEST_F(Assets, AGroupWaitsForAllNamesAndLeavesOutTheFailedOnes) {
    ExpectError("Nothing");
    // Caused by asking for the group's instances before the load has finished, as the first
    // TryGetInstancesByGroupId does.
    ExpectError("loading process isn't complete");
    const Guid group = loader.LoadAssetInstanceGroup({"Card", "Nothing", "Rock"}, Counting(loaded));
    EXPECT_FALSE(loader.TryGetInstancesByGroupId(group));
    Frames(3);
    // The group calls back once, not once per name, and a failed name does not prevent it.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(loader.TryGetInstancesByGroupId(group)->Keys(), (std::vector<std::string>{"Card", "Rock"}));
    EXPECT_TRUE(loader.IsAssetInstanceGroupExist(group));
    loader.ReleaseAssetInstanceGroup(group);
    EXPECT_FALSE(loader.IsAssetInstanceGroupExist(group));
    EXPECT_FALSE(loader.HasAssetReferences());
}

TEST_F(Assets, AHandleSurvivesBeingReleasedInsideItsOwnLoad) {
    InstanceHandle<Image> holder, closer;
    holder.Load(LoadSource::Instance(loader, "Card"));
    Frames(2);
    ASSERT_TRUE(holder);

    // Card is already loaded, so the callback runs inside Load and releases the handle before Load
    // has returned. The handle must not take the reference back afterwards: the count stays at 1,
    // which is the holder's.
    closer.Load(LoadSource::Instance(loader, "Card"), Bind(&listener, [&] { closer.Release(); }));
    EXPECT_FALSE(closer.IsHeld());
    EXPECT_EQ(loader.GetReferenceCountByAssetName("Card"), 1);
    // Assigning an empty handle releases what the old one held, which takes the count from 1 to 0.
    holder = {};
    EXPECT_FALSE(loader.HasAssetReferences());
}

TEST_F(Assets, AFailedHandleReleasesWhatItHeldAndTellsItsOwner) {
    ExpectError("Nothing");
    ExpectError("Failed to load Rock");
    InstanceHandle<Image> missing, ofAnotherKind;
    LoadHandle atlases;
    missing.Load(LoadSource::Instance(loader, "Nothing"), Counting(loaded), Counting(failed));
    // Rock loads but has no Image, so the handle fails with an instance already made and has to
    // remove it again.
    ofAnotherKind.Load(LoadSource::Instance("Rock", parent->GetTransform()), Counting(loaded), Counting(failed));
    // Icons exists and the other atlas does not. The failure of one must give back the reference
    // to the other, hence the count of 0 below.
    atlases.Load(LoadSource::Atlases({"Icons", "Nothing"}), Counting(loaded), Counting(failed));
    Frames(3);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failed, 3);
    EXPECT_TRUE(missing.HasFailed());
    EXPECT_FALSE(loader.HasAssetReferences());
    EXPECT_EQ(InstanceCount(), 0);
    EXPECT_EQ(Atlases::GetReferenceCount("Icons"), 0);
}

TEST_F(Assets, OnlyTheLastOverlappingPreloadCallsBackAndSharedAtlasesStay) {
    PreloadVisualizer screen;
    screen.Init();
    screen.Preload({.Atlases = {"Icons"}}, [] { ADD_FAILURE(); });
    // This overlaps the preload above and takes its place, so only this one calls back.
    screen.Preload({.Atlases = {"Icons", "Flags"}}, Counting(loaded));
    // Taken outside the screen, this reference is what keeps Icons loaded after the screen is
    // disposed.
    Atlases::PreloadAtlases({"Icons"});
    const Guid flags = screen.PreloadAtlases({"Flags"}, {});
    EXPECT_FALSE(screen.IsPreloadAtlasesDone(flags));
    Frames(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(screen.IsPreloadAtlasesDone(flags));
    screen.Dispose();
    EXPECT_TRUE(Atlases::TryGetSpriteFromPreloadedAtlas("Icons", "sun"));
    // Flags was held twice, by the preload and by the separate request. Disposing the screen gives
    // up both.
    EXPECT_FALSE(Atlases::TryGetPreloadedAtlas("Flags"));
}

// A screen with no atlases goes on at once; one left before its atlases came is never called back and holds none.
TEST_F(Assets, APreloadWithoutAtlasesCallsBackAtOnceAndOneLeftEarlyNever) {
    PreloadVisualizer screen;
    screen.Init();
    screen.Preload({}, Counting(loaded));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(screen.IsPreloadDone());

    screen.Preload({.Atlases = {"Icons"}}, Counting(loaded));
    EXPECT_FALSE(screen.IsPreloadDone());
    // The reference is counted when the load starts, not when the atlas arrives, so leaving early
    // has something to give back.
    EXPECT_EQ(Atlases::GetReferenceCount("Icons"), 1);
    screen.Dispose();
    EXPECT_TRUE(screen.IsPreloadDone());
    EXPECT_FALSE(screen.IsInitialized());
    // Gives the abandoned load time to finish; a late callback would raise `loaded` to 2.
    Frames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Atlases::GetReferenceCount("Icons"), 0);
}

TEST_F(Assets, AnImageKeepsItsSpriteUntilTheNextIsReadyAndFallsBackWithoutOne) {
    const Ref<Image> image = Build("<image/>")->GetComponent<Image>();
    const auto blank = AssetLibrary::Load<Sprite>("Flags/red");
    const auto shows = [&](const char* address) { return image->GetSprite() == AssetLibrary::Load<Sprite>(address); };
    UISimpleAtlasSpriteLoader sprites(blank);
    EXPECT_EQ(sprites.DefaultSprite(), blank);

    sprites.LoadSprite(image, "Icons", "sun", 1, 0, [] { ADD_FAILURE(); });
    // The numbers are the alpha once the sprite is shown and the alpha while it loads: 0 right
    // after the call, 0.5 two frames later. A newer request for the same image silences the older
    // one, even for the same sprite.
    sprites.LoadSprite(image, "Icons", "sun", 0.5f, 0, Counting(loaded));
    EXPECT_EQ(image->Alpha(), 0);
    Frames(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(image->Alpha(), 0.5f);

    sprites.LoadSprite(image, "Icons", "moon");
    // Without alphas given, the old sprite stays visible until the new one is ready.
    EXPECT_TRUE(shows("Icons/sun"));
    Frames(2);
    EXPECT_TRUE(shows("Icons/moon"));

    // With the atlas preloaded, a sprite that it lacks is known to be missing at once, so the
    // fallback below needs no frame.
    Atlases::PreloadAtlases({"Icons"});
    Frames(2);
    sprites.LoadSprite(image, "Icons", "comet");
    EXPECT_EQ(image->GetSprite(), blank);
    for (int i = 0; i < 2; ++i)
        sprites.LoadSprite(image, "Icons", "", 1, 1, Counting(loaded));
    // Both requests with an empty name call back without a frame, which takes the count from 1 to
    // 3.
    EXPECT_EQ(loaded, 3);

    UISpriteSheetLoader sheet;
    sheet.LoadSprite(image, "Icons", "sun");
    Frames(2);
    EXPECT_TRUE(shows("Icons/sun"));
    sheet.Dispose();
    // The sheet loader was not given `blank`, yet disposing it must bring the image back to that
    // sprite.
    EXPECT_EQ(image->GetSprite(), blank);
}

TEST_F(Assets, APrewarmReportsEachInstanceAndLeavesNone) {
    const Ref<PrewarmShaderManager> prewarm = parent->AddComponent<PrewarmShaderManager>();
    ExpectError("Prewarm is already running");
    prewarm->StartPrewarm({"Warm"}, {}, [] { ADD_FAILURE(); });
    Frames(2);
    std::vector<float> progress;
    // Starting while the first prewarm runs logs the expected error, and the new prewarm takes
    // over: the first never calls back.
    prewarm->StartPrewarm({"Warm"}, Bind(&listener, [&](float fraction, int, int) { progress.push_back(fraction); }),
                          Bind(&listener, [&](bool isSuccess) { loaded += isSuccess; }));
    Frames(10);
    // There is one report more than there are instances. Card and Rock make three, and the last
    // two are 0.45 apart, an equal step for each instance.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[1], 0.55f);
    EXPECT_FLOAT_EQ(progress[2], 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(InstanceCount(), 0);
}

// A label that nothing carries finishes at once; an address that cannot be instantiated still counts; a manager
// destroyed mid-way releases what it made and calls nobody back.
TEST_F(Assets, APrewarmCountsAFailedInstanceAndStopsSilentlyWithItsManager) {
    const Ref<PrewarmShaderManager> prewarm = parent->AddComponent<PrewarmShaderManager>();
    std::vector<float> progress;
    const auto onProgress = [&] {
        return Bind(&listener, [&](float fraction, int, int) { progress.push_back(fraction); });
    };
    std::vector<bool> finished;
    const auto onFinished = [&] { return Bind(&listener, [&](bool isSuccess) { finished.push_back(isSuccess); }); };

    prewarm->StartPrewarm({"Nothing"}, onProgress(), onFinished());
    Frames(3);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(progress.empty()) << "no progress without a location";

    ExpectError("Failed to load asset Clip");
    ExpectError("PrewarmShaderManager: failed to instantiate game object using addressable name: Clip");
    finished.clear();
    prewarm->StartPrewarm({"Odd", "Warm"}, onProgress(), onFinished());
    Frames(10);
    EXPECT_EQ(finished, std::vector<bool>{true}) << "a failed instance still ends the prewarm well";
    // "Odd" adds Clip to Card and Rock, so three instances give four reports, with the failed one
    // counted.
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_EQ(InstanceCount(), 0);

    finished.clear();
    // The manager sits on an object of its own, so that it can be destroyed without taking the
    // fixture's parent along.
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    const Ref<PrewarmShaderManager> doomed = holder->AddComponent<PrewarmShaderManager>();
    doomed->StartPrewarm({"Warm"}, {}, onFinished());
    // Waits for the first instance, so that the destruction falls in the middle of the prewarm.
    RunUntil([&] { return holder->GetTransform()->ChildCount() > 0; });
    DestroyImmediate(holder.Get());
    Frames(10);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(Count(FindComponents<Image>(true)), 0) << "the instances went with their manager";
}

class RemoteAssets : public Journey {
protected:
    using Status = DownloadAssetStatusEnum;

    RemoteAssets() {
        remote->EventDownloadResult.Add(&listener, [this](Status status) { results.push_back(status); });
    }

    bool LoadCatalog() {
        const std::string config = Server().ConfigUrl();
        // The search starts at index 7, past the two slashes of the scheme, and finds the slash
        // that ends the host. For a host of four letters that is index 11, and the first 11
        // characters are kept.
        const std::string origin = config.substr(0, config.find('/', std::string_view("http://").size()));
        // Stays empty until the answer comes, so that a failed load ends the wait as well and is
        // not taken for a missing answer.
        std::optional<bool> isLoaded;
        remote->StartLoadRemoteCatalogProcess(origin + "/cdn/content//",
                                              Bind(&listener, [&](bool result) { isLoaded = result; }));
        EXPECT_TRUE(RunUntil([&] { return isLoaded.has_value(); }));
        EXPECT_FALSE(remote->IsLoadingRemoteCatalog());
        return isLoaded == true;
    }
    // Starts a download and steps the game until no progression is left, whether it succeeded or
    // failed. A download still running is cancelled by the new start.
    Status Download(Callback<std::string> onError = {}) {
        remote->StartDownloadAssetProcess("Preload", onError);
        RunUntil([&] { return !remote->TryGetDownloadProgression(); });
        return remote->LatestDownloadAssetStatus();
    }

    Ref<RemoteAssetManager> remote = SceneObject::Create("Remote")->AddComponent<RemoteAssetManager>();
    std::vector<Status> results;
};

TEST_F(RemoteAssets, DownloadsWhatIsMissingOnce) {
    ASSERT_TRUE(LoadCatalog());
    int64_t size = 0;
    remote->GetAssetSizeToDownload("Preload", Bind(&listener, [&](bool, int64_t bytes) { size = bytes; }));
    ASSERT_TRUE(RunUntil([&] { return size > 0; }));
    remote->StartDownloadAssetProcess("Preload", {}, size);
    EXPECT_EQ(Download(), Status::Success);
    // The download started with the size is replaced by the one inside Download(), so its
    // cancellation is reported first.
    EXPECT_EQ(results, (std::vector{Status::Canceled, Status::Success}));
    EXPECT_TRUE(AssetLibrary::Contains("SoundGroups_Game"));

    // From here on a progress report is a failure: everything is already present, so the second
    // download must succeed without fetching.
    remote->EventDownloadProgressUpdated.Add([] { ADD_FAILURE(); });
    ASSERT_TRUE(LoadCatalog());
    EXPECT_EQ(Download(), Status::Success);
}

TEST_F(RemoteAssets, ReportsFailuresAndRecovers) {
    ExpectError("fail to LoadContentCatalog");
    // Without `always` the fault strikes once, which is why the second attempt succeeds with
    // nothing cleared.
    Server().InjectFault({.path = "catalog_root"});
    EXPECT_FALSE(LoadCatalog());
    ASSERT_TRUE(LoadCatalog());

    ExpectError("fail to download dependencies");
    // This fault lasts until ClearFaults, so that retries cannot get past it.
    Server().InjectFault({.path = ".bundle", .always = true});
    std::string error;
    EXPECT_EQ(Download(Bind(&listener, [&](const std::string& text) { error = text; })), Status::FailToDownload);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(remote->LatestDownloadAssetError(), error);
    Server().ClearFaults();
    EXPECT_EQ(Download(), Status::Success);
    // A successful download also wipes the error text of the failed one.
    EXPECT_EQ(remote->LatestDownloadAssetError(), "");
}

} // namespace
} // namespace pellinor
