#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/asset.h"
#include "engine/ui/text.h"
#include "game/app/game_controller.h"
#include "game/backend/enums/currency_id.h"
#include "game/backend/models/character_models.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_enhancement_state.h"
#include "game/cadet/visualizers/cadet_canvas_visualizer.h"
#include "game/cadet/visualizers/enhancement_popup_visualizers.h"
#include "game/cadet/visualizers/main_enhancement_panel_visualizer.h"
#include "game/cadet/widgets/gi_anima_gear_effect.h"
#include "game/cadet/widgets/ui_anima_gear_panels.h"
#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/data/character/character_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/states/inventory_menu_state.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/badge_check.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

#include <regex>

namespace pellinor {
namespace {

using EnhanceState = CharacterEnhancementState::EnhanceStateEnum;

constexpr std::string_view ASHFORD_SLOTS = "/Characters/0/EnhancementPresets/0/Enhancements/";
/// The colour of a price that the wallet falls short of, as the other growth panels show it.
const Color SHORT_COLOR = Color::FromHex(0xF2606B);

/// The enhancement tab of a new player's first cadet, Ashford, trained past the level that enhancement needs.
class EnhancementTabJourney : public LobbyJourney {
protected:
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    CharacterEnhancementState& Tab() const {
        return dynamic_cast<CharacterEnhancementState&>(*Cadets().GetSubstateController()->CurrentTab());
    }
    /// `enhancements` fills the first preset of Ashford, as the server writes slots; `morePlayer` adds members of
    /// the player, each after a comma.
    /// `isTrained` false leaves Ashford at the level that a new player's cadet starts at.
    void OpenEnhancementTab(const std::string& enhancements = {}, const std::string& morePlayer = {},
                            bool isTrained = true) {
        SignIn();
        std::string characters = Server().ReadPlayer("/Characters");
        if (isTrained)
            characters = std::regex_replace(characters, std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
        if (!enhancements.empty())
            characters = std::regex_replace(characters, std::regex(R"("0": ?\{ ?"Enhancements": ?\{ ?\})"),
                                            R"("0": {"Enhancements": {)" + enhancements + "}",
                                            std::regex_constants::format_first_only);
        Server().Give("misc_tag", 20);
        EnterLobby(R"({"Characters": )" + characters + morePlayer + "}");
        Press("cadetButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        ASSERT_EQ(Cadets().SelectedCharacterId(), "ashford");
        Press("enhancementTab");
        WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Enhancement; },
                  "the enhancement tab");
        WaitFor("infoView");
        Seconds(0.5);
    }
    void OpenEnhanceView() {
        Press("detailsButton");
        WaitUntil([this] { return Tab().IsEnhancePanelOpen(); }, "the enhance view");
        WaitFor("enhanceView/enhanceButton");
        Seconds(0.4);
    }
    void WaitUntilIdle() {
        WaitUntil([this] { return Tab().EnhanceState() == EnhanceState::Idle; }, "the presentation's end");
        Frames(2);
    }
    Shared<PlayerCharacterModel> ClientAshford() const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(
            "ashford");
    }
    int ServerInt(const std::string& pointer) {
        const std::string value = Server().ReadPlayer(pointer);
        return value.empty() || value == "null" ? 0 : std::stoi(value);
    }
    int OwnedOnClient(std::string_view itemId) const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerInventory().GetOwnedAmount(itemId);
    }
    /// Every slot of the active preset reads the same on both sides.
    void ExpectSlotsAgreeWithTheSandbox() {
        const Shared<EnhancementPresetModel> preset = ClientAshford()->TryGetEnhancementPreset(0);
        ASSERT_TRUE(preset);
        for (int slot = 0; slot < 5; ++slot) {
            SCOPED_TRACE(slot);
            const std::string pointer = std::string(ASHFORD_SLOTS) + std::to_string(slot);
            const auto found = preset->EnhancementsBySlotIndex.find(slot);
            if (found == preset->EnhancementsBySlotIndex.end()) {
                EXPECT_EQ(Server().ReadPlayer(pointer), "null");
                continue;
            }
            EXPECT_EQ(Server().ReadPlayer(pointer + "/StatType"), "\"" + found->second->BonusStatType.Value() + "\"");
            EXPECT_FLOAT_EQ(std::stof(Server().ReadPlayer(pointer + "/Value")), found->second->Value);
        }
    }
    /// At 16:9, at 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        LocalizationHelper::SetLanguage("TH");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
        Seconds(0.3);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
        Seconds(0.3);
    }
};

