/*
 * Checks the models behind the recruitment banners and the currency popups. The fixture signs in,
 * asks the controller for its campaigns and keeps what the update event delivers; the banner tests
 * then turn a campaign into a model and inspect its kind, buttons, guarantee and remaining time.
 * Cases that need other prices or settings work on copies of the records, because the campaign map
 * holds shared pointers. The popup models are built from plain numbers and need no fixture.
 */
#include "game/data/game_data_manager.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/visualizers/recruitment_main_visualizer.h"
#include "game/recruitment/visualizers/recruitment_modal_visualizer.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// The banner models of the sample campaigns, for a new player.
class RecruitmentMainVisualizerTest : public BackendTest {
protected:
    RecruitmentMainVisualizerTest() {
        StartServices();
        SignIn();
        // The handler is attached before the campaigns are selected, since the selection is what
        // makes the controller report them. Subscribing afterwards would leave both members empty.
        Recruitment().AvailableCampaignUpdated.Add(Bind(
            &listener, [this](const LootBoxController::CampaignMap* map, const LootBoxCampaignAdditionalData& data) {
                // The map comes as a pointer that may be null; in that case the campaigns already
                // held are kept, while the additional data is replaced either way.
                if (map)
                    campaigns = *map;
                additional = data;
            }));
        Recruitment().SelectAllCampaign();
    }

    LootBoxController& Recruitment() { return *Game().GetRecruitmentManager(); }
    // Looks the campaign up by id and builds its banner. Leaving out the remaining time stands for
    // a time that is not known yet.
    std::unique_ptr<UIBaseRecruitmentBannerModel> Banner(const std::string& id,
                                                         std::optional<TimeSpan> remaining = std::nullopt) {
        return visualizer.CreateBannerModel(campaigns.at(id), additional, remaining);
    }
    // Lists the button positions in the order the model holds them, so the sorting can be compared
    // in one step.
    static std::vector<int> Positions(const UIBaseRecruitmentBannerModel& model) {
        std::vector<int> positions;
        for (const UIRecruitmentRollButtonModel& button : model.RollButtons)
            positions.push_back(button.ButtonPos);
        return positions;
    }

    RecruitmentMainVisualizer visualizer;
    LootBoxController::CampaignMap campaigns;
    LootBoxCampaignAdditionalData additional;
};

TEST_F(RecruitmentMainVisualizerTest, EachCampaignBecomesTheBannerOfItsKindWithItsButtonsLargestPositionFirst) {
    ASSERT_TRUE(campaigns.contains("lbc-rateup-0001"));
    const auto rateUp = Banner("lbc-rateup-0001");
    // The factory returns the base type, so the cast is what shows which kind of banner was made;
    // a wrong kind gives null and stops the test before it is dereferenced.
    const auto* main = dynamic_cast<const UIRecruitmentMainBannerModel*>(rateUp.get());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsTagEventActive);
    EXPECT_EQ(main->BannerArtAssetName, "BannerArt_momiji");
    // Position 2 comes before position 1, so index 0 of the buttons is the one with the largest
    // position, not the first price.
    EXPECT_EQ(Positions(*main), (std::vector<int>{2, 1}));
    EXPECT_EQ(main->RollButtons[0].ButtonModel.ButtonTextKey, "recruitment/result/recruit-button");
    EXPECT_EQ(main->DetailBlock.DetailNodes.size(), 3u) << "one node per featured cadet";
    EXPECT_TRUE(main->GachaInfo.HasGachaInfo) << "the first featured cadet heads the banner";
    EXPECT_TRUE(main->IsGuaranteeActive);
    // The count is 0 because the player is new and has made no rolls towards the 60.
    EXPECT_EQ(main->TotalGuarantee, 60);
    EXPECT_EQ(main->GuaranteeCount, 0);

    // A beginner banner can be rolled only with the tickets in hand; the others leave that to the roll itself.
    const auto beginner = Banner("lbc-beginner-0001");
    ASSERT_TRUE(dynamic_cast<const UIRecruitmentBeginnerBannerModel*>(beginner.get()));
    EXPECT_EQ(beginner->BannerArtAssetName, "BannerArt_rosetta") << "no featured cadet is chosen yet";
    ASSERT_EQ(beginner->RollButtons.size(), 1u);
    // The expected value is worked out from the player's own balance: with 7 tickets the button is
    // disabled, with 8 it is not. A currency missing from the map falls back to GetOr's default.
    EXPECT_EQ(beginner->RollButtons[0].ButtonModel.IsButtonDisabled,
              additional.PlayerCurrencyById.GetOr(CurrencyId::BeginnerGachaTicket) < 8);
    for (const UIRecruitmentRollButtonModel& button : main->RollButtons)
        EXPECT_FALSE(button.ButtonModel.IsButtonDisabled);
}

