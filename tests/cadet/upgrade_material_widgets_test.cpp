/*
 * Checks the material tile, the stat rows and the tooltip line of the upgrade panels, and how gear
 * bonus values are formatted. The fixture builds one screen from markup and connects the tile's
 * press, release and info events to counters, so a test drives a widget through its own calls and
 * then reads texts, active flags, background alphas or those counters. Stat rows are cloned from a
 * hidden template when a test asks for them. The gear bonus test calls a plain formatting function
 * and touches no widget.
 */
#include "engine/ui/text.h"
#include "game/cadet/widgets/ui_anima_gear_panels.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"
#include "ui/ui_kit_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

/// A material tile and a stat row, as the upgrade panels lay them out.
class UpgradeMaterialWidgets : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas><panel layout="column">
            <button id="tile" size="160 200">
              <UIUpgradeMaterialButton inSufficientCountTextColor="#FF0000"/>
              <image id="itemBGImage" anchor="fill"/><image id="itemImage" size="120"/>
              <text id="inventoryCountText" text=""/><text id="usingCountText" text="" color="white"/>
              <panel id="selectedButtonBG" anchor="fill" active="false"/>
              <panel id="disableBG" anchor="fill" active="false"/>
              <button id="decreaseButton" size="60"><UIDecreaseMaterialButton/></button>
              <button id="infoButton" size="60"/>
              <panel id="toolTipPosition" size="10"/>
            </button>
            <panel id="rows" size="fill auto" layout="column"/>
            <panel id="row" size="fill 52" layout="row" active="false">
              <UIStatInfoNode/>
              <image id="bgImage" anchor="fill" color="white"/>
              <image id="icon" size="40"/><text id="statNameText" key=""/>
              <panel id="currentStat"><text id="statValue" text=""/></panel>
              <panel id="nextStatIcon"/>
              <panel id="nextStat"><text id="nextStatValue" text=""/></panel>
            </panel>
            <panel id="line" active="false"><UIToolTipStatTextNode/><text id="statText" text=""/></panel>
          </panel></canvas>)");
        // The tile has to be initialised with the loader before the tests use it. The three
        // lambdas only count, so a test can tell a suppressed event from a delivered one.
        tile = screen->GetComponentInChildren<UIUpgradeMaterialButton>();
        tile->Init(&loader);
        tile->EventPointerDown.Add(&listener, [this](UIUpgradeMaterialButton*) { ++downs; });
        tile->EventPointerUp.Add(&listener, [this](UIUpgradeMaterialButton*) { ++ups; });
        tile->EventInfoClicked.Add(&listener, [this](UIUpgradeMaterialButton*) { ++infos; });
    }
    // The tile was given the loader's address in Init, so it is disposed first, and both go before
    // the base fixture tears down.
    void TearDown() override {
        tile->Dispose();
        loader.Dispose();
        UIKitTest::TearDown();
    }
    // Clones the template into the separate "rows" panel. The template is inactive in the markup,
    // so the copy is switched on before Init. Copies carry the same ids as the template, which is
    // why tests look up a row's children from the row's own object and not from the screen.
    Ref<UIStatInfoNode> AddRow() {
        const Ref<UIStatInfoNode> row = Instantiate(screen->FindById("row")->GetComponent<UIStatInfoNode>().Get(),
                                                    screen->FindById("rows")->GetTransform());
        row->SetActive(true);
        row->Init();
        return row;
    }

    Ref<SceneObject> screen;
    Ref<UIUpgradeMaterialButton> tile;
    UISimpleAtlasSpriteLoader loader;
    Object listener;
    int downs = 0, ups = 0, infos = 0;
};