// A first enhance fills every slot that Ashford's quality opens; a lock then keeps its slot through the next one and
// raises the price, and both sides agree on the slots and the materials after each.
TEST_F(EnhancementTabJourney, EnhancingFillsTheOpenSlotsAndALockKeepsItsSlot) {
    OpenEnhancementTab();
    EXPECT_TRUE(IsVisible("infoEmpty")) << "nothing is enhanced yet";
    Pictures("enhance-tab-info");

    OpenEnhanceView();
    const int open = Tab().AvailableSlotCount();
    ASSERT_EQ(open, 3) << "three slots are open from the start";
    EXPECT_EQ(TextOf("enhanceCostText"), "1");
    EXPECT_EQ(TextOf("enhanceCoinCostText"), "1,000") << "the coins it takes besides the tag";
    EXPECT_NE(Find<Text>("enhanceCoinCostText")->GetColor(), SHORT_COLOR) << "the wallet covers it";
    EXPECT_EQ(TextOf("enhanceView/enhanceButton/buttonText"), "Enhance");
    EXPECT_THAT(TextOf("slotList/emptyText[3]"), testing::HasSubstr("Unlocks at 6"));
    EXPECT_FALSE(IsVisible("chooseBonusButton/buttonText")) << "nothing to choose from yet";
    Pictures("enhance-tab-empty");

    const int tagsBefore = ServerInt("/InventoryItems/misc_tag/Amount");
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    // A set never enhanced has no grade to warn of, and the log names it as news, not as a fault.
    const std::string neverEnhanced = "ashford Enhancements on preset:0 could not be found";
    EXPECT_EQ(CountLogged(neverEnhanced), 0);
    Press("enhanceView/enhanceButton");
    EXPECT_EQ(CountLogged(neverEnhanced), 1);
    EXPECT_TRUE(std::ranges::any_of(Logged(), [&](const LogEntry& entry) {
        return entry.kind == LogKind::Info && entry.text.find(neverEnhanced) != std::string::npos;
    }));
    WaitUntil([this] { return Tab().EnhanceState() == EnhanceState::Enhancing && Tab().Visualizer()->IsPresenting(); },
              "the enhance presentation");
    const std::vector<Ref<GIAnimaGearEffect>> gear = Cadets()
                                                         .GetCadetCanvasVisualizer()
                                                         ->AnimaGearContainer()
                                                         ->ModelContainer()
                                                         ->GetComponentsInChildren<GIAnimaGearEffect>();
    ASSERT_EQ(gear.size(), 1u) << "Ashford's gear model is on the stand";
    EXPECT_TRUE(gear[0]->IsPlaying()) << "the gear flares up as the enhance starts";
    Seconds(0.35);
    Pictures("enhance-tab-presenting");
    WaitUntilIdle();
    EXPECT_EQ(ServerInt("/InventoryItems/misc_tag/Amount"), tagsBefore - 1);
    EXPECT_EQ(OwnedOnClient("misc_tag"), tagsBefore - 1);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore - 1000);
    ExpectSlotsAgreeWithTheSandbox();
    EXPECT_EQ(Count(ClientAshford()->TryGetEnhancementPreset(0)->EnhancementsBySlotIndex), open);
    EXPECT_EQ(TextOf("enhanceView/enhanceButton/buttonText"), "Re-enhance");
    for (int slot = 0; slot < open; ++slot)
        EXPECT_TRUE(Tab().Visualizer()->Page()->EnhancePanel()->Slots()[size_t(slot)]->IsShowingStat()) << slot;
    Pictures("enhance-tab-enhanced");

    const std::string kept = Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "0");
    const std::string keptStat = Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "1/StatType");
    const std::string keptValue = Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "1/Value");
    Press("slotList/lockButton[1]");
    Frames(2);
    EXPECT_THAT(Tab().LockSlots(), testing::ElementsAre(1));
    EXPECT_EQ(TextOf("enhanceCostText"), "2") << "one lock costs the second step";
    EXPECT_EQ(TextOf("enhanceCoinCostText"), "2,000");
    // Two of the three open slots may be kept.
    Press("slotList/lockButton[0]");
    Frames(2);
    EXPECT_EQ(TextOf("enhanceCostText"), "3");
    Press("slotList/lockButton[2]");
    Frames(2);
    EXPECT_THAT(Tab().LockSlots(), testing::UnorderedElementsAre(0, 1)) << "the lockable count is reached";
    EXPECT_EQ(TextOf("enhanceCostText"), "3");
    EXPECT_EQ(TextOf("enhanceCoinCostText"), "3,000");
    Seconds(0.3);
    // A kept slot's lock shows shut, a slot that may still be kept shows it open, and an empty one a dim lock.
    EXPECT_EQ(FindAll("slotList/lockedIcon").size(), 2u);
    EXPECT_EQ(FindAll("slotList/unlockedIcon").size(), 1u);
    EXPECT_EQ(FindAll("slotList/unlockableIcon").size(), 2u);
    Pictures("enhance-tab-locked");
    const int coinsBeforeLocked = ServerInt("/Wallet/SoftCurrency");

    Press("enhanceView/enhanceButton");
    if (IsVisible("ConfirmPopup/confirmButton"))
        Press("ConfirmPopup/confirmButton"); // a high grade was rolled on an unlocked slot
    WaitUntil([this] { return Tab().EnhanceState() != EnhanceState::Idle; }, "the second enhance");
    WaitUntilIdle();
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "1/StatType"), keptStat);
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "1/Value"), keptValue);
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "0"), kept);
    EXPECT_EQ(ServerInt("/InventoryItems/misc_tag/Amount"), tagsBefore - 4);
    EXPECT_EQ(OwnedOnClient("misc_tag"), tagsBefore - 4);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBeforeLocked - 3000) << "the coins that showed";
    EXPECT_THAT(Tab().LockSlots(), testing::UnorderedElementsAre(0, 1)) << "the locks stay for the next enhance";
    ExpectSlotsAgreeWithTheSandbox();

    // Back closes the enhance view before it leaves the screen.
    Press("backButton");
    WaitUntil([this] { return !Tab().IsEnhancePanelOpen(); }, "the info view");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Cadet));
    Seconds(0.4);
    EXPECT_EQ(Tab().Visualizer()->Page()->InfoPanel()->ShownLineCount(), open);
    Pictures("enhance-tab-info-filled");
    ExpectNoOverlappingTexts();
}

