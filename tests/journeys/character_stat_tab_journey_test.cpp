#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_stat_info_state.h"
#include "game/cadet/visualizers/cadet_menu_visualizer.h"
#include "game/cadet/visualizers/character_stat_info_visualizer.h"
#include "game/cadet/widgets/ui_character_stat_info_panels.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/widgets/rarity_stars.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>
#include <regex>

namespace pellinor {
namespace {

/// The stats tab of a new player's first cadet, Ashford.
class StatTabJourney : public LobbyJourney {
protected:
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    CharacterStatInfoState& Stats() const {
        return dynamic_cast<CharacterStatInfoState&>(*Cadets().GetSubstateController()->CurrentTab());
    }
    CharacterStatInfoVisualizer& View() const { return *Stats().Visualizer(); }
    void OpenStatTab(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Press("cadetButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        WaitFor("PlayerCharacterStatPanel/defaultPanel");
        Seconds(0.5);
    }
    /// The starter lists Ashford first.
    std::string AshfordPointer() {
        EXPECT_EQ(Server().ReadPlayer("/Characters/0/Id"), "\"ashford\"");
        return "/Characters/0";
    }
    /// An item that runs out leaves the inventory.
    int ServerOwned(const std::string& itemId) {
        const std::string value = Server().ReadPlayer("/InventoryItems/" + itemId + "/Amount");
        return value == "null" || value.empty() ? 0 : std::stoi(value);
    }
    int ServerInt(const std::string& pointer) {
        const std::string value = Server().ReadPlayer(pointer);
        const bool isNumber = !value.empty() && std::isdigit(static_cast<unsigned char>(value.front()));
        EXPECT_TRUE(isNumber) << pointer << " is " << value;
        return isNumber ? std::stoi(value) : -1;
    }
    int OwnedOnClient(std::string_view itemId) const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerInventory().GetOwnedAmount(itemId);
    }
    Shared<PlayerCharacterModel> ClientAshford() const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(
            "ashford");
    }
    /// The header of the panel whose ids start with `p` shows the character's level, role, element and stars.
    void ExpectHeaderOf(const std::string& p, const CharacterStatInfo& stat) {
        EXPECT_EQ(TextOf(p + "CharLevel"),
                  LocalizationHelper::GetLocalizedString("cadet/level-prefix") + std::to_string(stat.Level));
        EXPECT_EQ(TextOf(p + "CharRole"),
                  LocalizationHelper::GetLocalizedString(stat.BaseCharacterData->Role->LocalizationNameKey));
        ASSERT_FALSE(stat.BaseCharacterData->ElementTypes.empty());
        EXPECT_EQ(TextOf(p + "CharElement"), LocalizationHelper::GetLocalizedString(
                                                 stat.BaseCharacterData->ElementTypes.front()->LocalizationNameKey));
        EXPECT_EQ(IsVisible(p + "CharMaxLevel"), stat.IsReachMaxLevel);
        EXPECT_FALSE(IsVisible(p + "CharLevelPreview")) << "no upgrade is being chosen";
        // Above the row's length the quality shows as glowing stars.
        const auto& stars = Find<UIRarityStarGroup>(p + "CharStars")->Stars();
        const int lit = int(std::ranges::count_if(stars, [](const auto& star) { return star->IsLit(); }));
        EXPECT_EQ(lit, std::min(stat.Quality, int(stars.size())));
        // Role, element and rarity each show their own icon from the preloaded atlas.
        EXPECT_EQ(SpriteOf(p + "CharRoleIcon"), stat.BaseCharacterData->Role->IconName);
        EXPECT_EQ(SpriteOf(p + "CharElementIcon"), stat.BaseCharacterData->ElementTypes.front()->IconName);
        EXPECT_EQ(SpriteOf(p + "CharRarity"), stat.BaseCharacterData->CharacterRarity->IconName);
    }
    std::string SpriteOf(const std::string& path) {
        const Shared<Sprite>& sprite = Find<Image>(path)->GetSprite();
        return sprite ? sprite->Name() : std::string();
    }
    /// The burst plays `state` and, at its end, reports itself finished, which brings on the result card.
    void ExpectBurstPlays(std::string_view state) {
        const Ref<Animator> animator = View().LevelUpPopup()->GetComponent<Animator>();
        ASSERT_TRUE(animator);
        EXPECT_TRUE(animator->IsInState(state));
        EXPECT_FALSE(IsVisible("AdvanceRarityNotificationPanel/noteClose")) << "the card waits for the burst";
    }
    /// `check` looks at the card before it closes.
    void WaitForResultCardAndClose(const std::string& picture, const std::function<void()>& check = {}) {
        WaitFor("AdvanceRarityNotificationPanel/noteClose");
        // The card fades in with the values after the upgrade, then holds still; closing fades it out.
        const UIAdvanceQualityNotificationPanel& card = *View().NotificationPopup();
        const Ref<Animator> animator = card.GetComponent<Animator>();
        ASSERT_TRUE(animator);
        WaitUntil([&] { return !card.IsShowing(); }, "the card to settle");
        EXPECT_TRUE(animator->IsInState(UIAdvanceQualityNotificationPanel::SHOWN_STATE));
        const auto& rows = card.MainStatRows().Rows();
        const auto nextShown = [&] {
            return std::ranges::count_if(rows, [](const auto& row) { return row->IsNextStatShown(); });
        };
        const bool hasAnyNext = std::ranges::any_of(rows, [](const auto& row) { return row->HasNextStat(); });
        if (hasAnyNext)
            EXPECT_GT(nextShown(), 0) << "the rows' effect brings in the values after";
        Seconds(0.5);
        EXPECT_EQ(nextShown(), std::ranges::count_if(rows, [](const auto& row) { return row->HasNextStat(); }))
            << "past the rows' effect the values after stay";
        if (check)
            check();
        // Its shade lies over the whole screen, the header bar too.
        const std::vector<Ref<SceneObject>> hits = Service<EventSystem>().RaycastAll(RectOf("backButton").Center());
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(hits.front()->GetTransform()->IsChildOf(card.GetTransform()))
            << "the header bar's back button lies over the card: " << hits.front()->Path();
        Pictures(picture);
        Tap("AdvanceRarityNotificationPanel/noteClose");
        EXPECT_TRUE(card.IsHiding()) << "the card fades out before it goes";
        WaitUntilGone("AdvanceRarityNotificationPanel/noteClose");
        EXPECT_TRUE(animator->IsInState(UIAdvanceQualityNotificationPanel::HIDDEN_STATE));
    }
    /// At 16:9, at 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.2);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.2);
    }
};

TEST(StatTabPrice, ExperienceBeyondTheLevelCapIsNotPaidFor) {
    struct Case {
        int xpGained, multiplier;
        bool isAtCap;
        int capXP, currentXP, price;
    };
    for (const Case& c : {Case{500, 2, true, 1000, 900, 200}, Case{500, 2, false, 1000, 100, 1000},
                          Case{0, 7, false, 15590, 0, 0}, Case{300, 7, true, 200, 300, 0}})
        EXPECT_EQ(CharacterStatInfoState::GetLevelUpPrice(c.xpGained, c.multiplier, c.isAtCap, c.capXP, c.currentXP),
                  c.price)
            << c.xpGained << " XP at " << c.currentXP;
}

// The lobby's Cadets button opens the stats of the first cadet; its role button lists the roles over the page, and
// back closes that list before it leaves the screen.
// The upgrade's result card is put away as soon as its page has loaded: it never shows while the screen opens.
TEST_F(StatTabJourney, TheUpgradeResultCardStaysHiddenWhileTheScreenOpens) {
    EnterLobby();
    Press("cadetButton");
    int frame = 0;
    for (bool isOpen = false; !isOpen || frame < 240; ++frame) {
        ASSERT_LT(frame, 600) << "the character screen did not open";
        Frames(1);
        isOpen = isOpen || IsVisible("PlayerCharacterStatPanel/defaultPanel");
        ASSERT_FALSE(IsVisible("AdvanceRarityNotificationPanel")) << "frame " << frame;
    }
}

