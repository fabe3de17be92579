#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/foundation/navigation/state_navigation.h"
#include "journeys/badge_check.h"
#include "journeys/lobby_journey.h"
#include "journeys/untranslated_texts.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// The lobby's other menus as a player opens them, in English and in Thai: the shop, the inventory and alchemy, the
/// recruitment, the friends, the profile and the mail, the tasks and events, and the settings, each screen looked at in
/// the three shapes of common screens. On each, no text runs into another or is cut short, no button lies off the
/// screen or under something, no scroll bar lies over a list's rows, and no text is a key or, in Thai, English.
class MenuShapesJourney : public LobbyJourney, public testing::WithParamInterface<const char*> {
protected:
    bool IsThai() const { return std::string_view(GetParam()) == "TH"; }

    void EnterLobbyIn() {
        SignIn();
        SwitchLanguage(GetParam());
        EnterLobby();
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    }

    /// Waits for `sign` and for the screen to come to rest, then checks what `scope` shows (the whole screen when it
    /// is empty) at 16:9, 4:3 and 19.5:9, with a picture of each when PELLINOR_PICTURES names a folder.
    void Look(std::string_view name, std::string_view sign, std::string_view scope = {}) {
        WaitFor(sign);
        Seconds(1);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        for (const auto& [shapeWidth, shapeHeight, shape] :
             {std::tuple{width, height, "16x9"}, std::tuple{1440, 1080, "4x3"}, std::tuple{2340, 1080, "19x9"}}) {
            screen.SetSize(shapeWidth, shapeHeight);
            Seconds(0.3);
            const std::string where = fmt::format("{} at {} in {}", name, shape, GetParam());
            EXPECT_THAT(OverlappingTexts(scope), testing::IsEmpty()) << where;
            EXPECT_THAT(CutTexts(scope), testing::IsEmpty()) << where;
            EXPECT_THAT(BadgesOffScreen(*this, scope), testing::IsEmpty()) << where;
            EXPECT_THAT(MisplacedPressables(scope), testing::IsEmpty()) << where;
            EXPECT_THAT(CoveredByScrollbars(scope), testing::IsEmpty()) << where;
            EXPECT_THAT(UntranslatedTexts(Tree(scope), IsThai()), testing::IsEmpty()) << where;
            if (shapeWidth == width)
                ExpectListsScroll(scope, where);
            if (const char* folder = std::getenv("PELLINOR_PICTURES"))
                Shot(std::filesystem::path(folder) / fmt::format("menus-{}-{}-{}.png", name, GetParam(), shape));
        }
        screen.SetSize(width, height);
        Seconds(0.3);
    }
    /// Each list on the screen that is longer than its view, as its bar shows, moves under the wheel.
    void ExpectListsScroll(std::string_view scope, std::string_view where) {
        std::vector<Ref<ScrollView>> lists;
        for (const Ref<SceneObject>& root : scope.empty() ? RootObjects() : std::vector{Find(scope)})
            for (const Ref<ScrollView>& list : root->GetComponentsInChildren<ScrollView>())
                if (list->IsEnabled() && list->GetSceneObject()->IsActiveInHierarchy() && list->ScrollbarRect(VERTICAL))
                    lists.push_back(list);
        for (const Ref<ScrollView>& list : lists) {
            const RectTransform& view = *RectTransform::Of(list.Get());
            const Vector2 before = list->Content()->AnchoredPosition();
            const float at = list->VerticalNormalizedPosition();
            // Down from the top half, up from the bottom one; negative notches go down.
            Service<Input>().FeedMouseMove(view.ScreenRect().Center());
            Service<Input>().FeedWheel({0, at > 0.5f ? -2.f : 2.f});
            Seconds(0.5);
            EXPECT_NE(list->Content()->AnchoredPosition(), before)
                << list->GetSceneObject()->Path() << " does not scroll, in " << where;
            ++scrolledLists;
            list->SetVerticalNormalizedPosition(at);
            Seconds(0.3);
        }
    }
    /// A calendar's today and next tags hang below their day's amounts, not over them, and whole inside the view of
    /// the days, which cuts what leaves it.
    void ExpectTagsClearOfAmounts() {
        for (const char* tag : {"TodayTag", "NextTag"}) {
            for (const Ref<SceneObject>& shown : FindAll(fmt::format("contentContainer/{}", tag))) {
                const Rect tagArea = RectTransform::Of(shown.Get())->ScreenRect();
                const Ref<SceneObject> day = shown->GetTransform()->Parent()->GetSceneObject();
                if (const Ref<RectMask> clip = shown->GetComponentInParent<RectMask>()) {
                    const Rect view = RectTransform::Of(clip->GetSceneObject())->ScreenRect();
                    EXPECT_TRUE(tagArea.y >= view.y - 0.5f && tagArea.YMax() <= view.YMax() + 0.5f)
                        << tag << " of " << day->Path() << " is cut by the view of the days: " << tagArea.y << " to "
                        << tagArea.YMax() << " in " << view.y << " to " << view.YMax();
                }
                for (const char* amount : {"bannerRewardAmount", "topAmount", "bottomAmount"}) {
                    const Ref<SceneObject> text = day->FindById(amount);
                    const Ref<Text> label = text ? text->GetComponent<Text>() : nullptr;
                    if (!label || !text->IsActiveInHierarchy() || label->GetText().empty())
                        continue;
                    const Rect shared = tagArea.Intersection(RectTransform::Of(text.Get())->ScreenRect());
                    EXPECT_FALSE(shared.width > 1 && shared.height > 1)
                        << tag << " lies over " << amount << " of " << day->Path();
                }
            }
        }
    }
    /// Back steps out of an open panel first, then out of the menu.
    void TearDown() override {
        // The screens of each journey hold at least one list longer than its view.
        EXPECT_GT(scrolledLists, 0);
        LobbyJourney::TearDown();
    }
    int scrolledLists = 0;
    void BackToTheLobby() {
        for (int step = 0; step < 3 && !IsVisible("lobbyPanel"); ++step) {
            Press("backButton");
            Seconds(1);
        }
        WaitFor("lobbyPanel");
        Seconds(0.6);
    }
};