// An unlocked grade-A-or-better bonus asks before an enhance replaces it; ticking "not again today" keeps the question
// away until the next daily reset, and a locked one never asks.
TEST_F(EnhancementTabJourney, AHighGradeAsksBeforeItIsReplacedUnlessKeptOrSilencedForTheDay) {
    OpenEnhancementTab(
        R"("0": {"StatType": "attack_p", "Value": 12, "Tier": "S"}, "1": {"StatType": "defense_p", "Value": 4, "Tier": "D"})");
    EXPECT_EQ(Tab().Visualizer()->Page()->InfoPanel()->ShownLineCount(), 2);
    EXPECT_TRUE(Tab().IsIncludeHighTier());
    OpenEnhanceView();
    EXPECT_TRUE(Tab().Visualizer()->Page()->EnhancePanel()->Slots()[0]->Tier()->IsGlowShown()) << "12 is attack's top";

    Press("slotList/lockButton[0]");
    Frames(2);
    EXPECT_FALSE(Tab().IsIncludeHighTier()) << "a kept slot is not replaced";
    Press("enhanceView/enhanceButton");
    Frames(2);
    EXPECT_FALSE(IsVisible("ConfirmPopup/confirmButton"));
    WaitUntilIdle();
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "0/Tier"), "\"S\"");

    Press("slotList/lockButton[0]");
    Frames(2);
    ASSERT_TRUE(Tab().LockSlots().empty());
    Press("enhanceView/enhanceButton");
    WaitFor("ConfirmPopup/checkBoxButton");
    Seconds(0.4);
    EXPECT_EQ(Tab().EnhanceState(), EnhanceState::Idle) << "nothing is sent before the answer";
    Pictures("enhance-tab-warning");
    Press("ConfirmPopup/checkBoxButton");
    Press("ConfirmPopup/confirmButton");
    // The popup answers once it has faded out.
    WaitUntil([this] { return Tab().EnhanceState() == EnhanceState::Enhancing; }, "the confirmed enhance");
    WaitUntilIdle();
    EXPECT_EQ(ServerInt("/Characters/0/EnhancementCount"), 2);
    const DateTime until = Tab().WarningResetTime();
    EXPECT_GT(until, ServerNow()) << "silenced until the next daily reset";
    EXPECT_EQ(Service<Preferences>().GetString(std::string(CharacterEnhancementState::WARNING_RESET_TIME_KEY_PREFIX) +
                                               SharedContext::Get<UserDataManager>()->GetUserCode()),
              until.ToString(CharacterEnhancementState::DATE_TIME_FORMAT));
    EXPECT_FALSE(Tab().IsPassWarningResetTime());

    // The same cadet again, whatever was rolled: no question today.
    Press("enhanceView/enhanceButton");
    Frames(2);
    EXPECT_FALSE(IsVisible("ConfirmPopup/confirmButton"));
    WaitUntilIdle();
    EXPECT_EQ(ServerInt("/Characters/0/EnhancementCount"), 3);
    ExpectSlotsAgreeWithTheSandbox();
}