TEST_F(StatTabJourney, TheStatsShowTheCadetAndTheRoleTooltipClosesBeforeTheScreen) {
    OpenStatTab();
    EXPECT_EQ(Cadets().SelectedCharacterId(), "ashford");
    // Held, since the screen builds the cadet's statistics anew when the language changes below.
    const Shared<CharacterStatInfo> held = Stats().SelectedCharacterStatInfo();
    const CharacterStatInfo& stat = *held;
    ExpectHeaderOf("default", stat);
    EXPECT_FALSE(TextOf("defaultCharName").empty());
    // Ashford is marked by attack, health and critical rate: their rows stand out, and every row has its icon.
    const auto& mainRows = View().PlayerPanel()->DefaultPanel()->MainStatRows().Rows();
    ASSERT_EQ(mainRows.size(), 4u);
    const std::vector<bool> highlighted = {true, true, false, false}; // health, attack, defense, restoration
    for (size_t i = 0; i < mainRows.size(); i++) {
        EXPECT_EQ(mainRows[i]->IsHighlighted(), highlighted[i]) << i;
        EXPECT_TRUE(mainRows[i]->Icon()) << i;
    }
    const auto& moreRows = View().PlayerPanel()->DefaultPanel()->MoreStatRows().Rows();
    EXPECT_EQ(std::ranges::count_if(moreRows, [](const auto& row) { return row->IsHighlighted(); }), 1)
        << "critical rate";
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/levelUpButton"));
    EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/limitBreakButton")) << "below the cap";
    Pictures("stat-tab");
    ExpectNoOverlappingTexts();

    // Two tabs over the lists: the one on show is lit and cannot be pressed again.
    const BaseUICharacterStatInfoPanel& statPanel = *View().PlayerPanel()->DefaultPanel();
    const auto tab = [this](std::string_view id) {
        return Find<Toggle>(std::string("defaultPanel/") + std::string(id));
    };
    EXPECT_FALSE(statPanel.IsShowingMoreStats());
    EXPECT_FALSE(tab("mainStatsToggle")->IsInteractable());
    Press("defaultPanel/moreStatsToggle");
    EXPECT_TRUE(statPanel.IsShowingMoreStats());
    EXPECT_TRUE(tab("moreStatsToggle")->IsOn());
    EXPECT_FALSE(tab("mainStatsToggle")->IsOn()) << "one tab at a time";
    EXPECT_FALSE(tab("moreStatsToggle")->IsInteractable());
    EXPECT_TRUE(tab("mainStatsToggle")->IsInteractable());
    EXPECT_TRUE(IsVisible("defaultPanel/moreStats"));
    EXPECT_FALSE(IsVisible("defaultPanel/mainStats"));
    EXPECT_NE(Find<Text>("defaultPanel/moreStatsText")->GetColor(),
              Find<Text>("defaultPanel/mainStatsText")->GetColor());
    Pictures("stat-tab-more-stats");
    Press("defaultPanel/mainStatsToggle");
    EXPECT_FALSE(statPanel.IsShowingMoreStats());
    EXPECT_FALSE(tab("mainStatsToggle")->IsInteractable());

    Press("defaultRoleButton");
    EXPECT_TRUE(Stats().IsShowingRoleTooltip());
    const Ref<UIRoleDescriptionTooltipPanel>& tooltip = View().PlayerPanel()->RoleTooltip();
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->FocusedRole(), stat.BaseCharacterData->Role);
    ASSERT_EQ(tooltip->Nodes().size(), 6u) << "every role but none";
    for (const Ref<UIRoleDescriptionNode>& node : tooltip->Nodes())
        EXPECT_EQ(node->IsFocused(), node->Role() == stat.BaseCharacterData->Role) << node->Role().Value();
    EXPECT_EQ(TextOf("roleEnforcerName"), "Enforcer");
    EXPECT_FALSE(TextOf("roleSupportDescription").empty());
    Seconds(0.4);
    Pictures("stat-tab-role-tooltip");
    View().PlayerPanel()->Hide();
    EXPECT_FALSE(tooltip->IsShown()) << "the tooltip goes with its page";
    View().PlayerPanel()->Show();
    EXPECT_FALSE(IsVisible("roleEnforcerName"));

    Press("backButton");
    EXPECT_FALSE(tooltip->IsShown());
    EXPECT_FALSE(Stats().IsShowingRoleTooltip());
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Cadet)) << "the first back only closes the tooltip";

    // The list stays pressable beside an open tooltip: the tooltip stays open on the cadet picked, with its blocking
    // background, and back still closes it first.
    Press("defaultRoleButton");
    ASSERT_TRUE(tooltip->IsShown());
    Press("nodeList/toggle[3]");
    WaitUntil([this] { return Cadets().SelectedCharacterId() == "vicky"; }, "another cadet");
    Seconds(0.5);
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_TRUE(Stats().IsShowingRoleTooltip());
    EXPECT_EQ(tooltip->FocusedRole(), Stats().SelectedCharacterStatInfo()->BaseCharacterData->Role);
    EXPECT_NE(tooltip->FocusedRole(), stat.BaseCharacterData->Role) << "Vicky's role, not Ashford's";
    EXPECT_TRUE(IsVisible("PlayerCadetMainPanel/blockInput"));
    Press("backButton");
    EXPECT_FALSE(tooltip->IsShown());
    EXPECT_FALSE(IsVisible("PlayerCadetMainPanel/blockInput"));
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Cadet));
    Press("backButton");
    WaitUntil([this] { return !Menus().IsCurrentState(MenuStateTypeEnum::Cadet); }, "the screen to close");
}

// Cards picked by a hold and a tap are fed to the sandbox: the popups show, and level, experience, cards and coins
// agree on both sides.
TEST_F(StatTabJourney, ALevelUpWithCardsAgreesWithTheSandbox) {
    OpenStatTab();
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    const int levelBefore = Stats().SelectedCharacterStatInfo()->Level;
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Seconds(0.4);
    const UIUpgradeStatInfoPanel& panel = *View().PlayerPanel()->UpgradePanel();
    ASSERT_GE(panel.MaterialNodes().size(), 2u);
    EXPECT_EQ(panel.MaterialNodes()[0]->MaterialID(), "card_cadet_1") << "the smallest card first";
    EXPECT_FALSE(panel.IsConfirmable()) << "nothing picked";

    Hold("matPlus", 1.5);
    const int picked = Stats().UpgradeLevelMaterialUsages().at("card_cadet_1").UsingCount;
    EXPECT_EQ(picked, 4) << "one at the press, one after a second's hold, then one every 0.2 s";
    Tap("matMinus");
    EXPECT_EQ(Stats().UpgradeLevelMaterialUsages().at("card_cadet_1").UsingCount, 3);
    EXPECT_EQ(panel.MaterialNodes()[0]->UsingCount(), 3);
    EXPECT_EQ(Stats().LevelUpPrice(), 300 * 7);
    EXPECT_EQ(TextOf("levelUpPrice"), "2,100") << "grouped as the wallet is";
    EXPECT_TRUE(panel.IsConfirmable());
    Pictures("stat-tab-level-up");
    ExpectNoOverlappingTexts();

    Tap("confirmLevelUpButton");
    WaitFor("CharacterLevelUpPopup/burst");
    Seconds(0.3);
    ExpectBurstPlays("Show");
    Pictures("stat-tab-level-up-popup");
    WaitForResultCardAndClose("stat-tab-level-up-result", [&] {
        // The level before and after and every main statistic; no stars for a level-up.
        EXPECT_EQ(TextOf("noteLevel"),
                  fmt::format("{}  ›  {}", levelBefore, Stats().SelectedCharacterStatInfo()->Level));
        EXPECT_GT(Stats().SelectedCharacterStatInfo()->Level, levelBefore);
        EXPECT_EQ(FindAll("noteStats/statName").size(), 4u);
        EXPECT_FALSE(IsVisible("noteQualityRow"));
        EXPECT_FALSE(IsVisible("noteStars"));
        EXPECT_FALSE(IsVisible("noteSkillRow"));
        EXPECT_FALSE(IsVisible("noteEnhanceRow"));
    });

    EXPECT_EQ(ServerInt("/InventoryItems/card_cadet_1/Amount"), 37);
    EXPECT_EQ(OwnedOnClient("card_cadet_1"), 37);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore - 2100);
    const Shared<PlayerCharacterModel> ashford = ClientAshford();
    EXPECT_EQ(ashford->XP, 300);
    EXPECT_EQ(Server().ReadPlayer(AshfordPointer() + "/XP"), "300");
    EXPECT_GT(Stats().SelectedCharacterStatInfo()->Level, levelBefore);
    EXPECT_EQ(TextOf("levelBefore"), std::to_string(Stats().SelectedCharacterStatInfo()->Level))
        << "the panel starts again from the new level";
    EXPECT_EQ(Stats().UpgradeLevelMaterialUsages().at("card_cadet_1").InventoryCount, 37);
}

// A pick that adds experience without a new level shows no burst, yet the result card still comes; a second
// confirm within the second after the first sends nothing more.
TEST_F(StatTabJourney, ALevelUpWithinTheLevelShowsOnlyTheCardAndTakesOneConfirm) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 110)");
    OpenStatTab(R"({"Characters": )" + characters + "}");
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    ASSERT_EQ(Stats().SelectedCharacterStatInfo()->Level, 2);
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Seconds(0.4);
    Tap("matPlus");
    EXPECT_EQ(TextOf("levelBefore"), "2");
    EXPECT_EQ(TextOf("levelAfter"), "2") << "210 XP lies within the second level, which ends at 240";
    EXPECT_EQ(TextOf("levelUpXp"), "110 / 140");
    EXPECT_EQ(TextOf("levelUpPrice"), "700");
    Tap("confirmLevelUpButton");
    // The card covers the button at once; a lesson's confirm reaches the tab without it.
    const Ref<BaseGameEventServiceModule> cadetModule =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Cadet::MODULE);
    ASSERT_TRUE(cadetModule);
    cadetModule->RaiseEvent(GameEventKeys::Cadet::UPGRADE_LEVELUP_BUTTON_CLICKED, std::any());
    WaitFor("AdvanceRarityNotificationPanel/noteClose");
    EXPECT_FALSE(IsVisible("CharacterLevelUpPopup/burst")) << "no new level, no burst";
    WaitForResultCardAndClose("stat-tab-level-up-within-level", [&] { EXPECT_EQ(TextOf("noteLevel"), "2  ›  2"); });
    EXPECT_EQ(ServerOwned("card_cadet_1"), 39) << "one request for the two confirms";
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore - 700);
    EXPECT_EQ(Server().ReadPlayer(AshfordPointer() + "/XP"), "210");
    EXPECT_EQ(TextOf("levelBefore"), "2");
    EXPECT_FALSE(View().PlayerPanel()->UpgradePanel()->IsConfirmable()) << "the panel starts again with no pick";
}