TEST_F(UpgradeMaterialWidgets, APickedMaterialTakesPointsOnlyWhileThereIsOneToPutIn) {
    struct Case {
        int owned;
        bool isMaxLevel;
        bool isInteractable;
    };
    // Owning none blocks the tile, and so does a reached maximum level even with 10 owned; only 3
    // owned below the maximum leaves it open.
    for (const Case& c : {Case{0, false, false}, Case{10, true, false}, Case{3, false, true}}) {
        SCOPED_TRACE(c.owned);
        tile->SetMaterialButton(nullptr, "", "", c.owned, c.isMaxLevel);
        EXPECT_EQ(screen->FindById("inventoryCountText")->GetComponent<Text>()->GetText(),
                  "x" + std::to_string(c.owned));
        EXPECT_EQ(tile->UsingCountText(), "0");
        EXPECT_EQ(tile->IsDisabledShown(), !c.isInteractable);
        EXPECT_FALSE(tile->IsSelectedShown()) << "nothing is put in yet";
    }
    // The tile still holds the last case, 3 owned and open. A count above zero lights the
    // selection, blocking the tile puts it out, and a new count lights it again although nothing
    // has unblocked the tile in between.
    tile->SetUsingCount(1);
    EXPECT_TRUE(tile->IsSelectedShown());
    tile->SetInteractable(false);
    EXPECT_FALSE(tile->IsSelectedShown()) << "the later call decides";
    tile->SetUsingCount(2);
    EXPECT_TRUE(tile->IsSelectedShown());

    PointerEventData press;
    // Blocking stops the press event but not the release, so one press and release leaves downs at
    // 0 and ups at 1.
    tile->SetInteractable(false);
    tile->OnPointerDown(press);
    tile->OnPointerUp(press);
    EXPECT_EQ(downs, 0) << "a tile that takes no points reports no press";
    EXPECT_EQ(ups, 1) << "but its release, always";
    tile->SetInteractable(true);
    tile->OnPointerDown(press);
    EXPECT_EQ(downs, 1);
}

TEST_F(UpgradeMaterialWidgets, ARequiredMaterialShowsTheOwnedAmountInTheShortColourWhenTooFew) {
    // With a required amount in place of the level flag, the count reads owned/required and only
    // the owned part is coloured. The enough colour matches the white of the text in the markup,
    // the short one comes from the button's attribute, and both are written with an added FF
    // alpha. The last argument decides whether the decrease button shows.
    tile->SetMaterialButton(nullptr, "", "", 5, 5, true);
    EXPECT_FALSE(tile->IsDisabledShown()) << "an amount equal to the requirement is enough";
    EXPECT_EQ(tile->UsingCountText(), "<color=#FFFFFFFF>5</color>/5");
    EXPECT_TRUE(tile->DecreaseButton()->IsActiveSelf());
    tile->SetMaterialButton(nullptr, "", "", 4, 5, false);
    EXPECT_TRUE(tile->IsDisabledShown());
    EXPECT_EQ(tile->UsingCountText(), "<color=#FF0000FF>4</color>/5");
    EXPECT_FALSE(tile->DecreaseButton()->IsActiveSelf());
    EXPECT_FALSE(screen->FindById("inventoryCountText")->IsActiveSelf());
    EXPECT_FALSE(tile->IsSelectedShown());
}

TEST_F(UpgradeMaterialWidgets, TheInformationButtonNeedsAFinder) {
    // Without a finder the click logs this error and raises no info event, so the counter stays at
    // 0.
    AllowError("OnInfoButtonClicked: missing material finder");
    tile->InfoButton()->RaiseButtonClicked();
    EXPECT_EQ(infos, 0);
    tile->SetMaterialFinder(nullptr);
    EXPECT_FALSE(tile->MaterialFinder()) << "an absent finder is ignored";
}