// A tick in a question that was then cancelled does not carry over: the next question opens with its box clear and,
// confirmed clear, silences nothing.
TEST_F(EnhancementTabJourney, ABoxTickedInACancelledQuestionSilencesNothingLater) {
    OpenEnhancementTab(R"("0": {"StatType": "attack_p", "Value": 12, "Tier": "S"})");
    OpenEnhanceView();
    Press("enhanceView/enhanceButton");
    WaitFor("ConfirmPopup/checkBoxButton");
    Seconds(0.4);
    Press("ConfirmPopup/checkBoxButton");
    Press("ConfirmPopup/cancelButton");
    WaitUntilGone("ConfirmPopup/cancelButton");
    EXPECT_EQ(Tab().EnhanceState(), EnhanceState::Idle);

    Press("enhanceView/enhanceButton");
    WaitFor("ConfirmPopup/checkBoxButton");
    Seconds(0.4);
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Tab().EnhanceState() == EnhanceState::Enhancing; }, "the confirmed enhance");
    WaitUntilIdle();
    EXPECT_EQ(ServerInt("/Characters/0/EnhancementCount"), 1);
    EXPECT_EQ(Service<Preferences>().GetString(std::string(CharacterEnhancementState::WARNING_RESET_TIME_KEY_PREFIX) +
                                               SharedContext::Get<UserDataManager>()->GetUserCode()),
              "");
    EXPECT_TRUE(Tab().IsPassWarningResetTime()) << "the next high grade asks again";
}

