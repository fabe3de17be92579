/*
 * Checks the tooltip panel, the texts made for it and the caution popup. The fixture builds a
 * tooltip panel with targets at the right, left, middle and top of the screen; a test hands the
 * panel a model, a target and a wanted placement, then reads which of the named boxes opened. The
 * panel shows one box at a time, so a later tooltip replaces the earlier one, and closing goes
 * through a button that the panel shows with the box. The last two tests need the player's wallet
 * and an accept callback instead of the targets.
 */
#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/backend/enums/currency_id.h"
#include "game/data/player/user_data_manager.h"
#include "game/ui/popups/ui_caution_popup.h"
#include "game/ui/widgets/tooltips.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

using Placement = UITooltipPlacementTypeEnum;
using Alignment = UITooltipAlignmentTypeEnum;

class Tooltips : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas><use id="panel" template="TooltipPanel"/>
            <panel id="right" anchor="right" size="88" margin="0 0 60 0"/><panel id="left" anchor="left" size="88"/>
            <panel id="middle" anchor="center" size="88"/><panel id="top" anchor="top" size="88"/></canvas>)");
        panel = screen->FindById("panel")->GetComponent<UIOperationTooltipPanel>();
        // The panel is initialized by hand, and a frame passes before a test asks it for a box.
        panel->Initialize();
        Frame();
    }
    Transform* Target(std::string_view id) { return screen->FindById(id)->GetTransform(); }
    // Gives the object name of the open box, or an empty string when none is open, so a missing
    // box fails a comparison instead of being dereferenced.
    std::string ShownBox() const {
        return panel->CurrentDisplayTooltip() ? panel->CurrentDisplayTooltip()->GetSceneObject()->Name() : "";
    }
    UITooltipInfoModel Lines(int count) {
        UITooltipInfoModel model{.LocalizedHeader = "Lantern"};
        model.LocalizedStringList.emplace();
        for (int index = 0; index < count; ++index)
            model.LocalizedStringList->push_back(fmt::format("Line {}", index));
        return model;
    }

    Ref<SceneObject> screen;
    Ref<UIOperationTooltipPanel> panel;
};

TEST_F(Tooltips, TheBoxThatStaysInsideTheAreaIsTaken) {
    // Box names join the placement and the alignment. Without an alignment the panel picks one
    // that fits: a target at the right edge asked for Bottom gets bottomRight, one in the middle
    // gets the centre. In the last row Top does not go with Bottom, and the centre is used.
    for (const auto& [target, placement, alignment, box] :
         {std::tuple{"right", Placement::Bottom, std::optional<Alignment>(), "bottomRight"},
          {"left", Placement::Bottom, std::nullopt, "bottomLeft"},
          {"middle", Placement::Top, std::nullopt, "topCenter"},
          {"top", Placement::Left, std::nullopt, "leftTop"},
          {"middle", Placement::Right, Alignment::Bottom, "rightBottom"},
          {"middle", Placement::Bottom, Alignment::Top, "bottomCenter"}}) {
        panel->ShowTooltip(Lines(1), Target(target), placement, alignment);
        EXPECT_EQ(ShownBox(), box) << target;
    }
}

TEST_F(Tooltips, ASecondTooltipTakesThePlaceOfTheFirstAndATapClosesIt) {
    int hidden = 0;
    panel->EventHideTooltipButtonClicked.Add(&listener, [&] { ++hidden; });
    panel->ShowTooltip(Lines(5), Target("right"), Placement::Bottom);
    WaitFor("bottomRight/text=Line 4");
    panel->ShowTooltip(Lines(3), Target("middle"), Placement::Bottom);
    Frame();
    EXPECT_FALSE(IsVisible("bottomRight"));
    // Both tooltips have the same header, so a single match means that the first one is gone.
    EXPECT_EQ(Count(FindAll("text=Lantern")), 1);

    // Kept from before the next two calls, which use the same target and placement, to see how one
    // box is reused.
    const Ref<UIGenericTooltip> box = panel->CurrentDisplayTooltip();
    panel->ShowTooltip(Lines(5), Target("middle"), Placement::Bottom);
    panel->ShowTooltip(Lines(3), Target("middle"), Placement::Bottom);
    Frame();
    EXPECT_EQ(box->LineCount(), 5);
    EXPECT_TRUE(IsVisible("bottomCenter/text=Line 2"));
    EXPECT_FALSE(IsVisible("bottomCenter/text=Line 3"));

    PressButton("hideTooltipButton");
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(IsVisible("text=Lantern"));
    EXPECT_FALSE(IsVisible("hideTooltipButton"));
}

