#include "engine/scene/scene_object.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/services/assets/asset_manager.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

RecruitedCharacterModel Cadet(std::string id, bool isDuplicate) {
    RecruitedCharacterModel model{.CharacterId = std::move(id)};
    model.CharacterInfo = {.IsNew = !isDuplicate, .CharacterName = "character/nora/name", .CharacterRarity = 4};
    if (isDuplicate)
        model.ShardInfo = {.HaveShard = true,
                           .CharacterShardAmountLocalizationKey = "recruitment/result/x-amount",
                           .CharacterShardAmountLocalizationParams = {"5"},
                           .ForsakenShardAmountLocalizationKey = "recruitment/result/forsaken-shard-converted",
                           .ForsakenShardAmountLocalizationParams = {"1"}};
    return model;
}

/// The result pages as the game ships them, without a recruitment behind them.
class RecruitmentResultSummaryTest : public UITest {
protected:
    RecruitmentResultSummaryTest() {
        SharedContext::Add<AssetManager>(&assets);
        AllowError("soundPlayingManager is null");
        AllowError("LocalizationManager is null");
        AssetLibrary::MountFolder(AssetsDir() / "content" / "recruitment");
        page = Build(R"(<use template="ResultRecruitOverlayCanvas"/>)");
        summary = page->GetComponent<UIRecruitmentResultOverlayCanvas>()->ResultsMultipleSummary();
        background = Build(R"(<panel active="false"/>)");
        summary->Init(background);
    }

    ~RecruitmentResultSummaryTest() override { SharedContext::Remove<AssetManager>(); }

    UIRecruitmentResultSummaryModel Model() const {
        return {.TotalForsakenShardAmount = 7,
                .RecruitedCharacters = {Cadet("nora", false), Cadet("sara", true), Cadet("nora", true)},
                .IsShardNodeGroupActive = true};
    }

    AssetManager assets;
    Ref<SceneObject> page;
    Ref<SceneObject> background;
    Ref<UIRecruitmentResultMultipleSummary> summary;
};

TEST_F(RecruitmentResultSummaryTest, TheCardsComeFromTheirAssetAndOnlyDuplicatesFlip) {
    summary->Display(Model());
    ASSERT_TRUE(RunUntil([&] { return summary->Cards().size() == 3; }));
    EXPECT_TRUE(summary->IsActiveSelf());
    EXPECT_TRUE(background->IsActiveSelf());
    EXPECT_EQ(
        page->FindById("resultsMultipleSummary")->FindById("forsakenShardAmountText")->GetComponent<Text>()->GetText(),
        "7");
    EXPECT_FALSE(summary->Cards()[0]->IsFlip());
    EXPECT_TRUE(summary->Cards()[1]->IsFlip());

    UIRecruitmentResultSummaryModel shorter = Model();
    shorter.RecruitedCharacters.resize(1);
    shorter.IsRewardPending = true;
    shorter.IsShardNodeGroupActive = false;
    summary->Display(shorter);
    EXPECT_EQ(summary->Cards().size(), 1u) << "the loaded card serves at once";
    EXPECT_FALSE(page->FindById("shardNodeGroup")->IsActiveSelf());
    EXPECT_TRUE(page->FindById("rerollGuideTitleText")->IsActiveSelf());

    summary->Hide();
    EXPECT_FALSE(background->IsActiveSelf());
    summary->Display({});
    ExpectError("[UIRecruitmentResultMultipleSummary].Display : character model is empty");
    EXPECT_FALSE(summary->IsActiveSelf());
}

