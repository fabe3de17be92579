#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_anima_gear_info_state.h"
#include "game/cadet/states/character_bond_info_state.h"
#include "game/cadet/states/character_enhancement_state.h"
#include "game/cadet/states/character_stat_info_state.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

#include <regex>

namespace pellinor {
namespace {

/// The character screen with one of its panels or popups open while the player changes the language.
class CharacterScreenLanguageJourney : public LobbyJourney {
protected:
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    void OpenCharacterScreen(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Press("cadetButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        Seconds(0.5);
    }
    void OpenTab(std::string_view button, CadetMenuSubstateTypeEnum tab) {
        Press(button);
        WaitUntil([this, tab] { return Cadets().CurrentSubstate() == tab; }, "the tab");
        Seconds(0.6);
    }
    /// Ashford, the starter's first cadet, at the cap of his first level range.
    std::string AshfordAtTheCap() {
        SignIn();
        const std::string characters =
            std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 15590)");
        return R"({"Characters": )" + characters + "}";
    }
    /// The shown labels below `path` that hold a Thai letter, one a line.
    std::string ThaiShown(std::string_view path = {}) const {
        static const std::regex LABEL(R"re("(.*)" \[)re"), THAI("\xE0[\xB8\xB9][\x80-\xBF]");
        std::istringstream lines(Tree(path));
        std::string found;
        std::smatch label;
        for (std::string line; std::getline(lines, line);) {
            const std::string text = std::regex_search(line, label, LABEL) ? label[1].str() : std::string();
            if (std::regex_search(text, THAI))
                found += line + "\n";
        }
        return found;
    }
    /// A switch to Thai leaves only names and numbers in Latin letters, and the switch back leaves no Thai. Pictures
    /// in Thai at 16:9 and 4:3, when asked for.
    void ExpectFollowsASwitch(const std::string& name) {
        SCOPED_TRACE(name);
        SwitchLanguage("TH");
        Seconds(0.3);
        EXPECT_EQ(LatinWordsShown(), "") << "left in English in " << name;
        if (std::getenv("PELLINOR_PICTURES")) {
            Picture("cadet-language-" + name + "-th");
            Screen& screen = Service<Screen>();
            const int width = screen.Width(), height = screen.Height();
            screen.SetSize(1440, 1080);
            Seconds(0.3);
            Picture("cadet-language-" + name + "-th-4x3");
            screen.SetSize(width, height);
            Seconds(0.3);
        }
        SwitchLanguage("EN");
        Seconds(0.3);
        EXPECT_EQ(ThaiShown(), "") << "left in Thai in " << name;
    }
};

// The gear's upgrade panel follows a switch with tickets picked: its title, cancel caption and stat names change,
// and the picks, the price and the next level stay, so the level up goes through as picked.
TEST_F(CharacterScreenLanguageJourney, AnOpenGearUpgradeFollowsASwitchAndKeepsItsPicks) {
    OpenCharacterScreen();
    OpenTab("gearTab", CadetMenuSubstateTypeEnum::AnimaGear);
    const auto gear = [this] {
        return dynamic_cast<CharacterAnimaGearInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    };
    Press("offensiveGear");
    WaitUntil([&] { return gear() && gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.4);
    Press("gearAutoSelectButton");
    Frames(2);
    ASSERT_EQ(gear()->MaterialUsages().GetOr("card_gear_1").UsingCount, 17);
    const std::string price = TextOf("upgradePrice"), next = TextOf("upgradeNext");
    ExpectFollowsASwitch("gear-upgrade");
    EXPECT_TRUE(gear()->IsAnimaGearUpgradePanelOpen);
    EXPECT_EQ(gear()->MaterialUsages().GetOr("card_gear_1").UsingCount, 17) << "the picks stay";
    EXPECT_EQ(TextOf("gearMaterial0/usingCountText"), "17");
    EXPECT_EQ(TextOf("upgradePrice"), price);
    EXPECT_EQ(TextOf("upgradeNext"), next);
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("gearLevelUpButton")->IsInteractable());
    Press("gearLevelUpButton");
    WaitUntil(
        [this] { return Server().ReadPlayer("/Characters/0/characterEquipmentProgression/Offensive/XP") == "1665"; },
        "the levelled gear");
    // The course task that the level up completes comes as a toast, which is not the screen's.
    WaitFor("ToastPopup_Panel/messageText");
    WaitUntilGone("ToastPopup_Panel/messageText");
    Seconds(0.5);
    ExpectFollowsASwitch("gear-limit-break");
}

// The bond pair's names, level, bonuses and next level follow a switch, for the same pair.
TEST_F(CharacterScreenLanguageJourney, AnOpenBondPairFollowsASwitch) {
    OpenCharacterScreen();
    OpenTab("bondTab", CadetMenuSubstateTypeEnum::Bond);
    const auto bond = [this] {
        return dynamic_cast<CharacterBondInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    };
    WaitUntil([&] { return bond() && bond()->BondStateController(); }, "the bond tab");
    Press("partnerList/nodeButton");
    WaitUntil([&] { return bond()->IsInPartnerInfoState(); }, "the pair");
    Seconds(0.5);
    const std::optional<std::string> partner = bond()->SelectedPartnerCharacterID();
    ExpectFollowsASwitch("bond-pair");
    EXPECT_TRUE(bond()->IsInPartnerInfoState());
    EXPECT_EQ(bond()->SelectedPartnerCharacterID(), partner);
}

} // namespace
} // namespace pellinor