TEST_F(UpgradeMaterialWidgets, StatRowsAlternateTheirGroundAndShowANextValueOnlyAboveZero) {
    std::vector<Ref<UIStatInfoNode>> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(AddRow());
    // Even positions get a full background and odd ones a transparent one, counted from 0.
    UIStatInfoNode::FormatInfoListStyle(rows);
    std::vector<float> alphas;
    for (const Ref<UIStatInfoNode>& row : rows)
        alphas.push_back(row->BackgroundAlpha());
    EXPECT_THAT(alphas, testing::ElementsAre(1, 0, 1, 0, 1));
    // Alpha is clamped to the range 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
    rows[0]->SetBackgroundAlpha(1.5f);
    EXPECT_EQ(rows[0]->BackgroundAlpha(), 1);
    rows[0]->SetBackgroundAlpha(-0.2f);
    EXPECT_EQ(rows[0]->BackgroundAlpha(), 0);

    const Ref<UIStatInfoNode>& row = rows[1];
    // Zero and negative next values hide the column, yet its text is still written: the markup
    // starts it empty and it is not empty afterwards.
    for (const float next : {0.f, -3.f}) {
        row->SetStatInfo("stats/attack", nullptr, 120, false, false, next, false, 0);
        EXPECT_FALSE(row->GetSceneObject()->FindById("nextStat")->IsActiveSelf()) << next;
        EXPECT_FALSE(row->GetSceneObject()->FindById("nextStatValue")->GetComponent<Text>()->GetText().empty());
    }
    // As percentages the values are fractions shown times 100 with one decimal, so 0.125 reads
    // 12.5%.
    row->SetStatInfo("stats/attack", nullptr, 0.125f, true, true, 0.15f, true, 0);
    EXPECT_TRUE(row->GetSceneObject()->FindById("nextStat")->IsActiveSelf());
    EXPECT_EQ(row->GetSceneObject()->FindById("statValue")->GetComponent<Text>()->GetText(), "12.5%");
    EXPECT_EQ(row->GetSceneObject()->FindById("nextStatValue")->GetComponent<Text>()->GetText(), "15.0%");
    // This row sits at index 1 and was left at alpha 0 by the alternation, so a reading of 1 shows
    // that Clear reset it.
    row->Clear();
    EXPECT_EQ(row->BackgroundAlpha(), 1) << "a cleared row takes back its ground";
}

TEST_F(UpgradeMaterialWidgets, ATooltipLineTruncatesItsValue) {
    const Ref<UIToolTipStatTextNode> line = screen->FindById("line")->GetComponent<UIToolTipStatTextNode>();
    const Ref<Text> text = line->GetSceneObject()->FindById("statText")->GetComponent<Text>();
    line->SetStatValue("Crit", 0.05f, true);
    EXPECT_EQ(text->GetText(), "Crit +5.0%");
    line->SetStatValue("ATK", 12.7f, false);
    EXPECT_EQ(text->GetText(), "ATK +12");
    line->Dispose();
    EXPECT_EQ(text->GetText(), "");
}

// The gear tab's bonus lines write their values as the tooltip line does.
TEST_F(UpgradeMaterialWidgets, AGearBonusLineTruncatesItsValueAsTheTooltipLineDoes) {
    const BonusStatTypeEnum flat = BonusStatTypeEnum::FromString("defense_f");
    const BonusStatTypeEnum share = BonusStatTypeEnum::FromString("critical_rate_f");
    // The expectations below hold only if the first stat is flat and the second a share, so the
    // test stops here if either kind differs.
    ASSERT_FALSE(flat->IsMultiplicativeOrPercent());
    ASSERT_TRUE(share->IsMultiplicativeOrPercent());
    EXPECT_EQ(FormatBonusStatValue(flat, 12.7f), "+12") << "cut, not rounded";
    EXPECT_EQ(FormatBonusStatValue(flat, 1.2f), "+1");
    EXPECT_EQ(FormatBonusStatValue(flat, 28), "+28");
    EXPECT_EQ(FormatBonusStatValue(share, 0.05f), "+5.0%");
    // 0.0129 is 1.29%, which is cut to 1.2 where rounding would give 1.3.
    EXPECT_EQ(FormatBonusStatValue(share, 0.0129f), "+1.2%");
}

} // namespace
} // namespace pellinor