TEST_F(Tooltips, AResizedScreenPlacesTheOpenBoxAgainAtItsTarget) {
    // The middle of the box's edge that faces the target, from the target's middle, in the target's sizes: the canvas
    // scales.
    const auto gap = [&](std::string_view target) {
        const Rect box = RectOf("bottomCenter"), at = RectOf(target);
        return (Vector2(box.Center().x, box.YMax()) - at.Center()) / at.Size();
    };
    // A target at the top edge moves against the middle of the panel when the screen's shape changes.
    panel->ShowTooltip(Lines(2), Target("top"), Placement::Bottom, Alignment::Center);
    Frame();
    const Vector2 before = gap("top");
    // Goes to a 4:3 shape with the height unchanged, so the target's place relative to the panel's
    // middle shifts.
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    EXPECT_NEAR(gap("top").x, before.x, 0.02);
    EXPECT_NEAR(gap("top").y, before.y, 0.02);
    EXPECT_EQ(ShownBox(), "bottomCenter");

    PressButton("hideTooltipButton");
    // Resizing with no box open must not bring the last one back.
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
    EXPECT_FALSE(IsVisible("text=Lantern")) << "a closed box stays closed";
}

TEST_F(Tooltips, AnEmptyHeaderOrListHidesItsPart) {
    // The missing and the empty entry add nothing to the text, which is just "Only". The header
    // group hides for want of a header, while the line above the list stays.
    panel->ShowTooltip({.LocalizedStringList = std::vector<std::optional<std::string>>{"Only", std::nullopt, ""}},
                       Target("middle"), Placement::Bottom);
    Frame();
    EXPECT_FALSE(IsVisible("bottomCenter/headerGroup"));
    EXPECT_TRUE(IsVisible("bottomCenter/headerLine"));
    EXPECT_EQ(TextOf("bottomCenter/tooltipTextContainer"), "Only");
    // Now the list is missing and the header is there, so the line goes and the header shows.
    panel->ShowTooltip({.LocalizedHeader = "Alone"}, Target("middle"), Placement::Bottom);
    Frame();
    EXPECT_FALSE(IsVisible("bottomCenter/headerLine"));
    EXPECT_TRUE(IsVisible("bottomCenter/text=Alone"));
}

TEST_F(Tooltips, AnItemSaysHowManyAreOwnedAndACharacterOnlyItsName) {
    Require<UserDataManager>().UserData().GetPlayerWallet().SetPlayerCurrency(CurrencyId::SoftCurrency, 1234);
    const UITooltipInfoModel coins = UITooltipHelper::CreateUIItemUsageTooltipInfoModel("SoftCurrency");
    EXPECT_EQ(coins.LocalizedHeader, LocalizationHelper::GetLocalizedString("currency/soft-currency/name"));
    ASSERT_EQ(coins.LocalizedStringList->size(), 2);
    // The amount of 1234 is written with a thousands separator.
    EXPECT_EQ(coins.LocalizedStringList->at(0), "Owned: ×1,234");

    const UITooltipInfoModel anne = UITooltipHelper::CreateUIItemUsageTooltipInfoModel("anne");
    EXPECT_FALSE(anne.LocalizedHeader.empty());
    // The list is absent altogether, which is not the same as an empty one.
    EXPECT_FALSE(anne.LocalizedStringList);
}

TEST_F(Tooltips, TheCautionPanelCallsBackAtEveryAccept) {
    const Ref<SceneObject> caution = Build(R"(<canvas><use template="CautionPopup"/></canvas>)");
    const Ref<UICautionPopup> popup = caution->GetComponentInChildren<UICautionPopup>();
    // The first accept comes before a callback is set and must simply pass.
    popup->Show();
    PressButton("acceptButton");
    int accepted = 0;
    popup->SetAcceptButtonCallback(Bind(&listener, [&] { ++accepted; }));
    for (int round = 0; round < 2; ++round) {
        popup->Show();
        PressButton("acceptButton");
        // The popup has to be gone before the next round, or the button found then could be the
        // one still closing.
        WaitUntilGone("acceptButton");
    }
    EXPECT_EQ(accepted, 2);
    // After clearing, a further accept must leave the count at 2.
    popup->ClearAcceptButtonCallback();
    popup->Show();
    PressButton("acceptButton");
    EXPECT_EQ(accepted, 2);
}

} // namespace
} // namespace pellinor