TEST_P(MenuShapesJourney, TheShopTheInventoryAndAlchemy) {
    EnterLobbyIn();
    Press("shopButton");
    Look("shop", "tabBar");
    for (const char* tab : {"membershipTab", "rezozadaTab", "exchangeGroup", "normalTab"}) {
        Press(tab);
        Look(fmt::format("shop-{}", tab), tab);
    }
    // An open group's tabs keep to the width of the bar, rounded corners and all.
    ExpectInside("exchangeList/normalTab", "tabBar");
    Press("productTemplate[0]/purchaseButton");
    Look("shop-purchase", "DefaultPurchasePopup/closeButton", "DefaultPurchasePopup");
    EXPECT_THAT(TextOf("DefaultPurchasePopup/confirmButton"), testing::ContainsRegex("[0-9]"))
        << "the confirm button tells the cost";
    Press("DefaultPurchasePopup/closeButton");
    WaitUntilGone("DefaultPurchasePopup");
    for (const char* tab :
         {"shardsTab", "blitzTab", "growthPassGroup", "devadiCacheGroup", "devadiWeeklyTab", "specialOfferTab"}) {
        Press(tab);
        Look(fmt::format("shop-{}", tab), tab);
    }
    BackToTheLobby();

    Press("rightSideMenuButton");
    Press("inventoryButton");
    Look("inventory", "itemInformationGroup");
    Press("itemInformationGroup/howToGetButton");
    Look("inventory-finder", "materialFinder/rowList", "materialFinder");
    // A tap beside the finder's box closes it.
    TapAt({20, 20});
    WaitUntilGone("materialFinder/rowList");
    Press("consumableTab");
    Look("inventory-consumables", "itemInformationGroup");
    BackToTheLobby();

    // The side menu stays open from the last visit.
    if (!IsVisible("alchemyButton"))
        Press("rightSideMenuButton");
    Press("alchemyButton");
    Look("alchemy-refine", "materialCalculator");
    Press("typeList/button[1]");
    Look("alchemy-fragment", "materialCalculator");
    Press("typeList/button[2]");
    Look("alchemy-synthesis", "materialCalculator");
    BackToTheLobby();
}

