#pragma once

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "game/app/game_state_controller.h"
#include "game/lobby/menu_state_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/special_offer_single_popup_visualizer.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/pages/ui_parent.h"
#include "journeys/badge_check.h"
#include "support/backend_test.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <tuple>

namespace pellinor {

/// The top-level machine started straight in the lobby, as if a guest had just signed in.
class LobbyEntryStateController : public GameStateController {
public:
    using GameStateController::GameStateController;
    void EnterLobby() { StartStateMachine(GameStateType::Lobby); }
};

/// A signed-in guest in the lobby, with the UI root and page loader of the first scene.
class LobbyJourney : public BackendTest {
protected:
    /// A player who has played every lesson through.
    LobbyJourney() { FinishTutorials(); }
    /// Signs a guest in unless one is, patches the stored player when asked and reads it again, then enters the lobby.
    void EnterLobby(std::string_view playerPatch = {}) {
        if (PlayerId().empty())
            SignIn();
        if (!playerPatch.empty()) {
            Server().EditPlayer(playerPatch);
            RefreshPlayer();
        }
        Instantiate("UIRoot");
        pages->Init();
        // The loading canvas comes with the start-up screens; until it is there, the lobby's screen has none to show.
        AllowError("LoadingCanvas is null");
        machine = MakeOwned<LobbyEntryStateController>(Game(), *Game().GetStorytellingStateController());
        machine->EnterLobby();
        WaitUntil([this] { return Lobby().IsSceneLoaded() && !Lobby().IsLoading(); }, "the lobby");
        WaitFor("lobbyPanel");
        if (isDismissingSpecialOffers)
            DismissSpecialOffers(MainMenu());
    }
    /// The lobby puts the offers that the player has not seen in front of it, one at a time; say no to each.
    void DismissSpecialOffers(MainMenuState& menu) {
        const auto& offers = menu.GetOfferSinglePopupVisualizer();
        for (int shown = 0; shown < 8 && offers && offers->IsShowingPopup(); ++shown) {
            WaitFor("SingleSpecialOfferPopup/cancelButton");
            Seconds(0.6);
            Tap("SingleSpecialOfferPopup/cancelButton");
            Frames(2);
        }
        if (offers && offers->HasPopup())
            WaitUntil([&offers] { return !offers->HasPopup(); }, "the offer popup to go");
    }

    /// Cleared by a journey that looks at the offers itself.
    bool isDismissingSpecialOffers = true;
    void TearDown() override {
        if (machine)
            machine->Dispose();
        machine = nullptr;
        Frame(); // the lobby's pages go before the UI root that plays their sounds
        if (SharedContext::Get<UIPageLoader>())
            pages->Dispose();
        UIParentHelper::Cleanup();
        // The whole way, battles included, logs no warning.
        EXPECT_THAT(Warnings(), testing::IsEmpty());
    }

