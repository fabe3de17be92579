/*
 * Checks how assets reach the game: from bundle text, from mounted files, from a catalogue on a
 * server and from single picture addresses. Loads return operations that finish in later frames,
 * so the tests either step frames or wait in Finish before they read a result. CatalogTest serves
 * a tiny bundle whose edition and name can change during a test, while SandboxContentTest uses the
 * sandbox server and its injected faults. Restart separates what is kept on disk from what is
 * merely loaded.
 */
#include "engine/content/bundle.h"
#include "engine/content/content.h"
#include "engine/content/image_cache.h"
#include "engine/content/remote_content.h"
#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/os/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "platform_test.h"
#include "support/engine/scripted_server.h"

#include <atomic>

namespace engine {
namespace {

using testing::HasSubstr;

TEST(Bundle, RefusesWhatIsCutShortOrLeavesItsFolder) {
    // An entry is a name line, a length line and then that many bytes. The three bytes here
    // include a line break, and the next name follows them directly, so the length alone marks
    // where an entry ends.
    const auto entries = TryReadBundle("a/b.txt\n3\nx\nyempty\n0\n");
    ASSERT_TRUE(entries && entries->size() == 2);
    EXPECT_EQ(entries->front().bytes, "x\ny");
    // In order: fewer bytes than promised, a negative length, a length with a letter in it, no
    // length, and three names that lead out of the folder. The last one enters a but then climbs
    // two levels.
    for (const char* bad : {"a\n4\nxyz", "a\n-1\nx", "a\n1x\nx", "a\n", "../a\n1\nx", "/a\n1\nx", "a/../../b\n1\nx"})
        EXPECT_FALSE(TryReadBundle(bad)) << bad;
}

using ContentTest = PlatformTest;

TEST_F(ContentTest, LoadsCompleteOnceInTheNextFrameUnlessReleased) {
    AssetLibrary::MountFile("note.txt", "hello");
    std::vector<std::string> seen;
    const auto note =
        Bind(&listener, [&](const Shared<TextAsset>& asset) { seen.push_back(asset ? asset->Text() : "-"); });
    // All three loads share one callback, so the order and number of its calls can be read from
    // seen. A missing asset still calls back, with null, which is recorded as "-".
    const auto missing = Content::Load<TextAsset>("missing", note);
    Content::Load<TextAsset>("note", note);
    // Released before the next frame, so this load must not call back: "hello" appears once, not
    // twice.
    Content::Load<TextAsset>("note", note)->Release();
    EXPECT_FALSE(missing->IsDone());

    Frames(2);
    EXPECT_THAT(seen, testing::ElementsAre("-", "hello"));
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->IsSuccess());
}

TEST_F(ContentTest, AnInstanceGoesWithItsHandleButNotWithItsTemplate) {
    Mount(R"(<object address="Crate" labels="Props Wood" position="1 2 3"/><object address="Broken" colour="red"/>)");
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> doomedParent = SceneObject::Create("Doomed");
    const auto original = Content::Load<Template>("Crate");
    const auto instance = Content::Instantiate("Crate", parent->GetTransform());
    const auto orphan = Content::Instantiate("Crate", doomedParent->GetTransform());
    const auto broken = Content::Instantiate("Broken");
    const auto listed = Content::ListByLabel({"Props", "Wood"});
    // The parent goes before the frame in which the instance would be made, so that operation has
    // to finish as a failure.
    Destroy(doomedParent);
    // Has to stand before Frame, which is where the unknown attribute of Broken is reported.
    ExpectError("colour");
    Frame();
    EXPECT_TRUE(orphan->IsDone() && !orphan->IsSuccess());
    EXPECT_TRUE(broken->IsDone() && !broken->IsSuccess());
    EXPECT_THAT(listed->Result(), testing::ElementsAre("Crate"));

    // Giving up the template's handle must not take away the instance made from it.
    original->Release();
    Frame();
    EXPECT_EQ(instance->Result()->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    instance->Release();
    // A second release of the same handle has no further effect.
    instance->Release();
    Frame();
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
}

/// A server of one bundle with one text in it, which a test may republish.
class CatalogTest : public PlatformTest {
public:
    // Waits until the operation is done and hands it back, so that a call can be wrapped and its
    // result read in one expression. The wait is an EXPECT, so a timeout is reported but does not
    // end the test.
    template <class T>
    Shared<Operation<T>> Finish(Shared<Operation<T>> operation) {
        EXPECT_TRUE(AwaitTraffic([&] { return operation->IsDone(); }));
        return operation;
    }
    // Any request other than the one for the bundle gets the catalogue. Its size and hash are
    // computed from the current bundle, so the two agree for whatever edition is set.
    void Answer(ScriptedConnection& client) const {
        // The length is fixed at 1, so an edition has to be a single digit. The whole bundle is
        // then 12 bytes: 8 for the name, 1 for the length, 2 line breaks and the digit.
        const std::string bundle = fmt::format("note.txt\n1\n{}", edition.load());
        if (client.request.starts_with("GET /notes.bundle "))
            return client.Reply(bundle);
        client.Reply(fmt::format(
            R"({{"version":"{}","bundles":[{{"name":"{}","size":{},"sha256":"{}","labels":["Preload"]}}]}})",
            edition.load(), bundleName.load(), bundle.size(), HexEncode(Sha256(bundle))));
    }
    Shared<Operation<bool>> LoadCatalog() { return Finish(Remote().LoadCatalog(peer.Address("/catalog_root.json"))); }
    static RemoteContent& Remote() { return Service<RemoteContent>(); }
    static std::string Note() { return AssetLibrary::Load<TextAsset>("note")->Text(); }

    // Atomic because a test changes these while the server may be answering with them.
    std::atomic<int> edition = 1;
    std::atomic<const char*> bundleName = "notes.bundle";
    // Declared last, so that the values Answer reads exist before the server starts and are
    // destroyed after it.
    ScriptedServer peer{[this](ScriptedConnection& client) { Answer(client); }};
};

TEST_F(CatalogTest, AnUpdateReplacesWhatIsLoadedAndWhatIsKept) {
    LoadCatalog();
    Finish(Remote().Download("Preload"));
    EXPECT_EQ(Note(), "1");
    EXPECT_FALSE(Finish(Remote().CheckForUpdate())->Result());

    edition = 2;
    EXPECT_TRUE(Finish(Remote().CheckForUpdate())->Result());
    Finish(Remote().ApplyUpdate());
    // The new edition is not held yet, so its full 12 bytes are due. A label that no bundle
    // carries needs nothing.
    EXPECT_EQ(Finish(Remote().GetDownloadSize("Preload"))->Result(), 12);
    EXPECT_EQ(Finish(Remote().GetDownloadSize("Other"))->Result(), 0);
    Finish(Remote().Download("Preload"));
    EXPECT_EQ(Note(), "2");
    // One file is left, so the bundle of the first edition has been removed from disk.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir / "content"), {}), 1);
}

TEST_F(CatalogTest, AKeptBundleIsUsedOnlyWhileItIsSound) {
    LoadCatalog();
    Finish(Remote().Download("Preload"));
    Restart();
    // Loading the catalogue is enough to bring back a kept bundle; there is no Download in this
    // run.
    LoadCatalog();
    EXPECT_EQ(Note(), "1");

    // The replacement has the same 12 bytes in length and differs in its digit alone, so the size
    // cannot give it away and the hash has to.
    ASSERT_TRUE(TryWriteFile(std::filesystem::directory_iterator(dataDir / "content")->path(), "note.txt\n1\n7"));
    Restart();
    LoadCatalog();
    EXPECT_FALSE(AssetLibrary::Contains("note"));
    EXPECT_EQ(Finish(Remote().GetDownloadSize("Preload"))->Result(), 12);
}

TEST_F(CatalogTest, ReportsAnUnsafeNameAFailedWriteAndAMissingCatalogue) {
    bundleName = "../notes.bundle";
    EXPECT_THAT(LoadCatalog()->Error(), HasSubstr("plain file name"));
    // The refused catalogue is not put to use, so there is nothing to download from it.
    EXPECT_FALSE(Finish(Remote().Download("Preload"))->IsSuccess());

    bundleName = "notes.bundle";
    // A plain file now holds the path of the content folder, which makes storing the bundle fail
    // although its download succeeds.
    ASSERT_TRUE(TryWriteFile(dataDir / "content", "a file where the folder should be"));
    LoadCatalog();
    EXPECT_THAT(Finish(Remote().Download("Preload"))->Error(), HasSubstr("Unable to write data"));
}

TEST_F(ContentTest, APictureIsFetchedOnceAndAnythingElseIsNotKept) {
    std::atomic<int> served = 0;
    const ScriptedServer peer([&](ScriptedConnection& client) {
        ++served;
        client.Reply(client.request.starts_with("GET /banner") ? R"(<svg width="40" height="20"/>)" : "<html/>");
    });
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Service<ImageCache>().IsCached(peer.Address("/banner")), run > 0);
        const auto banner = Service<ImageCache>().Load(peer.Address("/banner"));
        const auto page = Service<ImageCache>().Load(peer.Address("/page"));
        ASSERT_TRUE(AwaitTraffic([&] { return banner->IsDone() && page->IsDone(); }));
        EXPECT_EQ(banner->Result()->Size(), Vector2(40, 20));
        EXPECT_FALSE(page->IsSuccess());
        Restart();
    }
    // The first run fetches both addresses. The second takes the banner from the cache and asks
    // again for the page, which was not a picture: 2 + 1 = 3.
    EXPECT_EQ(served, 3);
}