// Another cadet chosen from the list opens on its own statistics: a level up or an advance chosen for the cadet
// before does not stay open with that cadet's level, statistics and picks, to be confirmed for the next.
TEST_F(StatTabJourney, AnotherCadetChosenOverAnOpenPanelOpensOnItsStatistics) {
    OpenStatTab();
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Tap("matPlus");
    ASSERT_TRUE(View().PlayerPanel()->UpgradePanel()->IsConfirmable());
    for (const auto& [node, id, button, panel] :
         {std::tuple{"nodeList/toggle[5]", "lily", "advanceButton", "advancePanel"},
          std::tuple{"nodeList/toggle[6]", "max", "", ""}}) {
        Press(node);
        WaitUntil([&] { return Cadets().SelectedCharacterId() == id; }, id);
        Seconds(0.4);
        EXPECT_EQ(Stats().SelectedCharacterStatInfo()->CharacterID, id);
        EXPECT_EQ(View().PlayerPanel()->ShownSubPanel(), CadetMenuSubmenuEnum::Stats) << id;
        EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/defaultPanel")) << id;
        EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/levelUpPanel")) << id;
        EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/advancePanel")) << id;
        if (*button) {
            Press(button);
            WaitFor(std::string("PlayerCharacterStatPanel/") + panel);
            Seconds(0.4);
        }
    }
    EXPECT_EQ(Server().ReadPlayer(AshfordPointer() + "/XP"), "0") << "nothing was levelled up";
}

// A tap on a card of the level-up shows where it is had; the store's row opens the shop, and back there comes back to
// the character screen, where nothing was spent.
TEST_F(StatTabJourney, ALevelUpCardsFinderLeadsToTheShopAndBack) {
    OpenStatTab();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    const int cardsBefore = ServerOwned("card_cadet_1");
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    const UIUpgradeStatInfoPanel& panel = *View().PlayerPanel()->UpgradePanel();
    ASSERT_EQ(panel.MaterialNodes()[0]->MaterialID(), "card_cadet_1");
    UIMaterialFinder* finder = panel.MaterialFinderAt(0);
    ASSERT_TRUE(finder);
    EXPECT_FALSE(finder->IsActiveSelf());
    Press("matInfo");
    WaitUntil([&] { return finder->IsActiveSelf(); }, "the card's finder");
    EXPECT_FALSE(panel.MaterialFinderAt(1)->IsActiveSelf()) << "only the tapped card's finder";
    EXPECT_EQ(TextOf("levelUpFinder0/itemName"), LocalizationHelper::GetLocalizedString("item/card_cadet_1/name"));
    EXPECT_EQ(Stats().UpgradeLevelMaterialUsages().at("card_cadet_1").UsingCount, 0) << "a look picks no card";
    Seconds(0.4);
    // The box was filled before it was first shown, and still shows the card and its tier's ground.
    EXPECT_EQ(SpriteOf("levelUpFinder0/itemNode/itemIcon"), "card_cadet");
    EXPECT_FALSE(SpriteOf("levelUpFinder0/itemNode/bg").empty());
    Pictures("stat-tab-level-up-finder");
    const std::vector<Ref<UIMaterialDropArea>>& rows = finder->DropAreas();
    const auto shopRow = std::ranges::find_if(rows, [](const Ref<UIMaterialDropArea>& row) {
        return row->IsActiveSelf() && std::holds_alternative<ShopDataMaterialFinderModel>(row->NavigationObject());
    });
    ASSERT_NE(shopRow, rows.end());
    Find<ScrollView>("levelUpFinder0/rows")->SetVerticalNormalizedPosition(0);
    Seconds(0.3);
    Press(fmt::format("levelUpFinder0/rowList/button[{0}]", shopRow - rows.begin()));
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
    Seconds(1.5);
    Picture("stat-tab-level-up-finder-shop");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
              "the character screen again");
    WaitFor("PlayerCharacterStatPanel/defaultPanel");
    EXPECT_EQ(Cadets().SelectedCharacterId(), "ashford");
    EXPECT_EQ(ServerOwned("card_cadet_1"), cardsBefore);
    EXPECT_EQ(OwnedOnClient("card_cadet_1"), cardsBefore);
}

// The expedition's row of the same finder opens the act that drops the card, and back there leads to the character
// screen, not to the operations menu.
TEST_F(StatTabJourney, ALevelUpCardsFinderLeadsToItsActAndBackToTheCharacterScreen) {
    OpenStatTab();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    UIMaterialFinder* finder = View().PlayerPanel()->UpgradePanel()->MaterialFinderAt(0);
    ASSERT_TRUE(finder);
    Press("matInfo");
    WaitUntil([&] { return finder->IsActiveSelf(); }, "the card's finder");
    const std::vector<Ref<UIMaterialDropArea>>& rows = finder->DropAreas();
    const auto actRow = std::ranges::find_if(rows, [](const Ref<UIMaterialDropArea>& row) {
        const auto* act = std::get_if<ActDataMaterialFinderModel>(&row->NavigationObject());
        return row->IsActiveSelf() && act && act->GameMode == GameModeEnum::Mission;
    });
    ASSERT_NE(actRow, rows.end());
    Seconds(0.3);
    Press(fmt::format("levelUpFinder0/rowList/button[{0}]", actRow - rows.begin()));
    WaitFor("Operation_ExpeditionPanel/enterButton");
    Seconds(1);
    Picture("stat-tab-level-up-finder-act");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
              "the character screen again");
    WaitFor("PlayerCharacterStatPanel/defaultPanel");
    EXPECT_EQ(Cadets().SelectedCharacterId(), "ashford");
    EXPECT_FALSE(IsVisible("Operation_ExpeditionPanel"));
}

// Auto select fills up to the level cap from the largest card down, and a level up to the cap opens the limit break.
TEST_F(StatTabJourney, AutoSelectReachesTheCapAndTheLimitBreakFollows) {
    SignIn();
    Server().Give("card_cadet_3", 10);
    RefreshPlayer();
    OpenStatTab();
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Press("autoSelectButton");
    EXPECT_TRUE(Stats().IsPreviewXPStatReachMaxLevel());
    const auto& usages = Stats().UpgradeLevelMaterialUsages();
    EXPECT_EQ(usages.at("card_cadet_3").UsingCount, 8) << "15,590 XP to the cap: eight of 2,000";
    EXPECT_EQ(usages.at("card_cadet_1").UsingCount, 0);
    EXPECT_EQ(Stats().LevelUpPrice(), 15590 * 7) << "only the XP up to the cap is paid";
    EXPECT_EQ(TextOf("levelUpPanel/matXp[2]"), "+2,000 XP") << "grouped as the price under it is";
    EXPECT_EQ(FindAll("levelUpPanel/text=Max level").size(), 1u) << "the cap's badge alone says it is reached";
    Tap("matPlus");
    EXPECT_EQ(usages.at("card_cadet_1").UsingCount, 0) << "no more at the cap";
    const int smallCardsBefore = ServerOwned("card_cadet_1");
    Tap("confirmLevelUpButton");
    WaitForResultCardAndClose("stat-tab-level-cap-result",
                              [&] { EXPECT_EQ(TextOf("noteLevelLabel"), "LEVEL") << "a level-up's row is the level"; });
    EXPECT_EQ(Server().ReadPlayer(AshfordPointer() + "/XP"), "15590");

    // The 410 XP beyond the cap come back as four of the smallest card, shown as new items after the result.
    WaitFor("GenericRewardPopup/amountText");
    Seconds(0.8);
    Pictures("stat-tab-level-up-new-items");
    EXPECT_EQ(TextOf("GenericRewardPopup/amountText"), "×4");
    EXPECT_EQ(ServerOwned("card_cadet_1"), smallCardsBefore + 4);
    EXPECT_EQ(OwnedOnClient("card_cadet_1"), smallCardsBefore + 4);
    Tap("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    WaitFor("PlayerCharacterStatPanel/limitBreakPanel");
    Seconds(0.4);
    Pictures("stat-tab-limit-break");
    ExpectNoOverlappingTexts();
}

// A held card keeps adding until the pick reaches the cap, and no further: the price is that of the XP up to the cap.
// Below the cap again after one card less, the held card adds once more.
TEST_F(StatTabJourney, AHeldCardStopsAtTheCap) {
    SignIn();
    Server().Give("card_cadet_2", 40);
    RefreshPlayer();
    OpenStatTab();
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Seconds(0.4);
    const auto& usages = Stats().UpgradeLevelMaterialUsages();
    ASSERT_EQ(usages.at("card_cadet_2").InventoryCount, 50) << "the starter's 10 and 40 more";
    Hold("matPlus[1]", 9);
    EXPECT_EQ(usages.at("card_cadet_2").UsingCount, 32) << "15,590 XP to the cap: 32 of 500";
    EXPECT_TRUE(Stats().IsPreviewXPStatReachMaxLevel());
    EXPECT_EQ(Stats().LevelUpPrice(), 15590 * 7);
    Hold("matPlus[1]", 1.5);
    EXPECT_EQ(usages.at("card_cadet_2").UsingCount, 32) << "no more at the cap";

    Tap("matMinus[1]");
    EXPECT_EQ(usages.at("card_cadet_2").UsingCount, 31);
    EXPECT_FALSE(Stats().IsPreviewXPStatReachMaxLevel());
    EXPECT_EQ(Stats().LevelUpPrice(), 31 * 500 * 7);
    Tap("matPlus[1]");
    EXPECT_EQ(usages.at("card_cadet_2").UsingCount, 32);
}

// At the cap with the stones in hand the limit break goes through: the cap rises on both sides and the burst shows
// the caps before and after.
TEST_F(StatTabJourney, ALimitBreakRaisesTheCap) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 15590)");
    OpenStatTab(R"({"Characters": )" + characters + "}");
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/limitBreakButton"));
    EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/levelUpButton")) << "at the cap the limit break takes its place";
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/advanceButton"));
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    Press("limitBreakButton");
    WaitFor("PlayerCharacterStatPanel/limitBreakPanel");
    EXPECT_EQ(TextOf("levelBeforeValue"), "Lv.20/20");
    EXPECT_EQ(TextOf("levelAfterValue"), "Lv.20/30");
    const std::string hpShown = TextOf("hpAfterValue");
    EXPECT_EQ(TextOf("limitBreakPrice"), "5,000");
    Seconds(0.6); // the panel has faded in
    // At 16:9, the tightest height, every row of the comparison shows whole without a scroll.
    const Rect list = RectOf("limitBreakPanel/scroll");
    for (const char* row : {"levelAfterValue", "hpAfterValue", "atkAfterValue", "defAfterValue", "rstAfterValue"}) {
        const Rect value = RectOf(row);
        EXPECT_TRUE(value.y >= list.y && value.YMax() <= list.YMax()) << row << " shows whole";
    }
    Pictures("stat-tab-limit-break-stats");
    EXPECT_EQ(TextOf("hpBeforeValue"), std::to_string(int(Stats().SelectedCharacterStatInfo()->Health)));
    ASSERT_TRUE(View().PlayerPanel()->LimitBreakPanel()->IsConfirmable());
    Press("confirmLimitBreakButton");
    WaitFor("CharacterLevelUpPopup/burstMaxLevelTitle");
    EXPECT_EQ(TextOf("burstAfter"), "30");
    ExpectBurstPlays("ShowLevelMax");
    Pictures("stat-tab-limit-break-popup");
    WaitForResultCardAndClose("stat-tab-limit-break-result", [&] {
        EXPECT_EQ(TextOf("noteLevel"), "20  ›  30") << "the level cap before and after";
        EXPECT_EQ(TextOf("noteLevelLabel"), "LEVEL CAP") << "the level itself stays at 20";
        EXPECT_FALSE(IsVisible("noteStars"));
    });
    EXPECT_EQ(Server().ReadPlayer(AshfordPointer() + "/LimitBreak"), "1");
    EXPECT_EQ(ClientAshford()->LimitBreak, 1);
    EXPECT_EQ(hpShown, std::to_string(int(Stats().SelectedCharacterStatInfo()->Health)))
        << "the health the panel promised is the health the cadet has after the break";
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore - 5000);
    EXPECT_FALSE(Stats().SelectedCharacterStatInfo()->IsReachMaxLevel) << "the new cap is above";
}

