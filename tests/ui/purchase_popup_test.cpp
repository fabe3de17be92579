/*
 * Sends purchase requests through one visualizer and reads the outcome from the popup's widgets,
 * from two event counters and, for the shard gauge, from the pixels drawn. The visualizer serves
 * one popup at a time and stays busy until a hidden one has faded, so a test that opens several
 * settles between them. Later tests fill an open popup directly or call the static conversions,
 * which need no popup. One sample model supplies the numbers throughout: 30 owned of 120, with 60
 * to buy.
 */
#include "game/ui/popups/currency_purchase_popup_visualizer.h"
#include "game/ui/widgets/ui_holdable_button.h"
#include "game/ui/widgets/ui_image_extender.h"
#include "ui/ui_kit_test.h"

#include <cstdlib>

namespace pellinor {
namespace {

class PurchasePopups : public UIKitTest {
protected:
    // The base is set up before the visualizer starts and torn down after it is disposed, so the
    // visualizer never outlives the kit it runs in. Both handlers are bound to the fixture's
    // listener.
    void SetUp() override {
        UIKitTest::SetUp();
        purchase.Init();
        purchase.EventShowPurchasePopupFailed.Add(&listener, [this] { ++failed; });
        purchase.EventConfirmButtonClicked.Add(&listener, [this] { ++confirmed; });
    }
    void TearDown() override {
        purchase.Dispose();
        UIKitTest::TearDown();
    }
    // The amounts agree with each other, 30 + 60 = 90 after the purchase, and 30 of 120 gives the
    // text "30/120" and a fill of 0.25. A fresh copy is returned by each call, so a test may
    // change its own freely.
    static PurchasePopupModel Model() {
        PurchasePopupModel model;
        model.HeaderLocalizationKey = "generic/anima-power-recharge/popup/title";
        model.ItemModel = {.IconSpriteLoadName = "DefaultTextIcon",
                           .IconName = "StaminaCurrency",
                           .ItemNameLocalizationKey = "generic/anima-power-recharge/popup/recharge-amount",
                           .ItemNameParams = {"60"},
                           .ItemDescriptionLocalizationKey = "generic/anima-power-recharge/popup/daily-recharge-limit",
                           .AvailablePurchaseLeft = 5,
                           .MaxPurchaseAmount = 5,
                           .ItemAmount = 60,
                           .CurrentPurchaseCount = 30,
                           .MaxAmount = 120,
                           .BeforePurchaseAmount = 30,
                           .AfterPurchaseAmount = 90};
        model.ButtonModel = {.IsEnableIncreaseButton = true,
                             .IsEnableConfirmButton = true,
                             .ConfirmButtonLocalizationKey = "generic/anima-power-recharge/popup/confirm-button",
                             .TotalCurrencyRequired = 40,
                             .PurchaseCurrencyRequired = CurrencyId::HardCurrency};
        return model;
    }
    void Show() { purchase.ShowCurrencyPurchasePopup(CurrencyId::StaminaCurrency, Model()); }

