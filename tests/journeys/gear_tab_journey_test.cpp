#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_anima_gear_info_state.h"
#include "game/cadet/widgets/ui_anima_gear_panels.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

/// The gear tab of a new player's first cadet.
class GearTabJourney : public LobbyJourney {
protected:
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    CharacterAnimaGearInfoState* Gear() const {
        return dynamic_cast<CharacterAnimaGearInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    }
    void OpenGearTab() {
        EnterLobby();
        Press("cadetButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        Seconds(0.5);
        Press("gearTab");
        WaitUntil(
            [this] {
                return Gear() && Gear()->Visualizer() && Gear()->Visualizer()->PlayerPanel() &&
                       Gear()->Visualizer()->PlayerPanel()->IsActiveSelf();
            },
            "the gear tab");
        Seconds(0.4);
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
        Seconds(0.3);
    }
};

// Each path button shows the player's own gear record: its tier as a numeral and its level from the XP.
TEST_F(GearTabJourney, TheGearTabShowsTheCadetsThreeGearsWithTheirBonusTotal) {
    OpenGearTab();
    const std::string id = Cadets().SelectedCharacterId();
    const Shared<PlayerCharacterModel> cadet =
        SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id);
    ASSERT_TRUE(cadet);
    const AnimaGearInfos& gears = Gear()->CachedAnimaGearInfos();
    ASSERT_EQ(gears.size(), 3u) << "one gear per path";
    const Ref<UIPlayerCharacterAnimaGearInfoPanel> page = Gear()->Visualizer()->PlayerPanel();
    for (const auto& [path, gear] : gears) {
        const EquipmentProgressionModel& record = cadet->AnimaGearPathsProgression.GetOr(path);
        EXPECT_EQ(gear.Tier, record.Tier);
        EXPECT_EQ(gear.XP, record.XP);
        EXPECT_GE(gear.Level, 1);
    }
    EXPECT_EQ(TextOf("offensiveGear/gearName"), "Offensive");
    EXPECT_EQ(TextOf("defensiveGear/gearName"), "Defensive");
    EXPECT_EQ(TextOf("utilityGear/gearName"), "Utility");
    EXPECT_EQ(TextOf("offensiveGear/gearTier"), Gear()->Visualizer()->TryGetTierNumeral(gears[0].second.Tier));
    EXPECT_EQ(TextOf("offensiveGear/gearLevel"), std::to_string(gears[0].second.Level));
    EXPECT_GT(page->BonusLineCount(), 0) << "the gears' bonus total is listed";
    EXPECT_FALSE(IsVisible("gearInfo")) << "no gear is selected yet";
    Pictures("gear-tab");

    Press("defensiveGear");
    WaitUntil([this] { return Gear()->SelectedEquipmentAttribute() == EquipmentAttributeEnum::Defensive; },
              "the defensive gear");
    Seconds(0.3);
    EXPECT_TRUE(page->ButtonOf(EquipmentAttributeEnum::Defensive)->IsSelected());
    EXPECT_FALSE(page->ButtonOf(EquipmentAttributeEnum::Offensive)->IsSelected());
    EXPECT_TRUE(IsVisible("gearInfo"));
    EXPECT_EQ(TextOf("gearInfoTitle"), "Defensive Module");
    EXPECT_EQ(
        TextOf("gearInfoProgress"),
        fmt::format("{} - {}", *Gear()->Visualizer()->TryGetTierNumeral(gears[1].second.Tier), gears[1].second.Level));
    EXPECT_GT(page->CurrentLineCount(), 0) << "the selected gear's own bonus is listed";
    Pictures("gear-tab-selected");

    LocalizationHelper::SetLanguage("TH");
    Press("utilityGear");
    WaitUntil([this] { return Gear()->SelectedEquipmentAttribute() == EquipmentAttributeEnum::Utility; },
              "the utility gear");
    Seconds(0.3);
    EXPECT_EQ(TextOf("gearInfoTitle"), "โมดูลสนับสนุน");
    Picture("gear-tab-th");
    LocalizationHelper::SetLanguage("EN");
}

} // namespace
} // namespace pellinor