// A card that turned over to a duplicate's shards in one recruitment shows the face of the new cadet that takes its
// place in the next one, with its name and "New" tag, and no shards over them.
TEST_F(RecruitmentResultSummaryTest, ACardThatShowedADuplicatesShardsShowsTheNewCadetOfTheNextRecruitment) {
    UIRecruitmentResultSummaryModel duplicates = Model();
    duplicates.RecruitedCharacters = {Cadet("sara", true), Cadet("nora", true)};
    page->SetActive(true);
    summary->Display(duplicates);
    ASSERT_TRUE(RunUntil([&] { return summary->Cards().size() == 2; }));
    Seconds(1);
    const auto shards = [&](int index) { return summary->Cards()[index]->GetSceneObject()->FindById("shardPanel"); };
    ASSERT_TRUE(shards(0)->IsActiveInHierarchy()) << "the duplicate has turned over";
    summary->Hide();
    Seconds(1);

    UIRecruitmentResultSummaryModel fresh = Model();
    fresh.RecruitedCharacters = {Cadet("nora", false), Cadet("sara", true)};
    summary->Display(fresh);
    Seconds(1);
    ASSERT_EQ(summary->Cards().size(), 2u);
    const Ref<SceneObject> card = summary->Cards()[0]->GetSceneObject();
    EXPECT_FALSE(shards(0)->IsActiveInHierarchy()) << "the last recruitment's shards cover the new cadet";
    EXPECT_TRUE(card->FindById("characterInfo")->IsActiveInHierarchy());
    EXPECT_TRUE(card->FindById("newTag")->IsActiveInHierarchy());
    EXPECT_TRUE(shards(1)->IsActiveInHierarchy()) << "the next duplicate turns over again";
}

// The single draw's summary shows its forsaken shards only when it may and there are some.
TEST_F(RecruitmentResultSummaryTest, TheSingleSummaryShowsTheForsakenShardsOnlyWhenItMayAndThereAreSome) {
    const Ref<UIRecruitmentResultSingleSummary> single =
        page->GetComponent<UIRecruitmentResultOverlayCanvas>()->ResultSingleSummary();
    single->Init(nullptr);
    const Ref<SceneObject> group = page->FindById("summaryShardNodeGroup");
    struct Case {
        int total;
        bool isGroupActive;
        bool isShown;
    };
    for (const Case& each : {Case{5, true, true}, Case{0, true, false}, Case{5, false, false}}) {
        SCOPED_TRACE(testing::Message() << each.total << " " << each.isGroupActive);
        single->Display({.TotalForsakenShardAmount = each.total,
                         .RecruitedCharacters = {Cadet("sara", true)},
                         .IsShardNodeGroupActive = each.isGroupActive});
        EXPECT_TRUE(single->IsActiveSelf());
        EXPECT_EQ(group->IsActiveSelf(), each.isShown);
        EXPECT_EQ(page->FindById("summaryForsakenShardAmountText")->GetComponent<Text>()->GetText(),
                  std::to_string(each.total));
        single->Hide();
        EXPECT_FALSE(single->IsActiveSelf());
    }
    single->Display({});
    ExpectError("[UIRecruitmentResultSingleSummary].Display : character model is empty");
    EXPECT_FALSE(single->IsActiveSelf());
    single->Dispose();
}

TEST_F(RecruitmentResultSummaryTest, ACardAssetThatIsNotThereIsReportedAndShowsNothing) {
    for (const auto& [attribute, error] : std::vector<std::pair<std::string, std::string>>{
             {"", "LoadAsset : asset name is null"},
             {R"(cardAssetName="NoSuchCard")", "LoadAsset : load asset failed"}}) {
        const Ref<SceneObject> panel = Build("<panel><UIRecruitmentResultMultipleSummary " + attribute +
                                             R"(/><panel id="cardContainer"/><text id="forsakenShardAmountText"/>
                 <text id="rerollGuideTitleText"/><panel id="shardNodeGroup"/></panel>)");
        const Ref<UIRecruitmentResultMultipleSummary> other = panel->GetComponent<UIRecruitmentResultMultipleSummary>();
        other->Init(nullptr);
        AllowError("NoSuchCard");
        other->Display(Model());
        Frames(3);
        ExpectError("[UIRecruitmentResultMultipleSummary]." + error);
        EXPECT_TRUE(other->Cards().empty()) << error;
    }
}

} // namespace
} // namespace pellinor
