#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "engine/render/screen.h"
#include "journeys/road_journey.h"
#include "journeys/untranslated_texts.h"
#include "support/engine/assets_dir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace pellinor {
namespace {

/// The main road at the shapes of common screens and in both languages, as a newcomer takes it by taps: at every
/// screen and popup on it, each button lies on the screen with nothing over it, no text runs into another, and no text
/// is a text key or, in Thai, the English of one.
class RoadShapesJourney : public RoadJourney {
protected:
    struct Shape {
        int width, height;
    };
    static constexpr Shape FOUR_BY_THREE{1024, 768}, SIXTEEN_BY_NINE{1280, 720}, PHONE{1560, 720};

    /// From launch through the first act's battle and a second launch, choosing `language` on the first screen.
    void PlayTheRoadAt(Shape shape, std::string_view language) {
        Service<Screen>().SetSize(shape.width, shape.height);
        // As on a newcomer's device, the day's news has not been seen.
        Service<Preferences>().DeleteKey("AnnouncementSaveData");
        StartGame();
        Look("languageSettingPanel/text=English", "languageSettingPanel");
        Tap(fmt::format("languageSettingPanel/text={}", language));
        isThai = language == "ไทย";
        Look("termOfServicePanel/checkBox", "termOfServicePanel");
        Tap("checkBox");
        Tap("acceptButton");
        Look("downloadAssetPanel/confirmButton", "downloadAssetPanel");
        Tap("downloadAssetPanel/confirmButton");
        Look("loginPanel/guestBtn", "loginPanel");
        Tap("guestBtn");
        Look("welcomePanel/startButton");
        Tap("startButton");
        // A newcomer's lobby opens with the day's news in front of an offer.
        Look("AnnouncementPopup/closeButton", "AnnouncementPopup");
        Press("AnnouncementPopup/closeButton");
        Look("SingleSpecialOfferPopup/cancelButton", "SingleSpecialOfferPopup");
        WaitForLobby();
        Look("lobbyPanel/operationButton");

        Press("operationButton");
        Look("expeditionButton/operationButton");
        Press("expeditionButton/operationButton");
        Look("enterButton");
        Press("enterButton");
        Look("SquadDisplayPanel/deployButton");
        Press("SquadDisplayPanel/deployButton");
        WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
        Look("settingsGroup/pauseButton");
        // The first act raises the team's level, whose popup goes by itself before the result's buttons show.
        Look("levelUpPopup/closeButton", "levelUpPopup");
        WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", BATTLE_LIMIT);
        Look("ResultPanel/continueButton");
        Press("continueButton");
        Look("Operation_ExpeditionPanel/mainMenuButton");
        Press("mainMenuButton");
        WaitForLobby();
        Look("lobbyPanel/operationButton");

        RestartGame();
        Look("welcomePanel/startButton");
        Tap("startButton");
        WaitForLobby();
        Look("lobbyPanel/operationButton");
        EXPECT_THAT(Warnings(), testing::IsEmpty());
    }

    /// Waits for `sign` with no wait screen over it and for the screen to come to rest, then checks what `scope`
    /// shows: the whole screen when it is empty, or a popup and what is in front of it.
    void Look(std::string_view sign, std::string_view scope = {}) {
        const auto isShown = [&] {
            return IsVisible(sign) &&
                   std::ranges::none_of(GameRun::WaitScreens(), [&](const auto& path) { return IsVisible(path); });
        };
        WaitUntil(isShown, sign, 60);
        Seconds(1.5);
        WaitUntil(isShown, sign);
        const std::string where =
            fmt::format("at {}x{}, with \"{}\" shown", Service<Screen>().Width(), Service<Screen>().Height(), sign);
        EXPECT_THAT(MisplacedPressables(scope), testing::IsEmpty()) << where;
        EXPECT_THAT(OverlappingTexts(scope, "WorldPosCanvas"), testing::IsEmpty()) << where;
        EXPECT_THAT(UntranslatedTexts(scope), testing::IsEmpty()) << where;
        EXPECT_THAT(CutTexts(scope), testing::IsEmpty()) << where;
        Picture(sign);
    }

    /// Written only when PELLINOR_PICTURES names a folder, one a look, numbered in the road's order.
    void Picture(std::string_view sign) {
        const char* folder = std::getenv("PELLINOR_PICTURES");
        if (!folder)
            return;
        std::string name = fmt::format("road-{}x{}-{}-{:02}-{}", Service<Screen>().Width(), Service<Screen>().Height(),
                                       isThai ? "th" : "en", ++looks, sign);
        std::ranges::replace_if(name, [](char c) { return c == '/' || c == '=' || c == ' '; }, '_');
        Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    /// The texts that run into each other, but for those of `piling` that both lie under it: numbers popping over the
    /// fight may pile up for the moment that they show.
    std::vector<std::string> OverlappingTexts(std::string_view scope, std::string_view piling) {
        std::vector<std::string> faults = RoadJourney::OverlappingTexts(scope);
        std::erase_if(faults, [&](const std::string& fault) {
            const size_t first = fault.find(piling);
            return first != fault.npos && fault.find(piling, first + piling.size()) != fault.npos;
        });
        return faults;
    }

    /// The texts shown that are a key, that name a missing one, or that are English shown in Thai.
    std::vector<std::string> UntranslatedTexts(std::string_view scope) {
        return pellinor::UntranslatedTexts(Tree(scope), isThai);
    }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const LogEntry& entry : Logged())
            if (entry.kind == LogKind::Warning)
                warnings.push_back(entry.text);
        return warnings;
    }

private:
    bool isThai = false;
    int looks = 0;
};

TEST_F(RoadShapesJourney, TheRoadFitsAFourByThreeScreen) {
    PlayTheRoadAt(FOUR_BY_THREE, "English");
}

TEST_F(RoadShapesJourney, TheRoadFitsATallPhoneScreen) {
    PlayTheRoadAt(PHONE, "English");
}

TEST_F(RoadShapesJourney, TheRoadReadsInThai) {
    PlayTheRoadAt(SIXTEEN_BY_NINE, "ไทย");
    EXPECT_EQ(TextOf("operationButton"), "ปฏิบัติการ");
}

} // namespace
} // namespace pellinor