class SandboxContentTest : public SandboxedTest {
public:
    template <class T>
    Shared<Operation<T>> Finish(Shared<Operation<T>> operation) {
        EXPECT_TRUE(RunUntil([&] { return operation->IsDone(); }));
        return operation;
    }
    // Comparing the error text instead of a flag makes a failed load print its reason.
    void SetUp() override { ASSERT_EQ(Finish(remote.LoadCatalog(server.CatalogUrl()))->Error(), ""); }
    int64_t BytesNeeded() { return Finish(remote.GetDownloadSize("Preload"))->Result(); }

    RemoteContent& remote = Service<RemoteContent>();
};

TEST_F(SandboxContentTest, ADamagedDownloadIsRefusedAndTheNextFetchesOnlyWhatIsMissing) {
    const int64_t total = BytesNeeded();
    for (const sandbox::FaultKind kind : {sandbox::FaultKind::Corrupt, sandbox::FaultKind::Truncate}) {
        // A fault spoils one download: the one after the loop succeeds without anything being
        // reset.
        server.InjectFault({.path = "/sounds.bundle", .kind = kind});
        EXPECT_THAT(Finish(remote.Download("Preload"))->Error(), HasSubstr("sounds.bundle"));
        EXPECT_FALSE(AssetLibrary::Contains("slash"));
    }
    // More than nothing is missing, because sounds.bundle was refused, but less than the total,
    // because the other bundles that arrived were kept.
    EXPECT_THAT(BytesNeeded(), testing::AllOf(testing::Gt(0), testing::Lt(total)));

    EXPECT_TRUE(Finish(remote.Download("Preload"))->IsSuccess());
    EXPECT_EQ(BytesNeeded(), 0);
    EXPECT_TRUE(AssetLibrary::Contains("slash"));
}

TEST_F(SandboxContentTest, ADownloadShowsProgressAndCanBeCancelled) {
    server.InjectFault({.path = "/sounds.bundle", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    // The callback must not run, as the download is released before it is complete.
    const auto download = remote.Download("Preload", [] { ADD_FAILURE(); });
    Seconds(1);
    // Strictly between 0 and 1: something has arrived, while sounds.bundle is held back for two
    // seconds.
    EXPECT_THAT(download->Progress(), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    download->Release();
    // Three seconds have now passed since the start, beyond the delay, so a download that had gone
    // on in spite of the release would have had time to finish.
    Seconds(2);
    EXPECT_GT(BytesNeeded(), 0);
}

} // namespace
} // namespace engine