// A level up that reaches the last cap goes back to the statistics, which offer neither a level up nor a limit
// break: the spent pick cannot be confirmed again.
TEST_F(StatTabJourney, ALevelUpToTheLastCapReturnsToTheStatistics) {
    SignIn();
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const int lastLimitBreak = int(data->GetPlayerCharacterLimitBreakData().size()) - 1;
    const int lastMaxLevel = data->GetPlayerCharacterLimitBreakData().GetOr(lastLimitBreak)->MaxLevel;
    const int cap = data->TryGetCharacterXPDataByLevel(lastMaxLevel)->CumulativeXPRequired;
    std::string characters = std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"),
                                                fmt::format(R"("XP": {})", cap - 100));
    characters = std::regex_replace(characters, std::regex(R"("LimitBreak": ?[0-9]+)"),
                                    fmt::format(R"("LimitBreak": {})", lastLimitBreak));
    OpenStatTab(R"({"Characters": )" + characters + "}");
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Tap("matPlus");
    EXPECT_TRUE(Stats().IsPreviewXPStatReachMaxLevel());
    Tap("confirmLevelUpButton");
    WaitForResultCardAndClose("stat-tab-last-cap-result");
    EXPECT_EQ(Server().ReadPlayer(AshfordPointer() + "/XP"), std::to_string(cap));
    ASSERT_TRUE(Stats().SelectedCharacterStatInfo()->IsReachMaxLevel);
    ASSERT_TRUE(Stats().SelectedCharacterStatInfo()->IsReachMaxLimitBreak);
    EXPECT_EQ(View().PlayerPanel()->ShownSubPanel(), CadetMenuSubmenuEnum::Stats);
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/defaultPanel"));
    EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/levelUpPanel"));
    EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/levelUpButton"));
    EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/limitBreakButton"));
    Pictures("stat-tab-last-cap");
}

// Opened at the level cap, as a navigation or a lesson can, the level up takes no card: neither a tile nor the auto
// select adds one.
TEST_F(StatTabJourney, ALevelUpOpenedAtTheCapTakesNoCard) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 15590)");
    OpenStatTab(R"({"Characters": )" + characters + "}");
    ASSERT_TRUE(Stats().SelectedCharacterStatInfo()->IsReachMaxLevel);
    Stats().SetSubmenu(CadetMenuSubmenuEnum::StatsLevelUp);
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    const UIUpgradeStatInfoPanel& panel = *View().PlayerPanel()->UpgradePanel();
    ASSERT_FALSE(panel.MaterialNodes().empty());
    for (const Ref<UIUpgradeMaterialNode>& node : panel.MaterialNodes())
        EXPECT_FALSE(node->IsIncreaseAvailable()) << node->MaterialID();
    EXPECT_FALSE(panel.IsAutoSelectAvailable());
    EXPECT_FALSE(panel.IsConfirmable());
}

// A navigation into the stats tab opens the level up or the advance through the statistics' own buttons; the limit
// break is not opened that way, and the statistics stay.
TEST_F(StatTabJourney, ASubmenuOpensTheLevelUpOrTheAdvanceButNotTheLimitBreak) {
    OpenStatTab();
    ExpectError("SetInitialSubmenu: Invalid panel type : LimitBreak");
    Stats().SetSubmenu(CadetMenuSubmenuEnum::StatsLimitBreak);
    Seconds(0.3);
    EXPECT_EQ(View().PlayerPanel()->ShownSubPanel(), CadetMenuSubmenuEnum::Stats);
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/defaultPanel"));
    for (const auto& [submenu, panel] : {std::pair{CadetMenuSubmenuEnum::StatsLevelUp, "levelUpPanel"},
                                         std::pair{CadetMenuSubmenuEnum::StatsAdvance, "advancePanel"}}) {
        Stats().SetSubmenu(submenu);
        WaitFor(std::string("PlayerCharacterStatPanel/") + panel);
        EXPECT_EQ(View().PlayerPanel()->ShownSubPanel(), submenu);
        EXPECT_TRUE(Stats().TryCloseUpgradePanel());
        WaitFor("PlayerCharacterStatPanel/defaultPanel");
    }
}

// Short of stones the limit break is refused: no cap preview, the tile dimmed and no confirm. The tile's finder
// lists where stones are had, its background closes it, and a row leads there and back to the character screen.
TEST_F(StatTabJourney, ALimitBreakShortOfStonesIsRefusedAndItsFinderLeadsToTheStones) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 15590)");
    OpenStatTab(R"({"Characters": )" + characters + R"(, "InventoryItems": {"stone_helix_1": {"Amount": 4}}})");
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("limitBreakButton");
    WaitFor("PlayerCharacterStatPanel/limitBreakPanel");
    Seconds(0.4);
    const UILimitBreakInfo& panel = *View().PlayerPanel()->LimitBreakPanel();
    EXPECT_FALSE(panel.IsConfirmable());
    EXPECT_FALSE(IsVisible("limitBreakCharLevelPreview")) << "no preview of a cap that cannot be reached";
    const auto& tiles = panel.UpgradeItemGroup()->UpgradeMaterialButtons();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_TRUE(tiles[0]->IsActiveSelf());
    EXPECT_FALSE(tiles[1]->IsActiveSelf()) << "one material, one tile";
    EXPECT_FALSE(tiles[2]->IsActiveSelf());
    EXPECT_TRUE(tiles[0]->IsDisabledShown());
    EXPECT_EQ(tiles[0]->UsingCountText(), "<color=#F2606BFF>4</color>/6");
    const Shared<Sprite> stoneIcon = tiles[0]->ItemImage()->GetSprite();
    ASSERT_TRUE(stoneIcon);
    // Filled again, as when the panel is opened a second time, the tile keeps the stone's icon.
    View().EventLimitBreakButtonClicked();
    Frames(2);
    EXPECT_EQ(tiles[0]->ItemImage()->GetSprite(), stoneIcon);
    Pictures("stat-tab-limit-break-short");
    const auto inThai = [&](const std::string& picture) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        // The panel is filled again in each language, as a new visit would.
        LocalizationHelper::SetLanguage("TH");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
        View().EventLimitBreakButtonClicked();
        Seconds(0.3);
        Picture(picture + "-thai");
        LocalizationHelper::SetLanguage("EN");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
        View().EventLimitBreakButtonClicked();
        Seconds(0.3);
    };
    inThai("stat-tab-limit-break-short");

    Press("limitBreakMaterial0/infoButton");
    const Ref<UIMaterialFinder> finder = tiles[0]->MaterialFinder();
    WaitUntil([&] { return finder->IsActiveSelf(); }, "the stone's finder");
    ASSERT_FALSE(finder->DropAreas().empty());
    ASSERT_TRUE(finder->DropAreas().front()->IsActiveSelf());
    EXPECT_EQ(TextOf("limitBreakFinder0/itemName"), LocalizationHelper::GetLocalizedString("item/stone_helix_1/name"));
    Seconds(0.4);
    Pictures("stat-tab-limit-break-finder");
    inThai("stat-tab-limit-break-finder");
    // Beside the box, where only the finder's background lies, once it takes clicks.
    Seconds(0.6);
    TapAt({20, 540});
    WaitUntil([&] { return !finder->IsActiveSelf(); }, "the finder to close");

    // The general store sells the stones; its row opens the shop, and back there comes back to the cadet.
    Press("limitBreakMaterial0/infoButton");
    WaitUntil([&] { return finder->IsActiveSelf(); }, "the stone's finder again");
    const std::vector<Ref<UIMaterialDropArea>>& rows = finder->DropAreas();
    const auto shopRow = std::ranges::find_if(rows, [](const Ref<UIMaterialDropArea>& row) {
        return row->IsActiveSelf() && std::holds_alternative<ShopDataMaterialFinderModel>(row->NavigationObject());
    });
    ASSERT_NE(shopRow, rows.end());
    Find<ScrollView>("limitBreakFinder0/rows")->SetVerticalNormalizedPosition(0);
    Seconds(0.3);
    Press(fmt::format("limitBreakFinder0/rowList/button[{0}]", shopRow - rows.begin()));
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
    Seconds(1.5);
    Picture("stat-tab-limit-break-finder-shop");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
              "the character screen again");
    WaitFor("PlayerCharacterStatPanel/defaultPanel");
    EXPECT_EQ(Cadets().SelectedCharacterId(), "ashford");
    EXPECT_EQ(ServerOwned("stone_helix_1"), 4);
    EXPECT_EQ(OwnedOnClient("stone_helix_1"), 4);
    EXPECT_EQ(Server().ReadPlayer(AshfordPointer() + "/LimitBreak"), "0");
}