    LobbyState& Lobby() const { return static_cast<LobbyState&>(*machine->TryGetStateByIndex(GameStateType::Lobby)); }
    MenuStateController& Menus() const { return *Lobby().GetMenuStateController(); }
    MainMenuState& MainMenu() const {
        return static_cast<MainMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::MainMenu));
    }
    /// The point halfway through a round box's ring of `ringWidth`, at `degrees` (0 at the right, counting upwards).
    static Vector2 OnRing(const Rect& box, float degrees, float ringWidth) {
        const float radius = box.width / 2 - ringWidth / 2, angle = glm::radians(degrees);
        return box.Center() + radius * Vector2(std::cos(angle), std::sin(angle));
    }
    /// Taps once the button takes clicks again, half a second after its last one.
    void Press(std::string_view path) {
        WaitFor(path);
        Seconds(0.6);
        Tap(path);
    }

    /// A mark such as a notification dot shows whole inside the clip of the list or scroll that holds it.
    void ExpectWithinItsClip(std::string_view path) {
        const Ref<SceneObject> mark = Find(path);
        const Ref<RectMask> clip = mark->GetComponentInParent<RectMask>();
        ASSERT_TRUE(clip) << path << " lies in no clip";
        const Rect at = RectTransform::Of(mark.Get())->ScreenRect();
        const Rect inside = RectTransform::Of(clip->GetSceneObject())->ScreenRect();
        EXPECT_TRUE(at.x >= inside.x - 0.5f && at.y >= inside.y - 0.5f && at.XMax() <= inside.XMax() + 0.5f &&
                    at.YMax() <= inside.YMax() + 0.5f)
            << path << " reaches past its clip: " << at.x << ", " << at.y << " to " << at.XMax() << ", " << at.YMax()
            << " in " << inside.x << ", " << inside.y << " to " << inside.XMax() << ", " << inside.YMax();
    }

    /// A round avatar shows within its box's rounding, and inside the ring that the box draws round it: the picture
    /// changes its middle and neither the box's corners nor the ring at its left and right.
    void ExpectAvatarWithinItsRing(std::string_view path, float ringWidth = 3) {
        const Ref<Image> icon = Find<Image>(path);
        ASSERT_NE(icon, nullptr) << path;
        ASSERT_NE(icon->GetSprite(), nullptr) << "a picture at " << path;
        Frame();
        const TexturePtr with = Shot();
        icon->GetSceneObject()->SetActive(false);
        Frame();
        const TexturePtr without = Shot();
        icon->GetSceneObject()->SetActive(true);
        Frame();

        const Rect box = RectTransform::Of(icon->GetTransform()->Parent()->GetSceneObject())->ScreenRect();
        const auto same = [&](Vector2 point) {
            return with->GetPixel(int(point.x), int(point.y)) == without->GetPixel(int(point.x), int(point.y));
        };
        EXPECT_FALSE(same(box.Center())) << "the avatar shows";
        const float in = 5, ring = ringWidth / 2;
        for (const Vector2& corner : {Vector2(box.x + in, box.y + in), Vector2(box.XMax() - in, box.y + in),
                                      Vector2(box.x + in, box.YMax() - in), Vector2(box.XMax() - in, box.YMax() - in)})
            EXPECT_TRUE(same(corner)) << "the avatar shows beyond its ring at " << corner.x << ", " << corner.y;
        for (const Vector2& side : {Vector2(box.x + ring, box.Center().y), Vector2(box.XMax() - ring, box.Center().y)})
            EXPECT_TRUE(same(side)) << "the avatar covers its ring at " << side.x << ", " << side.y;
    }

    /// Written only when PELLINOR_PICTURES names a folder.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    /// The screen as it stands, again at 4:3 and in Thai, written only when PELLINOR_PICTURES names a folder.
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
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.2);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        Seconds(0.2);
    }

    /// Runs `check` at 16:9, then at 4:3 and at 19.5:9, naming the shape in each failure, and puts the screen back.
    void AtEachShape(const std::function<void()>& check) {
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        for (const auto& [shapeWidth, shapeHeight, name] :
             {std::tuple{width, height, "16:9"}, std::tuple{1440, 1080, "4:3"}, std::tuple{2340, 1080, "19.5:9"}}) {
            SCOPED_TRACE(name);
            screen.SetSize(shapeWidth, shapeHeight);
            Seconds(0.2);
            check();
        }
        screen.SetSize(width, height);
        Seconds(0.2);
    }
    /// No label is drawn over another, at each shape of screen, in English and in Thai.
    void ExpectNoOverlappingTexts() {
        for (const char* language : {"EN", "TH"}) {
            SCOPED_TRACE(language);
            SwitchLanguage(language);
            AtEachShape([this] { EXPECT_THAT(OverlappingTexts(), testing::IsEmpty()); });
        }
        SwitchLanguage("EN");
    }
    /// The screen as it stands, at 16:9, 4:3 and 19.5:9: every button below `scope` lies on the screen with nothing
    /// over it, no text runs into another or is cut short, and in Thai no Latin word shows. A picture of each, `name`
    /// with its shape and `language`, is written when PELLINOR_PICTURES names a folder. `openAtEachShape` opens again
    /// what a change of shape closes, such as a dropdown's list. The screen comes back at its own shape.
    void ExpectFitsEachShape(const std::string& name, std::string_view language, std::string_view scope = {},
                             const std::function<void()>& openAtEachShape = {}) {
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        for (const auto& [shapeWidth, shapeHeight, shape] :
             {std::tuple{1920, 1080, "16x9"}, std::tuple{1440, 1080, "4x3"}, std::tuple{2340, 1080, "19x9"}}) {
            SCOPED_TRACE(fmt::format("{} at {} in {}", name, shape, language));
            screen.SetSize(shapeWidth, shapeHeight);
            Seconds(0.4);
            if (openAtEachShape)
                openAtEachShape();
            EXPECT_THAT(MisplacedPressables(scope), testing::IsEmpty());
            EXPECT_THAT(OverlappingTexts(scope), testing::IsEmpty());
            EXPECT_THAT(CutTexts(scope), testing::IsEmpty());
            EXPECT_THAT(BadgesOffScreen(*this, scope), testing::IsEmpty());
            if (language == "TH")
                EXPECT_EQ(LatinWordsShown(scope), "") << "English in Thai";
            Picture(fmt::format("{}-{}-{}", name, shape, language == "TH" ? "th" : "en"));
        }
        screen.SetSize(width, height);
        Seconds(0.4);
    }
    /// The whole of what `inner` finds lies inside what `outer` finds, to a pixel.
    void ExpectInside(std::string_view inner, std::string_view outer) const {
        const Rect in = RectOf(inner), out = RectOf(outer);
        EXPECT_TRUE(in.x >= out.x - 1 && in.y >= out.y - 1 && in.XMax() <= out.XMax() + 1 &&
                    in.YMax() <= out.YMax() + 1)
            << inner << " (" << in.x << ", " << in.y << ", " << in.width << " by " << in.height << ") leaves " << outer
            << " (" << out.x << ", " << out.y << ", " << out.width << " by " << out.height << ")";
    }

    /// Switches to Thai and back while the screen stays open: each label must change, and come back.
    void ExpectThaiIn(const std::vector<std::string>& labels) {
        std::vector<std::string> english;
        for (const std::string& label : labels)
            english.push_back(TextOf(label));
        SwitchLanguage("TH");
        for (size_t index = 0; index < labels.size(); ++index)
            EXPECT_NE(TextOf(labels[index]), english[index]) << labels[index] << " stays in English";
        SwitchLanguage("EN");
        for (size_t index = 0; index < labels.size(); ++index)
            EXPECT_EQ(TextOf(labels[index]), english[index]) << labels[index];
    }
    void SwitchLanguage(const std::string& language) {
        LocalizationHelper::SetLanguage(language);
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the texts of " + language);
        Frames(2);
    }
    /// The shown labels below `path` that hold a word of three or more Latin letters, Roman numerals aside, one a
    /// line. In Thai, only names and codes should be left.
    std::string LatinWordsShown(std::string_view path = {}) const {
        static const std::regex LABEL(R"re("(.*)" \[)re"), WORD("[A-Za-z]{3,}"), NUMERAL("[IVXLC]+");
        std::istringstream lines(Tree(path));
        std::string found;
        std::smatch label;
        for (std::string line; std::getline(lines, line);) {
            if (!std::regex_search(line, label, LABEL))
                continue;
            const std::string text = label[1].str();
            for (auto word = std::sregex_iterator(text.begin(), text.end(), WORD); word != std::sregex_iterator();
                 ++word)
                if (!std::regex_match(word->str(), NUMERAL)) {
                    found += line + "\n";
                    break;
                }
        }
        return found;
    }

    Owned<UIPageLoader> pages = MakeOwned<UIPageLoader>();
    Owned<LobbyEntryStateController> machine;
};

} // namespace pellinor