// The chance information lists every grade's chance and each bonus's range by grade; the stat selection replaces the
// chosen slot with the chosen bonus at the fixed grade, for the prism, on both sides.
TEST_F(EnhancementTabJourney, TheChancesShowAndAChosenBonusReplacesItsSlot) {
    OpenEnhancementTab(
        R"("0": {"StatType": "attack_p", "Value": 5, "Tier": "C"}, "1": {"StatType": "max_hp_p", "Value": 3, "Tier": "D"})");
    OpenEnhanceView();

    Press("chanceButton");
    WaitUntil(
        [this] { return Tab().ChanceInfoVisualizer()->Popup() && Tab().ChanceInfoVisualizer()->Popup()->IsShow(); },
        "the chance information");
    Seconds(0.4);
    const Ref<UIEnhancementChanceInfoPanel> chances = Tab().ChanceInfoVisualizer()->Popup();
    EXPECT_EQ(chances->ChanceInfoCount(), 5);
    EXPECT_EQ(chances->TierCount(), 5);
    ASSERT_EQ(chances->StatItems().size(), 8u);
    EXPECT_EQ(chances->StatItems()[0]->Nodes().size(), 5u);
    EXPECT_EQ(TextOf("chanceValue"), "3%") << "grade S comes first";
    EXPECT_EQ(TextOf("rows/cellValue"), "10%-12%") << "attack at grade S";
    EXPECT_THAT(BadgesOffScreen(*this), testing::IsEmpty()) << "the whole table fits a 16:9 screen";
    Pictures("enhance-tab-chances");
    Press("closeButton");
    WaitUntil([this] { return !Tab().ChanceInfoVisualizer()->Popup(); }, "the chances to close");

    Press("chooseBonusButton");
    WaitUntil([this] { return Tab().SelectionVisualizer()->Popup() && Tab().SelectionVisualizer()->Popup()->IsShow(); },
              "the stat selection");
    Seconds(0.4);
    const Ref<UIEnhancementSelectionPanel> selection = Tab().SelectionVisualizer()->Popup();
    EXPECT_EQ(Tab().SelectionSlot(), 0);
    EXPECT_EQ(Tab().SelectionStat(), BonusStatTypeEnum::FromString("attack_p")) << "the game data's first";
    EXPECT_TRUE(selection->Slots()[0]->IsSelected());
    EXPECT_FALSE(selection->Slots()[2]->IsSelectable()) << "an empty slot has nothing to replace";
    EXPECT_FALSE(selection->Slots()[3]->IsSelectable()) << "nor does one that the quality keeps shut";
    EXPECT_TRUE(selection->StatItems()[0]->IsSelected());
    EXPECT_NEAR(RectOf("text=Pick a slot").y, RectOf("text=Pick the new bonus").y, 1) << "both columns start level";
    // The price on the confirm button shows the prism that it spends, as the header does.
    const Shared<SpriteAtlas> glyphs =
        AssetLibrary::TryLoad<SpriteAtlas>(std::string(CurrencyTextIconSheet::SpriteSheetName));
    ASSERT_TRUE(glyphs);
    const Shared<Sprite> priceGlyph =
        glyphs->GetSprite(EnhanceSelectionPanelVisualizer::ENHANCE_SELECTION_ITEM_TEXT_ICON_INDEX);
    ASSERT_TRUE(priceGlyph);
    EXPECT_EQ(priceGlyph->Name(), "prism");

    Press("selectSlots/selectButton[1]");
    Press("selectStats/selectStatTemplate[2]");
    Frames(2);
    EXPECT_EQ(Tab().SelectionSlot(), 1);
    EXPECT_EQ(Tab().SelectionStat(), BonusStatTypeEnum::FromString("defense_p"));
    EXPECT_FALSE(selection->Slots()[0]->IsSelected());
    EXPECT_TRUE(selection->StatItems()[2]->IsSelected());
    EXPECT_FALSE(selection->StatItems()[0]->IsSelected());
    Pictures("enhance-tab-selection");

    ASSERT_EQ(ServerInt("/InventoryItems/prism/Amount"), 1) << "the starter holds one prism";
    Press("EnhancementSelectionPopup/confirmButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.3);
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Tab().EnhanceState() == EnhanceState::EnhancingSelection; }, "the selection");
    WaitUntilIdle();
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "1/StatType"), "\"defense_p\"");
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "1/Tier"), "\"S\"");
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "0/StatType"), "\"attack_p\"") << "untouched";
    EXPECT_EQ(ServerInt("/InventoryItems/prism/Amount"), 0);
    EXPECT_EQ(OwnedOnClient("prism"), 0);
    ExpectSlotsAgreeWithTheSandbox();
    EXPECT_FALSE(selection->ConfirmButton()->IsInteractable()) << "no prism is left";
    EXPECT_TRUE(selection->IsShow()) << "the popup stays open";
    Pictures("enhance-tab-selected");
    const std::string chosen = TextOf("selectSlots/statText[1]");
    EXPECT_THAT(chosen, testing::HasSubstr("Defense")) << "the chosen slot shows its new bonus";
    Press("EnhancementSelectionPopup/closeButton");
    WaitUntil([this] { return !Tab().SelectionVisualizer()->Popup(); }, "the selection to close");

    // Opened again, the popup starts over from slot 0 and the first statistic, and shows the bonus kept.
    Press("chooseBonusButton");
    WaitUntil([this] { return Tab().SelectionVisualizer()->Popup() && Tab().SelectionVisualizer()->Popup()->IsShow(); },
              "the stat selection again");
    Seconds(0.4);
    const Ref<UIEnhancementSelectionPanel> again = Tab().SelectionVisualizer()->Popup();
    EXPECT_EQ(Tab().SelectionSlot(), 0);
    EXPECT_EQ(Tab().SelectionStat(), BonusStatTypeEnum::FromString("attack_p"));
    ASSERT_EQ(again->StatItems().size(), 8u) << "one item for each statistic, none left from the first opening";
    EXPECT_TRUE(again->Slots()[0]->IsSelected());
    EXPECT_FALSE(again->Slots()[1]->IsSelected());
    EXPECT_TRUE(again->StatItems()[0]->IsSelected());
    EXPECT_FALSE(again->StatItems()[2]->IsSelected());
    EXPECT_EQ(TextOf("selectSlots/statText[1]"), chosen);
    EXPECT_FALSE(again->ConfirmButton()->IsInteractable()) << "still no prism";
    Pictures("enhance-tab-selection-again");
    Press("EnhancementSelectionPopup/closeButton");
    WaitUntil([this] { return !Tab().SelectionVisualizer()->Popup(); }, "the selection to close again");
}