TEST_P(MenuShapesJourney, TheRecruitmentItsTabsAndAResult) {
    EnterLobbyIn();
    Press("recruitmentButton");
    Look("recruit-banners", "RecruitmentCanvas/rollButton1/button");
    Press("RecruitmentCanvas/detailButton");
    Look("recruit-chance", "Recruitment_TabsPopup/chanceToggle", "Recruitment_TabsPopup");
    Tap("Recruitment_TabsPopup/detailToggle");
    Look("recruit-details", "Recruitment_TabsPopup/detailToggle", "Recruitment_TabsPopup");
    // The details keep the well's margin instead of running along its edge.
    const Transform* well = Find("tabsDetails")->GetTransform()->Parent();
    const float unit = float(Service<Screen>().Height()) / 1080;
    EXPECT_GE(RectOf("tabsDetails/headerText").x - RectTransform::Of(well->GetSceneObject())->ScreenRect().x,
              24 * unit);
    Tap("Recruitment_TabsPopup/historyToggle");
    Look("recruit-history", "Recruitment_TabsPopup/historyToggle", "Recruitment_TabsPopup");
    Tap("Recruitment_TabsPopup/closeButton");
    WaitUntilGone("Recruitment_TabsPopup");
    // The freshmen's banner first asks which of its two cadets to feature.
    Press("RecruitmentCanvas/bannerTemplate[2]/button");
    Press("Recruitment_CharacterSelect_Canvas/cardTemplate[1]/button");
    Look("recruit-choice", "Recruitment_CharacterSelect_Canvas/chooseButton");
    Press("Recruitment_CharacterSelect_Canvas/chooseButton");
    Look("recruit-freshmen", "RecruitmentCanvas/beginnerBanner/changeCadetButton");
    // The banner's name keeps to one line, so that the featured cadets stay clear of the headline cadet's card.
    AtEachShape([this] {
        EXPECT_GE(RectOf("beginnerBanner/node1").y, RectOf("RecruitmentCanvas/leftInfo").YMax())
            << "the featured cadets run into the headline cadet's card";
    });
    Press("RecruitmentCanvas/bannerTemplate[0]/button");
    Press("RecruitmentCanvas/rollButton1/button");
    Press("Recruitment_ConfirmPopup/confirmButton");
    Press("ResultRecruitOverlayCanvas/skipButton");
    Look("recruit-summary", "ResultRecruitOverlayCanvas/okButton");
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitFor("RecruitmentCanvas/rollButton1/button");
}

TEST_P(MenuShapesJourney, TheFriendsTheProfileAndTheMail) {
    EnterLobbyIn();
    Press("rightSideMenuButton");
    Press("friendButton");
    for (int tab = 0; tab < 4; ++tab) {
        Press(fmt::format("tabContainer/tabTemplate[{}]/gameButton", tab));
        Look(fmt::format("friends-{}", tab), "tabContainer");
    }
    // The lent cadet's card lines its stars up under its name.
    EXPECT_NEAR(RectOf("pactCharacterInfo/stars/star0").x, RectOf("pactCharacterInfo/nameText").x, 8);
    // Its rarity frame, made for a square, keeps its thin line at the edge of the wide card.
    AtEachShape([this] {
        const Rect card = RectOf("pactCharacterInfo/frame");
        const TexturePtr picture = Shot();
        const int row = int(card.Center().y);
        std::vector<int> lit;
        for (int x = int(card.x); x < int(card.x) + 40; x++) {
            const Color pixel = picture->GetPixel(x, row);
            if (pixel.r + pixel.g + pixel.b > 1.2f)
                lit.push_back(x - int(card.x));
        }
        ASSERT_FALSE(lit.empty()) << "no frame at the card's left edge";
        EXPECT_LE(lit.front(), 6) << "the frame stands in from the card's edge";
        EXPECT_LE(lit.size(), 8u) << "the frame's line is stretched wide";
    });
    Press("pactRewardButton");
    Look("friends-pact-rewards", "PactRewardPopup/closeButton", "PactRewardPopup");
    Press("PactRewardPopup/closeButton");
    WaitUntilGone("PactRewardPopup");
    Press("pactMemberSelectionButton");
    Look("friends-pact-choose", "slotContainer/SquadCharacterSlot-rented");
    // The lent cadet's mark, a pill round its word, stays inside its tile.
    AtEachShape([this] {
        for (const Ref<SceneObject>& mark : FindAll("slotContainer/highlightText")) {
            const Transform* pill = mark->GetTransform()->Parent();
            const Rect shape = RectTransform::Of(pill->GetSceneObject())->ScreenRect();
            const Transform* tile = pill;
            while (tile->Parent() && tile->Parent()->GetSceneObject()->Id() != "slotContainer")
                tile = tile->Parent();
            const Rect whole = RectTransform::Of(tile->GetSceneObject())->ScreenRect();
            EXPECT_TRUE(shape.x >= whole.x - 1 && shape.XMax() <= whole.XMax() + 1)
                << TextOf("slotContainer/highlightText") << " reaches out of its tile";
        }
    });
    BackToTheLobby();

    Press("playerInfoPanel");
    Look("profile", "mainPanel/closeButton");
    // The shown cadet's name plate stands clear of the screen's foot.
    AtEachShape([this] { EXPECT_GT(RectOf("soloContent").y, 0); });
    Press("mainPanel/editNameButton");
    Look("profile-name", "nameAdjustmentPopup/nameInput", "nameAdjustmentPopup");
    Press("nameCancel");
    WaitUntilGone("nameAdjustmentPopup/nameInput");
    Press("mainPanel/editTitleButton");
    Look("profile-title", "prefixContainer/ProfileTitleNode", "titleSelectionPopup");
    Press("titleCancel");
    WaitUntilGone("prefixContainer/ProfileTitleNode");
    Press("mainPanel/editLayoutButton");
    Look("profile-layout", "customizeProfilePopup/layoutConfirm", "customizeProfilePopup");
    // The change buttons stand inside their wells instead of hanging over the edge onto the row below.
    AtEachShape([this] {
        for (const char* button : {"soloEditCharacterButton", "soloEditBgButton"}) {
            const Rect well = RectTransform::Of(Find(button)->GetTransform()->Parent()->GetSceneObject())->ScreenRect();
            EXPECT_GE(RectOf(button).y, well.y - 1) << button << " hangs below its well";
        }
    });
    Press("layoutCancel");
    WaitUntilGone("customizeProfilePopup/layoutConfirm");
    Press("mainPanel/closeButton");
    WaitFor("lobbyPanel");

    Press("inboxButton");
    Look("mail", "InboxPopup/mailNodeContainer", "InboxPopup");
    // A message's mark lies inside the list's view, where its edge does not cut it, and the open message's gift mark
    // stands beside its rewards, clear of its words.
    AtEachShape([this] {
        ExpectInside("mailNodeContainer/mailNotification", "InboxPopup/scrollRect");
        const Rect shared = RectOf("mailDetail/detailText").Intersection(RectOf("mailDetail/mailTypeIcon"));
        EXPECT_FALSE(shared.width > 1 && shared.height > 1) << "the gift mark lies over the message";
    });
    Press("InboxPopup/claimButton");
    Look("mail-rewards", "GenericRewardPopup/closeButton", "GenericRewardPopup");
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    Press("InboxPopup/backButton");
    WaitUntilGone("InboxPopup");
}

