#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "journeys/badge_check.h"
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
    /// A player who has played every lesson through.
    RoadShapesJourney() { FinishTutorials(); }
    struct Shape {
        int width, height;
    };

    /// From launch through the first act's battle and a second launch, choosing `language` on the first screen.
    void PlayTheRoadAt(Shape shape, std::string_view language) {
        Service<Screen>().SetSize(shape.width, shape.height);
        // The run's pictures carry the language it chooses, also those taken before the choice.
        pictureLanguage = language == "ไทย" ? "th" : "en";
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
        ExpectLobbyLaidOut();

        Press("operationButton");
        Look("expeditionButton/operationButton");
        Press("expeditionButton/operationButton");
        Look("enterButton");
        ExpectActsLaidOut();
        Press("enterButton");
        Look("SquadDisplayPanel/deployButton");
        Press("SquadDisplayPanel/deployButton");
        WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
        Look("settingsGroup/pauseButton");
        ExpectGaugesDarkenOnlyTheMissingEnergy();
        // The first act raises the team's level, whose popup goes by itself before the result's buttons show.
        WaitUntil([this] { return IsVisible("levelUpPopup/closeButton"); }, "the team's level-up", BATTLE_LIMIT);
        Look("levelUpPopup/closeButton", "levelUpPopup");
        WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", BATTLE_LIMIT);
        Look("ResultPanel/continueButton");
        ExpectTheWinnerBesideTheSummary();
        ExpectTheSummaryBetweenTitleAndButtons();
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

    /// The event banners' titles and timers stand beside their art, and the experience bar's least fill is a round
    /// start, not a line.
    void ExpectLobbyLaidOut() {
        const std::string where = fmt::format("at {}x{}", Service<Screen>().Width(), Service<Screen>().Height());
        for (size_t banner = 0; banner < FindAll("LobbyEventBanner").size(); banner++) {
            const std::string path = fmt::format("LobbyEventBanner[{}]", banner);
            const Rect shared = RectOf(path + "/titleText").Intersection(RectOf(path + "/packImage"));
            EXPECT_TRUE(shared.width <= 1 || shared.height <= 1)
                << TextOf(path + "/titleText") << " runs into its art " << where;
            EXPECT_LE(RectOf(path + "/bannerTagBar").XMax(), RectOf(path + "/packImage").x + 1)
                << TextOf(path + "/tagText") << " runs into its art " << where;
        }
        ASSERT_EQ(TextOf("xpDetailText"), "0/50");
        const TexturePtr picture = Shot();
        const Rect bar =
            static_cast<const RectTransform*>(RectTransform::Of(Find("xpSlider").Get())->Parent())->ScreenRect();
        const int row = int(bar.Center().y);
        int lit = 0;
        for (int x = int(bar.x); x < int(bar.XMax()); x++) {
            const Color pixel = picture->GetPixel(x, row);
            lit += pixel.g > 0.6f && pixel.b > 0.7f && pixel.r < 0.6f;
        }
        EXPECT_GE(lit, int(bar.height * 0.8f)) << "the experience bar's least fill " << where;
    }

    /// On a taller screen the summary stands midway between the title's goals and the buttons, not high above an empty
    /// band.
    void ExpectTheSummaryBetweenTitleAndButtons() {
        const float above = RectOf("ResultPanel/objectiveClearInfo").y - RectOf("ResultPanel/teamBlock").YMax();
        const float below = RectOf("ResultPanel/rewardBlock").y - RectOf("ResultPanel/buttonRow").YMax();
        EXPECT_LE(below, std::max(above, 0.0f) * 1.5f + 40 * Service<Screen>().Height() / 1080.0f)
            << "the band under the rewards at " << Service<Screen>().Width() << "x" << Service<Screen>().Height();
    }

    /// Every reward of the chosen act shows whole in its row, and a locked act's lock leaves its name readable.
    void ExpectActsLaidOut() {
        const std::string where = fmt::format("at {}x{}", Service<Screen>().Width(), Service<Screen>().Height());
        const Rect row = RectOf("rewardScroll");
        const std::vector<Ref<SceneObject>> rewards = FindAll("rewardContainer/ActInfoRewardSlot-rented");
        ASSERT_EQ(rewards.size(), 7u) << "the first act pays seven rewards";
        for (const Ref<SceneObject>& reward : rewards) {
            const Rect slot = RectTransform::Of(reward.Get())->ScreenRect();
            EXPECT_TRUE(slot.x >= row.x - 1 && slot.XMax() <= row.XMax() + 1) << "a reward is cut " << where;
        }
        const std::vector<Ref<SceneObject>> tags = FindAll("rewardContainer/firstTimeObject");
        EXPECT_EQ(tags.size(), 2u) << "the first act pays two rewards the first time only";
        // Neighbouring tags keep a gap, so that the Thai word of one does not run on into the next's.
        for (size_t i = 1; i < tags.size(); i++) {
            const Rect left = RectTransform::Of(tags[i - 1].Get())->ScreenRect();
            const Rect right = RectTransform::Of(tags[i].Get())->ScreenRect();
            EXPECT_GE(right.x - left.XMax(), 1.0f) << "two first-clear tags meet " << where;
        }
        int locked = 0;
        for (size_t act = 0; act < FindAll("GenericActNode-rented").size(); act++) {
            const std::string path = fmt::format("GenericActNode-rented[{}]", act);
            if (!IsVisible(path + "/lockIcon"))
                continue;
            locked++;
            const Rect shared = RectOf(path + "/lockIcon").Intersection(RectOf(path + "/actNameText"));
            EXPECT_TRUE(shared.width <= 1 || shared.height <= 1)
                << TextOf(path + "/actNameText") << " under its lock " << where;
            const Rect plate = RectOf(path + "/lockPlate");
            EXPECT_GE(RectOf(path + "/actNameText").y - plate.YMax(), 0.08f * RectOf(path).height)
                << TextOf(path + "/actNameText") << " touches its lock " << where;
            for (const char* slot : {"/objectiveSlot1", "/objectiveSlot3"}) {
                const Rect star = RectOf(path + slot);
                EXPECT_TRUE(plate.x <= star.x + 1 && plate.XMax() >= star.XMax() - 1 && plate.y <= star.y + 1 &&
                            plate.YMax() >= star.YMax() - 1)
                    << "a locked act's star shows beside its lock " << where;
            }
        }
        EXPECT_GT(locked, 0);
    }

    /// A flash skill's gauge darkens its icon only for the energy still missing: hiding the overlay changes no pixel
    /// beyond it.
    void ExpectGaugesDarkenOnlyTheMissingEnergy() {
        constexpr float CHANGE = 0.06f;
        const std::vector<Ref<SceneObject>> gauges = FindAll("energySlider");
        ASSERT_FALSE(gauges.empty());
        const TexturePtr shown = Shot();
        for (const Ref<SceneObject>& gauge : gauges)
            gauge->SetActive(false);
        const TexturePtr bare = Shot();
        for (const Ref<SceneObject>& gauge : gauges)
            gauge->SetActive(true);
        for (const Ref<SceneObject>& gauge : gauges) {
            const Rect icon = RectTransform::Of(gauge.Get())->ScreenRect();
            const float missing = gauge->GetComponent<Slider>()->NormalizedValue();
            const int beyond = int(std::ceil(icon.x + icon.width * missing)) + 2;
            int changed = 0;
            for (int y = int(icon.y) + 2; y < int(icon.YMax()) - 2; y++)
                for (int x = beyond; x < int(icon.XMax()) - 2; x++) {
                    const Color a = shown->GetPixel(x, y), b = bare->GetPixel(x, y);
                    changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > CHANGE;
                }
            EXPECT_EQ(changed, 0) << "a gauge with " << missing << " of its energy missing darkens the rest";
        }
    }

    /// The winning cadet's art changes no pixel of the squad's summary and the rewards.
    void ExpectTheWinnerBesideTheSummary() {
        constexpr float CHANGE = 0.06f;
        const Ref<SceneObject> art = Find("l2dHolder");
        ASSERT_GT(art->GetTransform()->ChildCount(), 0) << "the result shows a winner";
        const TexturePtr shown = Shot();
        art->SetActive(false);
        const TexturePtr bare = Shot();
        art->SetActive(true);
        for (const char* part : {"member0", "bond0", "member1", "member2", "bond1", "member3", "rewardBlock"}) {
            const Rect area = RectOf(part);
            int changed = 0;
            for (int y = int(area.y); y < int(area.YMax()); y++)
                for (int x = int(area.x); x < int(area.XMax()); x++) {
                    const Color a = shown->GetPixel(x, y), b = bare->GetPixel(x, y);
                    changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > CHANGE;
                }
            EXPECT_EQ(changed, 0) << "the winner covers " << part << " at " << Service<Screen>().Width() << "x"
                                  << Service<Screen>().Height();
        }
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
        EXPECT_THAT(BadgesOffScreen(*this, scope), testing::IsEmpty()) << where;
        Picture(sign);
    }

    /// Written only when PELLINOR_PICTURES names a folder, one a look, numbered in the road's order.
    void Picture(std::string_view sign) {
        const char* folder = std::getenv("PELLINOR_PICTURES");
        if (!folder)
            return;
        std::string name = fmt::format("road-{}x{}-{}-{:02}-{}", Service<Screen>().Width(), Service<Screen>().Height(),
                                       pictureLanguage, ++looks, sign);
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

private:
    bool isThai = false;
    std::string_view pictureLanguage = "en";
    int looks = 0;
};

/// A screen's shape and the language chosen on the first screen.
struct RoadShape {
    const char* name;
    int width, height;
    const char* language;
    /// What the lobby's operations button says in that language.
    const char* operations;
};

class RoadShapesAndLanguages : public RoadShapesJourney, public testing::WithParamInterface<RoadShape> {};

TEST_P(RoadShapesAndLanguages, TheRoadFitsTheScreenAndReadsInItsLanguage) {
    const RoadShape& shape = GetParam();
    PlayTheRoadAt({shape.width, shape.height}, shape.language);
    EXPECT_EQ(TextOf("operationButton"), shape.operations);
}

INSTANTIATE_TEST_SUITE_P(, RoadShapesAndLanguages,
                         testing::Values(RoadShape{"FourByThreeEnglish", 1024, 768, "English", "Operations"},
                                         RoadShape{"FourByThreeThai", 1024, 768, "ไทย", "ปฏิบัติการ"},
                                         RoadShape{"SixteenByNineEnglish", 1280, 720, "English", "Operations"},
                                         RoadShape{"SixteenByNineThai", 1280, 720, "ไทย", "ปฏิบัติการ"},
                                         RoadShape{"TallPhoneEnglish", 1560, 720, "English", "Operations"},
                                         RoadShape{"TallPhoneThai", 1560, 720, "ไทย", "ปฏิบัติการ"}),
                         [](const testing::TestParamInfo<RoadShape>& info) { return info.param.name; });

} // namespace
} // namespace pellinor