// Ashford's shards pay for the next star: quality and shards agree on both sides, and what is left is short of the
// star after it, so the advance is no longer offered.
TEST_F(StatTabJourney, AQualityAdvanceSpendsShardsOnBothSides) {
    OpenStatTab();
    const int qualityBefore = ClientAshford()->Quality;
    const int shardsBefore = ServerOwned("shard_ashford");
    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    ExpectHeaderOf("advance", *Stats().SelectedCharacterStatInfo());
    // The shards' icon is preloaded before the panel shows.
    EXPECT_FALSE(SpriteOf("PlayerCharacterStatPanel/shardIcon").empty());
    Pictures("stat-tab-advance");
    ExpectNoOverlappingTexts();
    // One row per step that brings an EX skill; the step this advance reaches is lit, and all are still ahead.
    const auto& nodes = View().PlayerPanel()->AdvancePanel()->SkillNodes();
    ASSERT_EQ(nodes.size(), 4u);
    const char* names[] = {"Rising Cut", "Rally", "Ember Arc", "Second Wind"};
    for (size_t i = 0; i < nodes.size(); i++) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(nodes[i]->IsActiveSelf());
        EXPECT_EQ(nodes[i]->SkillName(), names[i]);
        EXPECT_EQ(nodes[i]->Model().Quality, int(i) + 2);
        EXPECT_TRUE(nodes[i]->Model().IsLocked);
        EXPECT_EQ(nodes[i]->Model().IsHighlighted, nodes[i]->Model().Quality == qualityBefore + 1);
        ASSERT_TRUE(nodes[i]->Model().TooltipModel.LocalizedStringList);
        EXPECT_FALSE(nodes[i]->Model().TooltipModel.LocalizedStringList->front().value_or("").empty());
    }
    const UIAdvanceQualityInfoModel& advance = *View().CachedAdvanceQualityInfoModel();
    EXPECT_EQ(advance.LocalizedUnlockedSkillName, "Rising Cut EX") << "the EX form is told apart";
    EXPECT_EQ(advance.LocalizedPrevSkillName, "Rising Cut");
    EXPECT_EQ(advance.LocalizedUnlockedEnhanceSlotString, "") << "the second star opens no enhancement slot";
    // The quality now and after in the rarity's star sprites, the empty stars shown.
    const auto litStars = [this](const std::string& row) {
        const auto& stars = Find<UIRarityStarGroup>(row)->Stars();
        EXPECT_EQ(std::ranges::count_if(stars, [](const auto& star) { return star->IsActiveSelf(); }), 5) << row;
        return int(std::ranges::count_if(stars, [](const auto& star) { return star->IsLit(); }));
    };
    EXPECT_EQ(litStars("qualityBefore"), qualityBefore);
    EXPECT_EQ(litStars("qualityAfter"), qualityBefore + 1);
    EXPECT_TRUE(IsVisible("qualityArrow"));
    EXPECT_TRUE(IsVisible("advanceItem")) << "the shards it costs";
    // And the coins besides, which the sandbox takes.
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    ASSERT_TRUE(IsVisible("advancePrice"));
    const std::string price = TextOf("advancePriceText");
    Tap("exSkill3TooltipButton");
    Seconds(0.3);
    EXPECT_TRUE(nodes[1]->IsTooltipShown());
    Pictures("stat-tab-advance-skill-tooltip");
    // The description opens over the character; a tap on the character beside it closes it, as one anywhere does.
    const Rect list = RectOf("listColumn"), panel = RectOf("advancePanel");
    TapAt({(list.XMax() + panel.x) / 2, panel.y + panel.height / 4});
    Seconds(0.2);
    EXPECT_FALSE(nodes[1]->IsTooltipShown()) << "a tap on the character leaves the description open";
    EXPECT_FALSE(IsVisible("closeAdvanceTooltips"));
    // The stat-up tooltip says what the next star does, until a tap anywhere closes it.
    Tap("statUpTooltipButton");
    Seconds(0.3);
    EXPECT_TRUE(View().PlayerPanel()->AdvancePanel()->IsStatUpTooltipShown());
    EXPECT_TRUE(IsVisible("statUpTooltip/text=four main stats"));
    Pictures("stat-tab-advance-stat-up-tooltip");
    Tap("closeAdvanceTooltips");
    Seconds(0.2);
    EXPECT_FALSE(View().PlayerPanel()->AdvancePanel()->IsStatUpTooltipShown());
    EXPECT_FALSE(IsVisible("closeAdvanceTooltips"));
    // The record of the quality now holds what the next star takes, as the badges and the sandbox read it.
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const CharacterRarityEnum rarity = data->TryGetPlayableCharacterData("ashford")->CharacterRarity;
    const int required = data->TryGetQualityUpgradeRequirementData(rarity, qualityBefore)->CharacterShardsRequire;
    ASSERT_LE(required, shardsBefore);
    EXPECT_EQ(TextOf("shardCount"), fmt::format("{}/{}", shardsBefore, required));
    ASSERT_TRUE(View().PlayerPanel()->AdvancePanel()->IsConfirmable());
    const auto ashfordNode = [this] {
        for (const Ref<UICharacterSelectNode>& node :
             Cadets().GetCadetMenuVisualizer()->PlayerPanel()->CharacterSelectNodes())
            if (node->CharacterID() == "ashford")
                return node;
        return Ref<UICharacterSelectNode>();
    };
    ASSERT_TRUE(ashfordNode());
    EXPECT_TRUE(ashfordNode()->IsDotShown()) << "the shards cover the next star";
    Press("confirmAdvanceButton");
    WaitForResultCardAndClose("stat-tab-advance-result", [&] {
        // The stars light up to the quality reached; an advance shows no level row.
        EXPECT_FALSE(IsVisible("noteLevelRow"));
        const auto& stars = Find<UIRarityStarGroup>("noteStars")->Stars();
        EXPECT_EQ(std::ranges::count_if(stars, [](const auto& star) { return star->IsLit(); }), qualityBefore + 1);
        EXPECT_EQ(std::ranges::count_if(stars, [](const auto& star) { return star->IsActiveSelf(); }), 5)
            << "the empty stars show too";
        EXPECT_EQ(TextOf("notePrevSkill"), "Rising Cut");
        EXPECT_EQ(TextOf("noteUnlockedSkill"), "Rising Cut EX");
        EXPECT_FALSE(IsVisible("noteEnhanceRow")) << "the second star opens no enhancement slot";
    });
    EXPECT_EQ(ClientAshford()->Quality, qualityBefore + 1);
    EXPECT_EQ(ServerInt(AshfordPointer() + "/Quality"), qualityBefore + 1);
    EXPECT_EQ(LocalizationHelper::GetStringWithCommaFromIntNumber(coinsBefore - ServerInt("/Wallet/SoftCurrency")),
              price)
        << "the coins shown are the coins spent";
    EXPECT_EQ(ServerOwned("shard_ashford"), shardsBefore - required) << "the shards shown are the shards spent";
    EXPECT_EQ(OwnedOnClient("shard_ashford"), shardsBefore - required);
    // The list was filled again: its badge follows the shards left.
    ASSERT_TRUE(ashfordNode());
    EXPECT_TRUE(ashfordNode()->IsSelectedFrameShown());
    EXPECT_EQ(ashfordNode()->IsDotShown(),
              CharacterDotNotificationHelper::GetCharacterUpgradeStatus("ashford").HasNotification());
    const int nextRequired =
        data->TryGetQualityUpgradeRequirementData(rarity, qualityBefore + 1)->CharacterShardsRequire;
    ASSERT_LT(shardsBefore - required, nextRequired);
    EXPECT_FALSE(ashfordNode()->IsDotShown());
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    EXPECT_EQ(TextOf("shardCount"), fmt::format("{}/{}", shardsBefore - required, nextRequired));
    EXPECT_FALSE(View().PlayerPanel()->AdvancePanel()->IsConfirmable()) << "too few shards for the next star";
    EXPECT_FALSE(nodes[0]->Model().IsLocked) << "the star the sandbox granted opens its EX skill";
    EXPECT_TRUE(nodes[1]->Model().IsHighlighted);
    Seconds(0.4);
    Pictures("stat-tab-advance-after");
}