TEST_P(MenuShapesJourney, TheTasksTheEventsAndTheSettings) {
    EnterLobbyIn();
    Press("tasksButton");
    for (const char* tab : {"dailyToggle", "weeklyToggle", "achievementToggle"}) {
        Press(tab);
        Look(fmt::format("tasks-{}", tab), "nodeParent");
    }
    BackToTheLobby();

    Press("eventsButton");
    WaitFor("buttonParent/SpecialEventBannerButton");
    const int events = Count(FindAll("buttonParent/SpecialEventBannerButton"));
    for (int index = 0; index < events; ++index) {
        // The side bar shows six; the rest come up as it scrolls.
        if (index >= 5)
            Scroll("buttonParent", -3);
        Press(fmt::format("buttonParent/SpecialEventBannerButton[{}]", index));
        Look(fmt::format("event-{}", index), "contentContainer");
        ExpectTagsClearOfAmounts();
        // A row of slanted tabs keeps its first tab's slant inside the row's view, which cuts what leaves it.
        if (IsVisible("headerTabContainer/gameButton"))
            AtEachShape([this] {
                const float unit = float(Service<Screen>().Height()) / 1080;
                EXPECT_GE(RectOf("headerTabContainer/gameButton").x - RectOf("headerTabScrollRect").x, 8 * unit)
                    << "the view cuts the first tab's slant";
            });
    }
    Press("closeButton");
    WaitFor("lobbyPanel");

    Press("rightSideMenuButton");
    Press("rightSideMenuPanel/settingsButton");
    for (const char* tab :
         {"gameplayTabButton", "graphicsTabButton", "audioTabButton", "accountTabButton", "othersTabButton"}) {
        Press(tab);
        Look(fmt::format("settings-{}", tab), "SettingPopup/closeButton", "SettingPopup");
    }
    Press("termOfServiceButton");
    Look("settings-web-page", "WebViewPopup/closeButton", "WebViewPopup");
    Press("WebViewPopup/closeButton");
    WaitUntil([this] { return !IsVisible("WebViewPopup/frame"); }, "the web page to close");
    Tap("SettingPopup/closeButton");
    WaitUntilGone("SettingPopup");
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuShapesJourney, testing::Values("EN", "TH"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace pellinor