// A roll that costs nothing still names its currency and its price where the campaign shows its currency, as the
// result's recruit-again button names them; a campaign that hides its currency names neither, free or not.
TEST_F(RecruitmentMainVisualizerTest, AFreeRollOfACampaignThatShowsItsCurrencyNamesTheCurrencyAndAPriceOfNothing) {
    LootBoxDataByCampaign campaign = campaigns.at("lbc-rateup-0001");
    ASSERT_TRUE(campaign.CampaignData->IsDisplayCurrency);
    for (auto& [id, price] : campaign.PriceDataById) {
        // Copying the campaign copies only the pointers, so each price record is cloned before it
        // is changed. Without the clone, setting the price to 0 would also change the record that
        // the fixture's campaigns point to.
        price = MakeShared<LootBoxPriceData>(*price);
        price->Price = 0;
    }
    const auto free = visualizer.CreateBannerModel(campaign, additional, std::nullopt);
    ASSERT_FALSE(free->RollButtons.empty());
    for (const UIRecruitmentRollButtonModel& button : free->RollButtons) {
        // Buttons are sorted by position and the price map by its own keys, so the two are matched
        // on ButtonPos and not by index. The pointer refers to an entry of the campaign's map,
        // which is not changed while it is in use.
        const Shared<LootBoxPriceData>* price = nullptr;
        for (const auto& [id, entry] : campaign.PriceDataById)
            if (entry->ButtonPos == button.ButtonPos)
                price = &entry;
        ASSERT_TRUE(price);
        // The price is written out as "0" and not left blank, after the icon index of the
        // currency. The disabled text must carry the same pair, so the label does not change with
        // the button's state.
        const std::vector<std::string> params{std::to_string((*price)->CurrencyID->SpriteIconIndex), "0"};
        EXPECT_EQ(button.ButtonModel.ButtonTextKey, "recruitment/result/recruit-button") << button.ButtonPos;
        EXPECT_EQ(button.ButtonModel.ButtonTextParam, params) << button.ButtonPos;
        EXPECT_EQ(button.ButtonModel.DisabledButtonTextKey, "recruitment/result/recruit-button") << button.ButtonPos;
        EXPECT_EQ(button.ButtonModel.DisabledButtonTextParam, params) << button.ButtonPos;
    }

    // The campaign record is cloned for the same reason as the prices. These are still 0 here, so
    // only the display flag separates this banner from the one above.
    campaign.CampaignData = MakeShared<LootBoxCampaignData>(*campaign.CampaignData);
    campaign.CampaignData->IsDisplayCurrency = false;
    const auto hidden = visualizer.CreateBannerModel(campaign, additional, std::nullopt);
    for (const UIRecruitmentRollButtonModel& button : hidden->RollButtons) {
        EXPECT_EQ(button.ButtonModel.ButtonTextKey, "recruitment/result/recruit-button-no-currency");
        EXPECT_TRUE(button.ButtonModel.ButtonTextParam.empty());
    }
}

// The switch is tested on both sides of the setting. If it were 30 days, 29 days and 5 hours would
// read "29" and "5", while exactly 30 days would already use the long text without parameters.
TEST_F(RecruitmentMainVisualizerTest, TheTimeLeftCountsDaysAndHoursUntilTheLongSettingAndThenSaysAlwaysAvailable) {
    const int longDays = SharedContext::Get<GameDataManager>()->GetRecruitmentLongRemainingDays();
    // The setting has to be positive, or one day less than it would be a negative time.
    ASSERT_GT(longDays, 0);
    const auto soon = Banner("lbc-rateup-0001", TimeSpan(longDays - 1, 5, 0, 0));
    EXPECT_EQ(soon->DetailBlock.LocalizedRemainingTimeKey, "recruitment/banner/remaining-time");
    EXPECT_EQ(soon->DetailBlock.RemainingTimeParams, (std::vector<std::string>{std::to_string(longDays - 1), "5"}));
    const auto later = Banner("lbc-rateup-0001", TimeSpan(longDays, 0, 0, 0));
    EXPECT_EQ(later->DetailBlock.LocalizedRemainingTimeKey, "recruitment/banner/long-remaining-time");
    EXPECT_TRUE(later->DetailBlock.RemainingTimeParams.empty());
    // An unknown time gives an empty key, which is not the same as the text for a long time.
    EXPECT_TRUE(Banner("lbc-rateup-0001")->DetailBlock.LocalizedRemainingTimeKey.empty()) << "before it is known";
}

// The last two arguments are the cost and the amount held: 10 of 10 for the confirmation, 4 of 10
// for the shortfall. An empty localization key is how these models leave out a text or a button.
TEST(RecruitmentModalModels, AConfirmationHidesTheBalanceAndAShortfallHidesTheConfirmButton) {
    const UIRecruitmentCurrencyModalModel confirm =
        RecruitmentModalVisualizer::CreateConfirmModel(CurrencyId::LimitGachaTicket, 10, 10);
    EXPECT_EQ(confirm.ConfirmButtonLocalizationKey, "recruitment/confirm/pop-up/confirm-button");
    // The cost is the second message parameter, at index 1.
    EXPECT_EQ(confirm.MessageLocalizationParams[1], "10");
    EXPECT_TRUE(confirm.CurrencyMessageLocalizationKey.empty());
    const UIRecruitmentCurrencyModalModel shortfall =
        RecruitmentModalVisualizer::CreateInsufficientModel(CurrencyId::LimitGachaTicket, 10, 4);
    EXPECT_TRUE(shortfall.ConfirmButtonLocalizationKey.empty());
    EXPECT_EQ(shortfall.CancelButtonLocalizationKey, "recruitment/result/ok-button");
    // The balance line appears only in the shortfall, and shows the 4 held, not the 6 that are
    // missing.
    EXPECT_EQ(shortfall.CurrencyMessageLocalizationParams[1], "4");
}

} // namespace
} // namespace pellinor