// The list filled again after an advance keeps its selection whole: the next cadet chosen is the only one framed.
TEST_F(StatTabJourney, AfterAnAdvanceTheNextCadetChosenIsTheOnlyOneFramedInTheList) {
    OpenStatTab();
    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    Press("confirmAdvanceButton");
    WaitForResultCardAndClose("stat-tab-advance-refill");
    Press("backButton");
    WaitUntilGone("PlayerCharacterStatPanel/advancePanel");
    const auto framed = [this] {
        std::vector<std::string> ids;
        for (const Ref<UICharacterSelectNode>& node :
             Cadets().GetCadetMenuVisualizer()->PlayerPanel()->CharacterSelectNodes())
            if (node->IsSelectedFrameShown())
                ids.push_back(node->CharacterID());
        return ids;
    };
    ASSERT_EQ(framed(), std::vector<std::string>{"ashford"});
    Press("nodeList/toggle[5]");
    WaitUntil([this] { return Cadets().SelectedCharacterId() == "lily"; }, "lily chosen");
    Seconds(0.4);
    EXPECT_EQ(framed(), std::vector<std::string>{"lily"}) << "the cadet advanced stays framed beside the one chosen";
    Press("nodeList/toggle[0]");
    WaitUntil([this] { return Cadets().SelectedCharacterId() == "ashford"; }, "ashford chosen again");
    Seconds(0.4);
    EXPECT_EQ(framed(), std::vector<std::string>{"ashford"});
}

// The sixth star upgrades no skill but opens the fourth enhancement slot: the panel's model and the result card say
// so, and the card shows no skill row.
TEST_F(StatTabJourney, AStarThatOpensAnEnhancementSlotSaysSoOnItsResultCard) {
    SignIn();
    Server().Give("shard_ashford", 90);
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("Quality": ?1\})"), R"("Quality": 5})");
    OpenStatTab(R"({"Characters": )" + characters + "}");
    ASSERT_EQ(ClientAshford()->Quality, 5);
    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    const UIAdvanceQualityInfoModel& advance = *View().CachedAdvanceQualityInfoModel();
    EXPECT_EQ(advance.LocalizedUnlockedEnhanceSlotString, "Unlocks: 4th Enhancement Slot");
    EXPECT_EQ(advance.LocalizedUnlockedSkillName, "") << "the sixth star upgrades no skill";
    ASSERT_TRUE(View().PlayerPanel()->AdvancePanel()->IsConfirmable());
    Press("confirmAdvanceButton");
    WaitForResultCardAndClose("stat-tab-advance-enhancement-slot-result", [&] {
        EXPECT_TRUE(IsVisible("noteEnhanceRow"));
        EXPECT_EQ(TextOf("noteEnhance"), "Unlocks: 4th Enhancement Slot");
        EXPECT_FALSE(IsVisible("noteSkillRow"));
        ExpectNoOverlappingTexts();
    });
    EXPECT_EQ(ServerInt(AshfordPointer() + "/Quality"), 6);
}

// With the stones in hand but the coins short, the limit break shows no cap after it, its price in red, and does
// not go.
TEST_F(StatTabJourney, ALimitBreakShortOfCoinsShowsItsPriceInRedAndDoesNotGo) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 15590)");
    OpenStatTab(R"({"Characters": )" + characters + R"(, "Wallet": {"SoftCurrency": 4999}})");
    ASSERT_EQ(ServerInt("/Wallet/SoftCurrency"), 4999);
    Press("limitBreakButton");
    WaitFor("PlayerCharacterStatPanel/limitBreakPanel");
    Seconds(0.4);
    Pictures("stat-tab-limit-break-short-of-coins");
    const UILimitBreakInfo& panel = *View().PlayerPanel()->LimitBreakPanel();
    const auto& tiles = panel.UpgradeItemGroup()->UpgradeMaterialButtons();
    ASSERT_FALSE(tiles.empty());
    EXPECT_FALSE(tiles[0]->IsDisabledShown()) << "the stones are there";
    EXPECT_EQ(TextOf("limitBreakPrice"), "5,000");
    EXPECT_EQ(Find<Text>("limitBreakPrice")->GetColor(), Color::FromHex(0xF2606B)) << "the coins are short";
    EXPECT_FALSE(IsVisible("limitBreakCharLevelPreview")) << "no preview of a cap that cannot be paid for";
    EXPECT_FALSE(panel.IsConfirmable());
}

// A lesson can hold back the new items of a level-up; anything but a yes or no leaves that as it is, and leaving the
// tab gives the new items back their popup.
TEST_F(StatTabJourney, TheNewItemsHeldBackByALessonComeBackAfterTheTabIsLeft) {
    SignIn();
    Server().Give("card_cadet_3", 20);
    RefreshPlayer();
    OpenStatTab(R"({"Wallet": {"SoftCurrency": 300000}})");
    const Ref<BaseGameEventServiceModule> cadetModule =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Cadet::MODULE);
    ASSERT_TRUE(cadetModule);
    cadetModule->RaiseEvent(GameEventKeys::Cadet::SET_IS_DISABLE_REWARD_POPUP, true);
    cadetModule->RaiseEvent(GameEventKeys::Cadet::SET_IS_DISABLE_REWARD_POPUP, std::string("no"));
    // Past the cap, the surplus comes back as cards: the new items of a level-up.
    const auto levelUpPastTheCap = [&](const std::string& picture) {
        Press("levelUpButton");
        WaitFor("PlayerCharacterStatPanel/levelUpPanel");
        Press("autoSelectButton");
        ASSERT_TRUE(Stats().IsPreviewXPStatReachMaxLevel());
        Tap("confirmLevelUpButton");
        WaitForResultCardAndClose(picture);
        WaitFor("PlayerCharacterStatPanel/limitBreakPanel");
        Seconds(0.8);
    };
    const int smallCards = ServerOwned("card_cadet_1");
    levelUpPastTheCap("stat-tab-level-cap-held-back");
    EXPECT_EQ(ServerOwned("card_cadet_1"), smallCards + 4) << "the surplus came back";
    EXPECT_FALSE(IsVisible("GenericRewardPopup/amountText")) << "the lesson holds the new items back";

    Press("skillTab");
    WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Skills; }, "the skill tab");
    Seconds(0.4);
    Press("statsTab");
    WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Stats; }, "the stats tab");
    WaitFor("PlayerCharacterStatPanel/defaultPanel");
    Seconds(0.4);
    const auto& nodes = Cadets().GetCadetMenuVisualizer()->PlayerPanel()->CharacterSelectNodes();
    const auto max = std::ranges::find_if(nodes, [](const auto& node) { return node->CharacterID() == "max"; });
    ASSERT_NE(max, nodes.end());
    Press(fmt::format("nodeList/toggle[{}]", max - nodes.begin()));
    WaitUntil([&] { return Stats().SelectedCharacterStatInfo()->CharacterID == "max"; }, "Max");
    Seconds(0.4);
    levelUpPastTheCap("stat-tab-level-cap-new-items-again");
    WaitFor("GenericRewardPopup/amountText");
    EXPECT_EQ(TextOf("GenericRewardPopup/amountText"), "×4");
}

// A pick that costs more coins than the wallet holds shows its price in red and cannot be confirmed; one card less
// that the coins cover can.
TEST_F(StatTabJourney, ALevelUpBeyondTheCoinsShowsItsPriceInRedAndCannotBeConfirmed) {
    OpenStatTab(R"({"Wallet": {"SoftCurrency": 1000}})");
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Seconds(0.4);
    const UIUpgradeStatInfoPanel& panel = *View().PlayerPanel()->UpgradePanel();
    const Color priceColour = Find<Text>("levelUpPrice")->GetColor();
    Tap("matPlus");
    Tap("matPlus");
    EXPECT_EQ(TextOf("levelUpPrice"), "1,400");
    EXPECT_EQ(Find<Text>("levelUpPrice")->GetColor(), Color::FromHex(0xF2606B)) << "the coins are short";
    EXPECT_NE(Find<Text>("levelUpPrice")->GetColor(), priceColour);
    EXPECT_FALSE(panel.IsConfirmable());
    Pictures("stat-tab-level-up-short-of-coins");
    Tap("matMinus");
    EXPECT_EQ(TextOf("levelUpPrice"), "700");
    EXPECT_EQ(Find<Text>("levelUpPrice")->GetColor(), priceColour);
    EXPECT_TRUE(panel.IsConfirmable());
}