    CurrencyPurchasePopupVisualizer purchase;
    int failed = 0, confirmed = 0;
};

TEST_F(PurchasePopups, OnlyOnePopupAtATimeAndAnotherOnceItHasGone) {
    Show();
    WaitFor("DefaultPurchasePopup");
    // The expected error is announced before the call that logs it. The refused request leaves the
    // first popup in place.
    ExpectError("Currency purchase popup is being use");
    Show();
    purchase.HidePopup();
    ExpectError("Currency purchase popup is being use");
    // Hiding only starts the fade, and the visualizer counts as busy until it ends, so this
    // request is refused like the one before.
    Show(); // while it fades out
    Settle();
    EXPECT_FALSE(purchase.IsBusy());
    Show();
    WaitFor("DefaultPurchasePopup");
    // Only the popup now open is loaded: the page of the first one was released when it had gone.
    EXPECT_EQ(Pages().LoadCount(), 1);
}

TEST_F(PurchasePopups, APopupThatCannotLoadFailsOnceAndLeavesTheVisualizerFree) {
    // With the pages disposed neither the canvas nor the popup can load, which logs three errors
    // but raises the failure event just once.
    Pages().Dispose();
    ExpectError("Failed to load PopupCanvas");
    ExpectError("Fail to load popup canvas");
    ExpectError("Failed to load UIOperationCostExchangePopup");
    Show();
    Frames(3);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(purchase.IsBusy()) << "a later request must not be refused";
    // The same visualizer has to work again once the pages are back, without being initialised a
    // second time, and the failure count stays at 1.
    Pages().Init();
    Show();
    WaitFor("DefaultPurchasePopup");
    EXPECT_EQ(failed, 1);
}

TEST_F(PurchasePopups, TheConfirmAnswersOnceAndTheTimersAndSettersNeedAPopup) {
    // Without a popup the call has to do nothing, neither fail nor log an error.
    purchase.SetRechargeData(TimeSpan(1, 0, 0), TimeSpan(0, 0, 0)); // nothing to write into yet
    Show();
    WaitFor("DefaultPurchasePopup");
    // Three arguments are hours, minutes and seconds; a fourth puts days in front. Days appear
    // before a dot, and a fraction of a second takes seven digits, so 1500 ms reads
    // "00:00:01.5000000", while a whole number of seconds has no fraction.
    for (const auto& [next, full, nextText, fullText] :
         {std::tuple{TimeSpan(1, 0, 0), TimeSpan(1, 2, 3, 4), "01:00:00", "1.02:03:04"},
          {TimeSpan::FromMilliseconds(1500), TimeSpan::Zero(), "00:00:01.5000000", "00:00:00"}}) {
        purchase.SetRechargeData(next, full);
        EXPECT_EQ(TextOf("nextRechargeTimerText"), nextText);
        EXPECT_EQ(TextOf("fullRechargeTimerText"), fullText);
    }
    EXPECT_EQ(TextOf("currentCurrencyText"), "30/120");
    // The second press finds the request already answered, so one purchase cannot be confirmed
    // twice by a quick double tap.
    PressButton("DefaultPurchasePopup/confirmButton");
    PressButton("DefaultPurchasePopup/confirmButton");
    EXPECT_EQ(confirmed, 1);
}

TEST_F(PurchasePopups, TheRefreshSettersEachRewriteTheirOwnWidget) {
    Show();
    WaitFor("DefaultPurchasePopup");
    // The setters are called on the popup itself, past the visualizer, to show that each one
    // touches a single widget.
    const Ref<UIOperationCostExchangePopup> popup = Find<UIOperationCostExchangePopup>("DefaultPurchasePopup");
    popup->SetCurrentInventory("12");
    popup->SetCurrentShard("7/40");
    popup->SetItemValue("+60");
    popup->SetCurrentShardFill(0.4f);
    for (const auto& [widget, text] :
         {std::pair{"currentInventoryText", "12"}, {"currentShardText", "7/40"}, {"itemValueText", "+60"}})
        EXPECT_EQ(popup->GetSceneObject()->FindById(widget)->GetComponent<Text>()->GetText(), text) << widget;
    EXPECT_EQ(popup->GetSceneObject()->FindById("currentShardFillImage")->GetComponent<Image>()->FillAmount(), 0.4f);
    // A fill above 1 is cut to 1, as happens when more shards are owned than the maximum.
    popup->SetCurrentShardFill(1.5f);
    EXPECT_EQ(popup->GetSceneObject()->FindById("currentShardFillImage")->GetComponent<Image>()->FillAmount(), 1.0f);
    EXPECT_EQ(TextOf("currentCurrencyText"), "30/120") << "the other blocks keep what they showed";
}

// A shop popup shows what is owned in its own block, and a change of count rewrites that block, not only the hidden
// current-amount line.
TEST_F(PurchasePopups, ARefreshOfAShopPopupRewritesTheOwnedAmountWhereItShows) {
    // Material shows the bare amount, while a shard shows it against the maximum and moves a bar
    // as well.
    for (const auto& [reward, shown, before, after] :
         {std::tuple{RewardTypeEnum::Material, "currentInventoryText", "30", "45"},
          {RewardTypeEnum::CharacterShard, "currentShardText", "30/120", "45/120"}}) {
        SCOPED_TRACE(shown);
        purchase.ShowShopPurchasePopup(reward, Model(), true);
        WaitFor("DefaultPurchasePopup");
        const Ref<UIOperationCostExchangePopup> popup = Find<UIOperationCostExchangePopup>("DefaultPurchasePopup");
        // The widgets are looked up once, before the refresh, so the later checks prove that the
        // open popup was rewritten in place and not built again.
        const Ref<Text> owned = popup->GetSceneObject()->FindById(shown)->GetComponent<Text>();
        const Ref<Image> shardBar = popup->GetSceneObject()->FindById("currentShardFillImage")->GetComponent<Image>();
        EXPECT_TRUE(IsVisible(std::string("DefaultPurchasePopup/") + shown));
        EXPECT_EQ(owned->GetText(), before);
        // 45 owned of 120 gives a bar of 45 / 120 = 0.375.
        purchase.SetPurchaseData(
            {.ItemAmount = 120, .CurrentAmount = 45, .MaxAmount = 120, .AfterPurchaseAmount = 165});
        EXPECT_EQ(owned->GetText(), after);
        if (reward == RewardTypeEnum::CharacterShard)
            EXPECT_EQ(shardBar->FillAmount(), 0.375f);
        purchase.HidePopup();
        // The next row would be refused as long as this popup is still fading.
        Settle();
    }
}

// The shard gauge is a sliced image cut by its fill: it is drawn as far as the shards owned go, its rounded end kept,
// and not at all when none are owned.
TEST_F(PurchasePopups, TheShardGaugeIsDrawnAsFarAsTheShardsOwned) {
    purchase.ShowShopPurchasePopup(RewardTypeEnum::CharacterShard, Model(), true);
    WaitFor("DefaultPurchasePopup/currentShardText");
    Seconds(0.8);
    const Ref<UIImageExtender> gauge = Find<UIImageExtender>("currentShardFillImage");
    ASSERT_TRUE(gauge) << "the gauge draws through its slices";
    ASSERT_TRUE(gauge->GetSprite());
    // A sprite without a border has no slices, and then the rounded end could not be kept when the
    // fill cuts the bar.
    EXPECT_NE(gauge->GetSprite()->Border(), Vector4(0));
    const Rect bar = RectOf("currentShardFillImage");
    const Color cyan = Color::FromHex(0x5BD6F2);
    // Shares are owned / 120: 12 gives 0.1 and 45 gives 0.375. Zero comes after the full bar, so a
    // gauge that can only grow, or that keeps its last picture, fails here.
    for (const auto& [owned, share] : {std::pair{12, 0.1f}, {45, 0.375f}, {120, 1.0f}, {0, 0.0f}}) {
        purchase.SetPurchaseData({.ItemAmount = 120, .CurrentAmount = owned, .MaxAmount = 120});
        EXPECT_FLOAT_EQ(gauge->FillAmount(), share);
        // When the variable names a folder, each picture is also saved there under the amount
        // owned. The check is the same either way.
        const char* folder = std::getenv("PELLINOR_PICTURES");
        const TexturePtr picture =
            folder ? Shot(std::filesystem::path(folder) / fmt::format("purchase-shard-gauge-{}.png", owned)) : Shot();
        int lit = 0, all = 0;
        // One row of pixels through the middle of the bar is enough, as the fill runs from left to
        // right.
        const int row = int(bar.Center().y);
        for (int x = int(bar.x); x < int(bar.XMax()); ++x, ++all) {
            const Color pixel = picture->GetPixel(x, row);
            // A pixel counts as lit when its red, green and blue differ from the gauge's cyan by
            // less than 0.25 in total, which leaves room for shading and blending.
            lit += std::abs(pixel.r - cyan.r) + std::abs(pixel.g - cyan.g) + std::abs(pixel.b - cyan.b) < 0.25f;
        }
        // The tolerance takes in the rounded end and pixel rounding: a share of 0.375 passes
        // between 0.345 and 0.405.
        EXPECT_NEAR(float(lit) / float(all), share, 0.03f) << owned << " owned: " << lit << " of " << all << " lit";
    }
}

// One popup serves every purchase: its kind decides which blocks it shows.
TEST_F(PurchasePopups, EachKindShowsItsOwnBlocks) {
    Show();
    WaitFor("DefaultPurchasePopup");
    const Ref<UIOperationCostExchangePopup> popup = Find<UIOperationCostExchangePopup>("DefaultPurchasePopup");
    // The full list is needed because each kind is also checked for the blocks it must hide.
    const std::vector<std::string> blocks = {"rechargeTab",     "arrowIcon",           "afterPurchaseAmountText",
                                             "currentCurrency", "itemDescriptionText", "currentInventory",
                                             "currentShard",    "itemValueText"};
    // The rows refill the same open popup, so a block left over from the kind before is caught:
    // the row for ShopMaterial has to hide the currentCurrency block that ArenaTicket showed.
    for (const auto& [type, shown] :
         {std::pair{PopupTypeEnum::StaminaRefill,
                    std::vector<std::string>{"rechargeTab", "arrowIcon", "afterPurchaseAmountText", "currentCurrency",
                                             "itemDescriptionText"}},
          {PopupTypeEnum::DrillsTicket, {"currentCurrency", "itemDescriptionText"}},
          {PopupTypeEnum::ArenaTicket, {"currentCurrency", "itemDescriptionText"}},
          {PopupTypeEnum::ShopMaterial, {"currentInventory"}},
          {PopupTypeEnum::ShopCharacterShard, {"currentShard"}},
          {PopupTypeEnum::ShopStamina, {"currentInventory", "itemValueText"}}}) {
        // Only a header is given. The block choice therefore depends on the type alone, and the
        // buttons get no new state.
        popup->Populate({.HeaderLocalizationKey = Model().HeaderLocalizationKey}, type);
        for (const std::string& block : blocks)
            EXPECT_EQ(IsVisible("DefaultPurchasePopup/" + block), Contains(shown, block))
                << type.Value() << " " << block;
    }
    // A model without buttons leaves them as the first one set them.
    EXPECT_FALSE(Find<UIHoldableButton>("DefaultPurchasePopup/decreaseButton")->Button()->IsInteractable());
    EXPECT_TRUE(Find<UIHoldableButton>("DefaultPurchasePopup/increaseButton")->Button()->IsInteractable());
}

TEST_F(PurchasePopups, ModelsTurnIntoTheTextsOfEachKind) {
    PurchasePopupItemModel item = Model().ItemModel;
    // Nothing left to buy and a maximum of zero are the two edge cases of the texts and of the
    // fill.
    item.AvailablePurchaseLeft = 0;
    item.MaxAmount = 0;
    const UIOperationCostItemModel stamina = CurrencyPurchasePopupVisualizer::ConvertItemModel(
        item, PopupTypeEnum::StaminaRefill, SpriteHolderTypeEnum::SpriteSheet);
    // The count is wrapped in colour markup, so it is no longer the plain "0" but still contains
    // it. The second parameter, the limit, stays plain.
    EXPECT_NE(stamina.ItemDescriptionParams[0], "0") << "none left shows in the error colour";
    EXPECT_NE(stamina.ItemDescriptionParams[0].find('0'), std::string::npos);
    EXPECT_EQ(stamina.ItemDescriptionParams[1], "5");
    // A maximum of zero gives a fill of 0 instead of a division by zero, though the text still
    // says "30/0".
    EXPECT_EQ(stamina.ItemFillAmount, 0.0f);
    EXPECT_EQ(stamina.CurrentAmountText, "30/0");
    EXPECT_EQ(stamina.ItemAmountText, "x60");
    EXPECT_EQ(stamina.ItemBGSprite, "ItemIconBG-Tier_1");

    item.MaxAmount = 120;
    EXPECT_EQ(CurrencyPurchasePopupVisualizer::ConvertItemModel(item, PopupTypeEnum::ShopCharacterShard,
                                                                SpriteHolderTypeEnum::SpriteAtlas)
                  .CurrentAmountText,
              "30/120");
    // 30 / 120 = 0.25, now that the maximum is set again.
    EXPECT_EQ(CurrencyPurchasePopupVisualizer::ConvertItemModel(item, PopupTypeEnum::ShopCharacterShard,
                                                                SpriteHolderTypeEnum::SpriteAtlas)
                  .ItemFillAmount,
              0.25f);
    // This kind shows the amount alone, even though the same item carries a maximum.
    EXPECT_EQ(CurrencyPurchasePopupVisualizer::ConvertItemModel(item, PopupTypeEnum::SoftCurrency,
                                                                SpriteHolderTypeEnum::SpriteSheet)
                  .CurrentAmountText,
              "30");

    PurchasePopupButtonModel buttons = Model().ButtonModel;
    EXPECT_EQ(CurrencyPurchasePopupVisualizer::ConvertButtonModel(buttons).ConfirmButtonParams,
              (std::vector<std::string>{"2", "40"}));
    // The price is the second parameter. It is plain while the player can pay, and wrapped like
    // the used-up count above once the currency falls short.
    buttons.HasEnoughCurrency = false;
    EXPECT_NE(CurrencyPurchasePopupVisualizer::ConvertButtonModel(buttons).ConfirmButtonParams[1], "40");

    for (const auto& [currency, type] : {std::pair{CurrencyId::StaminaCurrency, PopupTypeEnum::StaminaRefill},
                                         {CurrencyId::GauntletDrillsTicket, PopupTypeEnum::DrillsTicket},
                                         {CurrencyId::PrimeArenaTicket, PopupTypeEnum::ArenaTicket},
                                         {CurrencyId::RecurringShard, PopupTypeEnum::CharacterShardConvert}})
        EXPECT_EQ(CurrencyPurchasePopupVisualizer::GetPopupTypeByCurrency(currency), type) << currency.Value();
    // A currency without a popup of its own logs an error and gives None, so callers have to
    // expect that value.
    ExpectError("Unsupported currency type:SoftCurrency");
    EXPECT_EQ(CurrencyPurchasePopupVisualizer::GetPopupTypeByCurrency(CurrencyId::SoftCurrency), PopupTypeEnum::None);
}

} // namespace
} // namespace pellinor