// The header lists the enhancement material, the prism and the coins; a material leads to the inventory's gear
// materials.
TEST_F(EnhancementTabJourney, AHeaderMaterialLeadsToTheInventory) {
    OpenEnhancementTab();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    EXPECT_EQ(TextOf("headerBarPanel/currency1/amountText"), std::to_string(OwnedOnClient("misc_tag")));
    EXPECT_EQ(TextOf("headerBarPanel/currency2/amountText"), std::to_string(OwnedOnClient("prism")));
    Press("headerBarPanel/currency1/plusButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory); }, "the inventory");
    const auto& inventory = static_cast<InventoryMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Inventory));
    WaitUntil([&] { return inventory.IsShown(); }, "the inventory's page");
    EXPECT_EQ(inventory.CurrentInventoryGroup(), InventoryGroupEnum::GearMaterial);
}

// A cadet that the player does not own shows only the bonuses of its set, with no way into the enhance view.
TEST_F(EnhancementTabJourney, TheViewsAndTheDetailsHighlightCanBeSetWithoutTheCharacterScreen) {
    OpenEnhancementTab();
    MainEnhancementPanelVisualizer& visualizer = *Tab().Visualizer();
    const Ref<UIAnimaGearButton> details = Find<UIAnimaGearButton>("detailsButton");
    for (const bool status : {true, false}) {
        visualizer.SetHighlightDetailButtonStatus(status);
        EXPECT_EQ(details->IsSelected(), status);
    }
    visualizer.GoToEnhanceState();
    EXPECT_TRUE(visualizer.IsOnEnhanceState());
    EXPECT_TRUE(details->IsSelected()) << "the enhance view marks its button";
    visualizer.GoToInfoState();
    EXPECT_FALSE(visualizer.IsOnEnhanceState());
    EXPECT_TRUE(Cadets().IsShown());
    Cadets().Hide();
}

// Short of the coins an enhance takes, the enhance button is off and its coins read in the shortfall colour, as a
// level-up's, a limit break's or a skill's price does, so the player sees what is missing beside the tags in hand.
TEST_F(EnhancementTabJourney, CoinsShortOfAnEnhanceShowItsPriceInTheShortfallColour) {
    OpenEnhancementTab({}, R"(, "Wallet": {"SoftCurrency": 800})");
    OpenEnhanceView();
    EXPECT_EQ(TextOf("enhanceCostText"), "1") << "the tags are in hand";
    EXPECT_EQ(TextOf("enhanceCoinCostText"), "1,000");
    EXPECT_EQ(Find<Text>("enhanceCoinCostText")->GetColor(), SHORT_COLOR);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("enhanceView/enhanceButton")->IsInteractable());
    Pictures("enhance-tab-coins-short");
}