// The level-up's bar keeps the progress made in the level while the pick stays in it, or reaches the cap from the
// level just below; the pick's bar runs on to where the pick leads. Level 19 runs from 13,750 to 15,590 XP, the cap.
TEST_F(StatTabJourney, TheLevelUpBarKeepsTheProgressUpToTheCapFromTheLevelBelow) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 14000)");
    OpenStatTab(R"({"Characters": )" + characters + "}");
    ASSERT_EQ(Stats().SelectedCharacterStatInfo()->Level, 19);
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Seconds(0.4);
    const auto fill = [this](const std::string& bar) { return Find<Image>(bar)->FillAmount(); };
    const float progress = 250.f / 1840.f;
    EXPECT_NEAR(fill("levelUpXpFill"), progress, 1e-4f) << "nothing picked";
    Tap("matPlus");
    EXPECT_EQ(TextOf("levelAfter"), "19");
    EXPECT_NEAR(fill("levelUpXpFill"), progress, 1e-4f) << "within the level";
    EXPECT_NEAR(fill("levelUpPreviewFill"), 350.f / 1840.f, 1e-4f);
    Tap("matMinus");
    for (int i = 0; i < 4; i++)
        Tap("matPlus[1]");
    ASSERT_TRUE(Stats().IsPreviewXPStatReachMaxLevel());
    EXPECT_EQ(TextOf("levelAfter"), "20");
    EXPECT_NEAR(fill("levelUpXpFill"), progress, 1e-4f) << "to the cap from the level just below";
    EXPECT_FLOAT_EQ(fill("levelUpPreviewFill"), 1.f);
    Pictures("stat-tab-level-up-to-the-cap");
}

// A legend cadet's advance plays the card's own fade-in; the star reached lights once it has played, and the values
// after come in once the card is shown.
TEST_F(StatTabJourney, ALegendAdvancePlaysItsOwnFadeInBeforeTheStarAndTheValues) {
    SignIn();
    Server().Give("shard_vistamaria", 40);
    const std::string ashford = Server().ReadPlayer("/Characters/0");
    const std::string legend = std::regex_replace(std::regex_replace(ashford, std::regex("ashford"), "vistamaria"),
                                                  std::regex(R"("Epic")"), R"("Legend")");
    std::string characters = Server().ReadPlayer("/Characters");
    characters.insert(characters.rfind(']'), "," + legend);
    OpenStatTab(R"({"Characters": )" + characters + "}");
    const auto& nodes = Cadets().GetCadetMenuVisualizer()->PlayerPanel()->CharacterSelectNodes();
    const auto legendNode =
        std::ranges::find_if(nodes, [](const auto& node) { return node->CharacterID() == "vistamaria"; });
    ASSERT_NE(legendNode, nodes.end());
    Press(fmt::format("nodeList/toggle[{}]", legendNode - nodes.begin()));
    WaitUntil([&] { return Stats().SelectedCharacterStatInfo()->CharacterID == "vistamaria"; }, "the legend cadet");
    Seconds(0.4);
    const int qualityBefore = Stats().SelectedCharacterStatInfo()->Quality;
    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    ASSERT_TRUE(View().PlayerPanel()->AdvancePanel()->IsConfirmable());
    Press("confirmAdvanceButton");
    const UIAdvanceQualityNotificationPanel& card = *View().NotificationPopup();
    const Ref<Animator> animator = card.GetComponent<Animator>();
    ASSERT_TRUE(animator);
    WaitUntil([&] { return animator->IsInState(UIAdvanceQualityNotificationPanel::LEGEND_FADE_IN_STATE); },
              "the legend fade-in");
    const auto& rows = card.MainStatRows().Rows();
    EXPECT_TRUE(std::ranges::none_of(rows, [](const auto& row) { return row->IsNextStatShown(); }))
        << "the values after wait for the card";
    WaitFor("AdvanceRarityNotificationPanel/noteClose");
    WaitUntil([&] { return !card.IsShowing(); }, "the card to settle");
    EXPECT_TRUE(animator->IsInState(UIAdvanceQualityNotificationPanel::SHOWN_STATE));
    const auto& stars = Find<UIRarityStarGroup>("noteStars")->Stars();
    EXPECT_EQ(std::ranges::count_if(stars, [](const auto& star) { return star->IsLit(); }), qualityBefore + 1);
    Seconds(0.5);
    EXPECT_TRUE(std::ranges::any_of(rows, [](const auto& row) { return row->IsNextStatShown(); }));
    Pictures("stat-tab-advance-legend-result");
    Tap("AdvanceRarityNotificationPanel/noteClose");
    WaitUntilGone("AdvanceRarityNotificationPanel/noteClose");
    EXPECT_EQ(Server().ReadPlayer("/Characters/8/Quality"), std::to_string(qualityBefore + 1));
}

// At the highest quality the advance opened from a navigation shows only the stars now: no arrow, no stars after,
// no values after, no cost and no advance button, and no skill step is lit.
TEST_F(StatTabJourney, AnAdvanceAtTheHighestQualityOffersNothingMore) {
    SignIn();
    const int highest = CharacterHelper::GetCharacterMaxQuality("ashford");
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("Quality": ?1\})"),
                           fmt::format(R"("Quality": {}}})", highest));
    OpenStatTab(R"({"Characters": )" + characters + "}");
    ASSERT_EQ(ClientAshford()->Quality, highest);
    EXPECT_FALSE(IsVisible("PlayerCharacterStatPanel/advanceButton"));
    Stats().SetSubmenu(CadetMenuSubmenuEnum::StatsAdvance);
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    Pictures("stat-tab-advance-highest");
    EXPECT_TRUE(IsVisible("qualityBefore"));
    EXPECT_FALSE(IsVisible("qualityArrow"));
    EXPECT_FALSE(IsVisible("qualityAfter"));
    EXPECT_FALSE(IsVisible("advanceItem")) << "nothing to pay";
    EXPECT_FALSE(IsVisible("confirmAdvanceButton"));
    EXPECT_TRUE(IsVisible("maxQuality"));
    EXPECT_EQ(FindAll("advanceStats/statName").size(), 4u);
    EXPECT_TRUE(FindAll("advanceStats/statNextValue").empty() ||
                std::ranges::none_of(FindAll("advanceStats/statNextValue"),
                                     [](const auto& each) { return each->IsActiveInHierarchy(); }))
        << "no values after";
    for (const Ref<UIAdvanceQualitySkillNode>& node : View().PlayerPanel()->AdvancePanel()->SkillNodes()) {
        EXPECT_FALSE(node->Model().IsHighlighted) << node->SkillName();
        EXPECT_FALSE(node->Model().IsLocked) << node->SkillName();
    }
    EXPECT_FALSE(View().PlayerPanel()->AdvancePanel()->IsConfirmable());
}

// A level-up that the server refuses shows its code; past the popup the picked cards and the price are still there,
// and a second confirm goes through.
TEST_F(StatTabJourney, ARefusedLevelUpShowsItsCodeAndKeepsThePick) {
    OpenStatTab();
    Instantiate("ErrorPopupCanvas");
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Seconds(0.4);
    Tap("matPlus");
    Tap("matPlus");
    AllowError("5030001");
    AllowError("NetworkBackendManager");
    AllowError("CharacterManager");
    Server().InjectFault({.path = "/api/characterprogression/update_xp_from_item", .kind = sandbox::FaultKind::Refuse});
    Tap("confirmLevelUpButton");
    WaitFor("errorPopup/okButton");
    Seconds(0.4);
    Pictures("stat-tab-level-up-refused");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030001");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    EXPECT_EQ(Stats().UpgradeLevelMaterialUsages().at("card_cadet_1").UsingCount, 2);
    EXPECT_EQ(Stats().LevelUpPrice(), 200 * 7);
    EXPECT_EQ(ServerOwned("card_cadet_1"), 40);
    Press("confirmLevelUpButton");
    WaitForResultCardAndClose("stat-tab-level-up-after-refusal");
    EXPECT_EQ(ServerOwned("card_cadet_1"), 38);
    EXPECT_EQ(OwnedOnClient("card_cadet_1"), 38);
}

// A lent cadet's preview shows the cadet as lent, at its level and quality, with only the way back; back asks the
// owner to close the screen.
TEST_F(StatTabJourney, ALentCadetsPreviewShowsItAsLentWithOnlyTheWayBack) {
    EnterLobby();
    bool isHideAsked = false;
    Cadets().EventHideCadetMenu.Add(&listener, [&] { isHideAsked = true; });
    auto lent = MakeShared<RentalCharacterModel>();
    lent->Id = "zenith";
    lent->XP = 15590;
    lent->Quality = 3;
    Cadets().ShowPreviewCadet(PreviewCharacterModel::FromRentalCharacter(lent));
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    WaitFor("PreviewCharacterStatPanel/previewStats");
    Seconds(0.5);
    EXPECT_EQ(Cadets().CurrentCadetMode(), CadetMode::FixedPreview);
    const CharacterStatInfo& stat = *Stats().SelectedCharacterStatInfo();
    EXPECT_EQ(stat.CharacterID, "zenith");
    EXPECT_EQ(stat.Level, 20);
    EXPECT_EQ(stat.Quality, 3);
    EXPECT_TRUE(stat.IsReachMaxLevel) << "the cap of no limit break";
    ExpectHeaderOf("preview", stat);
    EXPECT_TRUE(IsVisible("previewBackButton"));
    EXPECT_FALSE(IsVisible("minLevelButton"));
    EXPECT_FALSE(IsVisible("maxLevelButton"));
    Pictures("stat-tab-preview-lent");
    Press("previewBackButton");
    EXPECT_TRUE(isHideAsked);
}