// Once enhanced, the enhance view's note runs to two lines in either language, and its buttons still stand inside the
// view's padding at its foot, where the lessons' copy of the enhance button covers them.
TEST_F(EnhancementTabJourney, AnEnhancedCadetsButtonsStayInsideTheEnhanceView) {
    OpenEnhancementTab(R"("0": {"StatType": "defense_p", "Value": 4, "Tier": "D"})");
    OpenEnhanceView();
    for (const char* language : {"EN", "TH"}) {
        SCOPED_TRACE(language);
        LocalizationHelper::SetLanguage(language);
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the texts");
        Seconds(0.3);
        const Rect content = RectOf("enhanceView/unlockContent"), footer = RectOf("enhanceView/footerText");
        EXPECT_EQ(Find<Text>("enhanceView/footerText")->LineCount(), 2);
        for (const char* button : {"enhanceView/enhanceButton", "enhanceView/chooseBonusButton"}) {
            const Rect face = RectOf(button);
            EXPECT_GE(face.y, content.y - 0.5f) << button << " runs below the view's content";
            EXPECT_LE(face.YMax(), footer.y + 0.5f) << button << " overlaps the note";
        }
    }
    LocalizationHelper::SetLanguage("EN");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
    Pictures("enhance-tab-enhanced");
}

// A cadet below the level that enhancement opens at shows that level in the enhance view, in place of its slots and
// its enhance button.
TEST_F(EnhancementTabJourney, ACadetBelowTheEnhanceableLevelShowsTheLevelItOpensAt) {
    OpenEnhancementTab({}, {}, false);
    Press("detailsButton");
    WaitUntil([this] { return Tab().IsEnhancePanelOpen(); }, "the enhance view");
    WaitFor("enhanceView/lockContent");
    Seconds(0.4);
    EXPECT_TRUE(IsVisible("enhanceView/lockContent"));
    EXPECT_EQ(TextOf("enhanceView/lockContent/unlockLevel"), "10");
    EXPECT_FALSE(IsVisible("enhanceView/unlockContent"));
    EXPECT_FALSE(IsVisible("enhanceView/enhanceButton"));
    Pictures("enhance-tab-below-level");
}

// The gold enhance button glows while it can be pressed; disabled, under its grey cover, it glows no more, and
// enabled again it looks as it did at first.
TEST_F(EnhancementTabJourney, TheEnhanceButtonGlowsOnlyWhileItCanBePressed) {
    OpenEnhancementTab();
    OpenEnhanceView();
    const Rect face = RectOf("enhanceView/enhanceButton");
    // How much warmer than blue the strip just below the button is, where only its glow reaches: the page is blue.
    const auto glow = [&] {
        const TexturePtr shot = Shot();
        float warmth = 0;
        int counted = 0;
        for (int x = static_cast<int>(face.x) + 20; x < static_cast<int>(face.XMax()) - 20; x += 2)
            for (int y = static_cast<int>(face.y) - 8; y < static_cast<int>(face.y) - 2; ++y) {
                const Color pixel = shot->GetPixel(x, y);
                warmth += pixel.r - pixel.b;
                ++counted;
            }
        return std::pair(warmth / static_cast<float>(counted), shot);
    };
    const auto [enabled, enabledShot] = glow();
    UIGenericSecondaryButton& button = *Find<UIGenericSecondaryButton>("enhanceView/enhanceButton");
    button.SetInteractable(false);
    Frames(2);
    const auto [disabled, disabledShot] = glow();
    EXPECT_TRUE(IsVisible("enhanceView/enhanceButton/disabledButton"));
    Picture("enhance-button-disabled");
    EXPECT_GT(enabled - disabled, 0.03f) << "the strip's warmth: " << enabled << " enabled, " << disabled
                                         << " disabled";
    button.SetInteractable(true);
    Frames(2);
    const auto [again, againShot] = glow();
    EXPECT_FLOAT_EQ(again, enabled);
    // The interface's still parts may be laid from pictures in one shot and drawn directly in the other, which the
    // renderer holds within 3/255 of each other.
    const std::span<const uint32_t> first = enabledShot->Pixels(), last = againShot->Pixels();
    ASSERT_EQ(first.size(), last.size());
    int most = 0;
    for (size_t i = 0; i < first.size(); i++)
        for (const int shift : {0, 8, 16, 24})
            most = std::max(most, std::abs(int(first[i] >> shift & 0xFF) - int(last[i] >> shift & 0xFF)));
    EXPECT_LE(most, 3) << "enabled again, the button is drawn as before";
}