// A limit break that the server refuses shows its code and leaves nothing behind the loading circle: the panel stays
// as it was, nothing is spent, and a second confirm goes through.
TEST_F(StatTabJourney, ARefusedLimitBreakShowsItsCodeAndKeepsThePanel) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 15590)");
    OpenStatTab(R"({"Characters": )" + characters + "}");
    Instantiate("ErrorPopupCanvas");
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    Press("limitBreakButton");
    WaitFor("PlayerCharacterStatPanel/limitBreakPanel");
    Seconds(0.4);
    ASSERT_TRUE(View().PlayerPanel()->LimitBreakPanel()->IsConfirmable());
    AllowError("5030008");
    AllowError("NetworkBackendManager");
    AllowError("CharacterManager");
    Server().InjectFault({.path = "/api/characterprogression/limit_break", .kind = sandbox::FaultKind::Refuse});
    Tap("confirmLimitBreakButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030008");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    Seconds(0.4);
    EXPECT_FALSE(IsVisible("loadingCirclePanel")) << "nothing is left behind the loading circle";
    EXPECT_FALSE(IsVisible("CharacterLevelUpPopup/burstMaxLevelTitle"));
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/limitBreakPanel"));
    EXPECT_EQ(ServerInt(AshfordPointer() + "/LimitBreak"), 0);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore);
    EXPECT_EQ(ServerOwned("stone_helix_1"), 12);
    Press("confirmLimitBreakButton");
    WaitFor("CharacterLevelUpPopup/burstMaxLevelTitle");
    WaitForResultCardAndClose("stat-tab-limit-break-after-refusal");
    EXPECT_EQ(ServerInt(AshfordPointer() + "/LimitBreak"), 1);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore - 5000);
}

// An advance that the server refuses shows its code and changes nothing: the panel stays with its shards and its
// stars, nothing is spent, and no result card comes.
// The shards owned read in the panel's own colour and allow the advance once they reach the count it takes; one short,
// they read in the shortfall's colour and the advance waits. The count it takes keeps the text's colour either way.
TEST_F(StatTabJourney, TheShardsOwnedAllowTheAdvanceFromTheCountItTakesAndReadRedBelowIt) {
    OpenStatTab();
    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    UIAdvanceQualityInfoPanel& panel = *View().PlayerPanel()->AdvancePanel();
    UIAdvanceQualityInfoModel model = *View().CachedAdvanceQualityInfoModel();
    const int required = model.RequiredCharacterShardAmount;
    ASSERT_GT(required, 0);
    for (const auto& [owned, colour, isConfirmable] :
         {std::tuple(required, "#F2F4FAFF", true), std::tuple(required - 1, "#F2606BFF", false)}) {
        SCOPED_TRACE(owned);
        model.OwnedCharacterShardAmount = owned;
        panel.PopulateAdvanceQualityPanel(model);
        EXPECT_EQ(Find<Text>("shardCount")->GetText(), fmt::format("<color={}>{}</color>/{}", colour, owned, required));
        EXPECT_EQ(panel.IsConfirmable(), isConfirmable);
    }
}

TEST_F(StatTabJourney, ARefusedAdvanceShowsItsCodeAndChangesNothing) {
    OpenStatTab();
    Instantiate("ErrorPopupCanvas");
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    const std::string shards = TextOf("shardCount");
    ASSERT_TRUE(View().PlayerPanel()->AdvancePanel()->IsConfirmable());
    AllowError("5030002");
    AllowError("NetworkBackendManager");
    AllowError("CharacterManager");
    Server().InjectFault({.path = "/api/characterprogression/upgrade_quality", .kind = sandbox::FaultKind::Refuse});
    Tap("confirmAdvanceButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030002");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    Seconds(0.4);
    EXPECT_FALSE(IsVisible("loadingCirclePanel"));
    EXPECT_FALSE(IsVisible("AdvanceRarityNotificationPanel/noteClose")) << "no result card for a refusal";
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/advancePanel"));
    EXPECT_EQ(TextOf("shardCount"), shards);
    EXPECT_EQ(ClientAshford()->Quality, 1);
    EXPECT_EQ(ServerInt(AshfordPointer() + "/Quality"), 1);
    EXPECT_EQ(ServerOwned("shard_ashford"), 30);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore);
}

// A preview at the maximum offers the minimum and back again, and shows the role tooltip of its own page.
TEST_F(StatTabJourney, APreviewTogglesBetweenItsEndsAndShowsTheRoleTooltip) {
    EnterLobby();
    Cadets().ShowPreviewCadet(std::string("zenith"));
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    WaitFor("PreviewCharacterStatPanel/previewStats");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("minLevelButton"));
    EXPECT_FALSE(IsVisible("maxLevelButton"));
    EXPECT_FALSE(IsVisible("previewBackButton"));
    const int maxLevel = Stats().SelectedCharacterStatInfo()->Level;
    ExpectHeaderOf("preview", *Stats().SelectedCharacterStatInfo());
    EXPECT_TRUE(IsVisible("previewCharMaxLevel")) << "the preview's upper end is the maximum level";
    Pictures("stat-tab-preview-max");

    Press("minLevelButton");
    WaitFor("maxLevelButton");
    Seconds(0.4);
    EXPECT_LT(Stats().SelectedCharacterStatInfo()->Level, maxLevel);
    EXPECT_FALSE(IsVisible("minLevelButton"));
    ExpectHeaderOf("preview", *Stats().SelectedCharacterStatInfo());
    Pictures("stat-tab-preview-min");
    Press("previewRoleButton");
    EXPECT_TRUE(View().PreviewPanel()->RoleTooltip()->IsShown());
    Seconds(0.4);
    Pictures("stat-tab-preview-role-tooltip");
    View().PreviewPanel()->Hide();
    EXPECT_FALSE(View().PreviewPanel()->RoleTooltip()->IsShown()) << "the tooltip goes with its page";
    View().PreviewPanel()->Show();
    Press("backButton");
    EXPECT_FALSE(View().PreviewPanel()->RoleTooltip()->IsShown());
    EXPECT_TRUE(Cadets().IsShown());
    Cadets().Hide();
}

// The header's row of stars stands inside the header and beside the maximum level's pill at each quality, however few
// stars it shows.
TEST_F(StatTabJourney, TheHeadersStarsStayInsideItBesideThePillAtEachQuality) {
    SignIn();
    // The first five cadets have one to five stars; all stand at their level's cap, so the pill shows.
    std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?0,)"), R"("XP": 100000,)");
    const std::regex quality(R"("Quality": ?1\})");
    for (int stars = 1; stars <= 5; ++stars)
        characters = std::regex_replace(characters, quality, fmt::format(R"("Quality": {}}})", stars),
                                        std::regex_constants::format_first_only);
    OpenStatTab(R"({"Characters": )" + characters + "}");
    std::set<int> qualities;
    for (int index = 0; index < 8; ++index) {
        Press(fmt::format("nodeList/toggle[{}]", index));
        Seconds(0.5);
        const int shown = Stats().SelectedCharacterStatInfo()->Quality;
        qualities.insert(shown);
        SCOPED_TRACE(fmt::format("{} at quality {}", Cadets().SelectedCharacterId(), shown));
        ASSERT_TRUE(IsVisible("defaultCharMaxLevel"));
        const Rect header = RectOf("defaultHeader"), pill = RectOf("defaultCharMaxLevel");
        for (const Ref<UIRarityStarNode>& star : Find<UIRarityStarGroup>("defaultCharStars")->Stars()) {
            if (!star->IsLit())
                continue;
            const Rect at = RectTransform::Of(star->GetSceneObject())->ScreenRect();
            EXPECT_LE(at.XMax(), header.XMax() + 1) << "a star stands past the header's right edge";
            EXPECT_GE(at.x + 1, pill.XMax()) << "a star stands over the pill";
        }
        if (shown == 1)
            Picture("stat-tab-header-one-star");
    }
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4, 5}));
}

// At the maximum the header's line holds the limit break whole beside the maximum level's pill and the stars, in
// both languages.
TEST_F(StatTabJourney, APreviewAtTheMaximumKeepsItsLimitBreakWholeBesideThePillAndTheStars) {
    EnterLobby();
    for (const char* language : {"EN", "TH"}) {
        SCOPED_TRACE(language);
        LocalizationHelper::SetLanguage(language);
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the texts");
        Cadets().ShowPreviewCadet(std::string("zenith"));
        WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
        WaitFor("PreviewCharacterStatPanel/previewStats");
        Seconds(0.5);
        EXPECT_TRUE(IsVisible("previewCharMaxLevel"));
        EXPECT_EQ(TextOf("previewCharLimitBreak"), std::string(language) == "EN" ? "Limit break 5" : "ทะลุขีดจำกัด 5");
        EXPECT_THAT(CutTexts("previewHeader"), testing::IsEmpty());
        Picture(std::string("stat-tab-preview-header-") + language);
        Press("backButton");
        Cadets().Hide();
        Seconds(0.5);
    }
    LocalizationHelper::SetLanguage("EN");
}

// In Thai the page's own texts and the texts that the tab writes are Thai, and the rows still fit.
TEST_F(StatTabJourney, TheStatsReadInThai) {
    EnterLobby();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Press("cadetButton");
    WaitFor("PlayerCharacterStatPanel/defaultPanel");
    Seconds(0.5);
    EXPECT_EQ(TextOf("defaultCharLevel"), "Lv.1");
    EXPECT_EQ(TextOf("defaultCharRole"), "ผู้บุกทะลวง");
    Picture("stat-tab-th");
    Press("defaultRoleButton");
    Seconds(0.4);
    Picture("stat-tab-role-tooltip-th");
    Press("backButton");
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Tap("matPlus");
    Seconds(0.4);
    EXPECT_EQ(TextOf("matXp"), "+100 EXP");
    Picture("stat-tab-level-up-th");
    Press("cancelLevelUpButton");
    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    Picture("stat-tab-advance-th");
    LocalizationHelper::SetLanguage("EN");
}

} // namespace
} // namespace pellinor