// A preview, without the details, does not send the player to them to roll the bonuses; an owned cadet's tab does.
TEST_F(EnhancementTabJourney, APreviewShowsTheInfoViewAlone) {
    OpenEnhancementTab();
    const std::string ownedEmpty = TextOf("infoEmpty");
    EXPECT_THAT(ownedEmpty, testing::HasSubstr("details"));
    Cadets().Hide();
    Cadets().ShowPreviewCadet(std::string("zenith"));
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    Press("PreviewCadetMainPanel/enhancementTab");
    WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Enhancement; },
              "the enhancement tab");
    WaitFor("infoView");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("infoEmpty"));
    EXPECT_FALSE(IsVisible("detailsButton"));
    EXPECT_FALSE(Tab().IsEnhancePanelOpen());
    EXPECT_THAT(TextOf("infoEmpty"), testing::Not(testing::HasSubstr("details")));
    if (std::getenv("PELLINOR_PICTURES"))
        Picture("enhance-tab-preview");
    Cadets().Hide();
}

// A refused enhance ends in the error popup; past it, the tab is idle again and the slots are as the server keeps them.
TEST_F(EnhancementTabJourney, ARefusedEnhanceEndsInAnErrorThatThePlayerGetsPast) {
    OpenEnhancementTab();
    OpenEnhanceView();
    Instantiate("ErrorPopupCanvas");
    Server().InjectFault({.path = "/api/character/enhance", .kind = sandbox::FaultKind::Refuse});
    AllowError("5030007");
    AllowError("NetworkBackendManager");
    AllowError("CharacterManager");
    const int tagsBefore = ServerInt("/InventoryItems/misc_tag/Amount");
    Press("enhanceView/enhanceButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030007");
    Seconds(0.3);
    if (std::getenv("PELLINOR_PICTURES"))
        Picture("enhance-tab-refused");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    EXPECT_EQ(Tab().EnhanceState(), EnhanceState::Idle);
    EXPECT_EQ(ServerInt("/InventoryItems/misc_tag/Amount"), tagsBefore);
    EXPECT_TRUE(ClientAshford()->TryGetEnhancementPreset(0)->EnhancementsBySlotIndex.empty());

    Press("enhanceView/enhanceButton");
    WaitUntil([this] { return Tab().EnhanceState() != EnhanceState::Idle; }, "the enhance");
    WaitUntilIdle();
    ExpectSlotsAgreeWithTheSandbox();
    EXPECT_EQ(ServerInt("/InventoryItems/misc_tag/Amount"), tagsBefore - 1);

    // A refused stat selection keeps its popup, the slot and the prism.
    Server().InjectFault({.path = "/api/character/enhance_selection", .kind = sandbox::FaultKind::Refuse});
    AllowError("5030009");
    const std::string slotBefore = Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "0");
    Press("chooseBonusButton");
    WaitUntil([this] { return Tab().SelectionVisualizer()->Popup() && Tab().SelectionVisualizer()->Popup()->IsShow(); },
              "the stat selection");
    Press("EnhancementSelectionPopup/confirmButton");
    Press("ConfirmPopup/confirmButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030009");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    EXPECT_EQ(Tab().EnhanceState(), EnhanceState::Idle);
    EXPECT_TRUE(Tab().SelectionVisualizer()->Popup()->IsShow());
    EXPECT_EQ(Server().ReadPlayer(std::string(ASHFORD_SLOTS) + "0"), slotBefore);
    EXPECT_EQ(ServerInt("/InventoryItems/prism/Amount"), 1);
    Press("EnhancementSelectionPopup/closeButton");
    WaitUntil([this] { return !Tab().SelectionVisualizer()->Popup(); }, "the selection to close");
}

// A result that comes while the tab waits for none names the tab's state in words and changes nothing.
TEST_F(EnhancementTabJourney, AResultWhileIdleIsLoggedWithTheStateByName) {
    OpenEnhancementTab();
    OpenEnhanceView();
    ExpectError("OnCharacterEnhancementUpdated, Unsupported enhance state type:Idle");
    SharedContext::Get<GameController>()->GetCharacterManager()->EventCharacterEnhancementUpdated();
    Frames(2);
    EXPECT_EQ(Tab().EnhanceState(), EnhanceState::Idle);
    EXPECT_TRUE(ClientAshford()->TryGetEnhancementPreset(0)->EnhancementsBySlotIndex.empty());
}

} // namespace
} // namespace pellinor
