/*
 * Plays the recruitment menu as a player would, from the lobby's button through banner choice,
 * roll, scene, reveal and summary, and checks what the screens show against the client's user data
 * and the sandbox server's stored player. The fixture supplies the shared steps: `OpenRecruitment`
 * reaches the main screen, and `WatchResult` carries a confirmed roll to its summary through
 * `WatchScene` and its checks. Each test first enters the lobby with the wallet it needs, because
 * the expected balances are worked out from that start. Faults, published game data and event
 * listeners are put in place before the action that meets them. Most steps are a press followed by
 * a wait for the resulting state, so a check placed before its wait would read the previous
 * screen.
 */
#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/sdk/telemetry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/lobby/states/lobby_state.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/recruitment/states/recruitment_main_state.h"
#include "game/recruitment/states/recruitment_menu_state.h"
#include "game/recruitment/states/recruitment_result_states.h"
#include "game/recruitment/states/recruitment_tabs_states.h"
#include "game/recruitment/visualizers/recruitment_animation_visualizer.h"
#include "game/recruitment/visualizers/recruitment_character_select_visualizer.h"
#include "game/recruitment/visualizers/recruitment_main_visualizer.h"
#include "game/recruitment/visualizers/recruitment_tabs_visualizers.h"
#include "game/recruitment/widgets/gi_recruitment_animation_scene.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

#include <cstdlib>
#include <set>

namespace pellinor {
namespace {

// Campaign ids as the sandbox's game data spells them. They are used as keys of the campaign
// lookup and as part of server paths, so a change in the data must be repeated here or the banner
// searches find nothing.
constexpr char RATE_UP[] = "lbc-rateup-0001";
constexpr char BEGINNER[] = "lbc-beginner-0001";

/// The recruitment menu opened from the lobby's button, against the sandbox's campaigns.
class RecruitmentJourney : public LobbyJourney {
protected:
    // The cast is unchecked, so the state registered under `Recruit` must really be a
    // `RecruitmentMenuState`. The lookup is repeated on each call instead of being kept in the
    // fixture, so no test holds on to a state across a change of menu.
    RecruitmentMenuState& Menu() const {
        return static_cast<RecruitmentMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Recruit));
    }
    // Answers false while the menu has no state controller, which lets a wait poll it from the
    // moment the button is pressed, before the recruitment states exist.
    bool IsState(RecruitmentStateTypeEnum type) const {
        return Menu().StateController() && Menu().StateController()->IsCurrentState(type);
    }
    // Unlike `IsState`, this dereferences the controller without a check. Call it after
    // `OpenRecruitment`, or behind an `IsState` test in the same condition.
    RecruitmentMainState& Main() const {
        return static_cast<RecruitmentMainState&>(
            *Menu().StateController()->TryGetStateByIndex(RecruitmentStateTypeEnum::Main));
    }
    // Goes from the lobby to a recruitment screen that is ready for input: first the outer menu
    // state, then the inner `Main` state with its panel up, then the first roll button. Tests may
    // use `Main()` freely once it returns.
    void OpenRecruitment() {
        Press("recruitmentButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Recruit); }, "the recruitment menu");
        // The order of the two operands matters: `Main()` dereferences the controller, and
        // `IsState` on the left has just proved that there is one. The panel is asked for
        // separately because the state can be current while the panel is hidden, as it is during a
        // cadet preview.
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); },
                  "the recruitment screen");
        WaitFor("RecruitmentCanvas/rollButton1/button");
        Seconds(0.6);
    }
    // Reads the balance the client holds. Tests set it beside
    // `Server().ReadPlayer("/Wallet/...")`, since either side could move without the other.
    int Wallet(CurrencyId currency) const {
        return Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
    }
    int OwnedCadets() const {
        return Count(Game().GetUserDataManager()->UserData().GetPlayerCharacter().OwnedCharacters());
    }
    // Returns a copy of the ids, so a list taken before a roll stays as it was when the player's
    // cadets change afterwards.
    std::vector<std::string> OwnedCadetIds() const {
        std::vector<std::string> ids;
        for (const auto& [id, character] :
             Game().GetUserDataManager()->UserData().GetPlayerCharacter().OwnedCharacters())
            ids.push_back(id);
        // `std::ranges::set_difference`, which takes two of these lists, needs both inputs sorted
        // in the same order.
        std::ranges::sort(ids);
        return ids;
    }
    /// The cadets named by the unlock events recorded from the `from`th event on, in the order sent.
    static std::vector<std::string> UnlockEventsFrom(size_t from) {
        // `from` is the size of the recorded list at an earlier moment, so events already there
        // are passed over; a value equal to the present size gives an empty result. Ids are not
        // made unique: a cadet reported twice appears twice, which is how a caller notices a
        // repeated report.
        std::vector<std::string> ids;
        const auto& recorded = Service<Analytics>().Recorded();
        for (size_t i = from; i < recorded.size(); ++i) {
            if (recorded[i].name != "Character_unlocked")
                continue;
            for (const auto& [key, value] : recorded[i].parameters)
                if (key == "characterID")
                    ids.push_back(std::get<std::string>(value));
        }
        return ids;
    }
    // Gives null until the menu's visualizer has an animation visualizer and that one has a scene,
    // so waits can poll it. It returns a bare pointer that keeps nothing alive, which is why
    // callers ask again at each use instead of storing it.
    const GIRecruitmentAnimationScene* Scene() const {
        const Ref<RecruitmentAnimationVisualizer> animation = Menu().RecruitmentVisualizer()->AnimationVisualizer();
        return animation ? animation->Scene().Get() : nullptr;
    }
    /// Watches the scene to its stamp and its closing part, or skips it during the intro.
    void WatchScene(const std::string& picturePrefix, bool isSkipped) {
        // The state changes before the scene object is up, so there are two waits: one for the
        // state and one for an active scene. Without the second, the steps below could dereference
        // a null scene.
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultPreview); }, "the recruitment scene");
        WaitUntil([this] { return Scene() && Scene()->IsActiveInHierarchy(); }, "the scene to start");
        Seconds(0.7);
        // The draw moves tasks on; their news waits for the summary rather than cover the scene and the reveal.
        EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText")) << picturePrefix;
        Pictures(picturePrefix + "-scene-intro");
        // A skipped scene ends here, so it gets the toast check and the intro picture but none of
        // the checks on the seal, the surroundings or the raised figure. A test that depends on
        // those must pass false.
        if (isSkipped) {
            Tap("ResultRecruitOverlayCanvas/skipButton");
            return;
        }
        // The seal takes a stamp only during part of the scene; a tap sent earlier would not count
        // as the stamp that the next wait looks for.
        WaitUntil([this] { return Scene()->IsStampable(); }, "the seal to wait for its stamp");
        Seconds(0.4);
        // The ground, the volume and the fog are looked up beneath the scene's own object, and
        // active in the hierarchy means that their parents are on as well. A scene replayed with
        // its surroundings left off fails here.
        for (const char* part : {"environment", "globalVolume", "globalFog"})
            EXPECT_TRUE(Scene()->GetSceneObject()->FindById(part)->IsActiveInHierarchy()) << picturePrefix << part;
        Pictures(picturePrefix + "-scene-seal");
        Tap("Gacha_animation/stampArea");
        // The scene ceasing to be stampable is the sign that the tap was taken. The pause after it
        // gives the closing part time to raise the figure before the figure is checked.
        WaitUntil([this] { return !Scene()->IsStampable(); }, "the stamp");
        Seconds(1.2);
        ExpectFigureOfBestDraw(picturePrefix);
        Pictures(picturePrefix + "-scene-end");
    }
    /// The closing part raises the figure of a cadet of the best rarity drawn, the first of them.
    void ExpectFigureOfBestDraw(const std::string& picturePrefix) const {
        // Works out the expected figure from the reward data itself and compares it with the
        // object the scene shows. It has to run while the roll is still the manager's current
        // reward.
        const std::optional<RewardDataContainer> reward = Game().GetRecruitmentManager()->TryGetCurrentReward();
        // A fatal assertion in a helper returns from that helper alone; `WatchScene` then goes on
        // with its remaining steps, though the test is already marked failed.
        ASSERT_TRUE(reward) << picturePrefix;
        std::string best;
        // Starting at 0 lets a cadet of tier 1 win, and the strict comparison below keeps the
        // earlier of two equals. Draws of tiers 3, 5, 4, 5 therefore settle on the second draw,
        // not the fourth. Keys that are not playable characters yield no data and are passed over.
        int bestTier = 0;
        for (const auto& draw : reward->RewardData)
            if (const auto data = Game().GetGameDataManager()->TryGetPlayableCharacterData(draw.Key);
                data && data->CharacterRarity->TierValue > bestTier) {
                best = draw.Key;
                bestTier = data->CharacterRarity->TierValue;
            }
        const Ref<SceneObject> figure = Scene()->ShownCharacterFigure();
        ASSERT_TRUE(figure && figure->IsActiveInHierarchy()) << picturePrefix;
        // If the reward held no cadet at all, `best` would still be empty and the expected name
        // would be the bare prefix, so the comparison would fail instead of passing by accident.
        EXPECT_EQ(figure->Name(), "Figure_" + best) << picturePrefix;
    }
    /// Taps through the scene and the reveals to the summary's buttons.
    void WatchResult(const std::string& picturePrefix, bool isSceneSkipped = false) {
        // Expects the roll to be confirmed already and leaves the summary open with its OK button
        // up; the caller decides how to leave it. A provisional draw cannot go through here,
        // because its summary has no OK button and the wait for one would fail.
        WatchScene(picturePrefix, isSceneSkipped);
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultCharacter); }, "the reveal");
        WaitFor("ResultRecruitOverlayCanvas/resultCharacter/fullCharacterInfo");
        // Bound once the reveal state is reached, when the overlay canvas has its character view.
        // It refers to the view itself, so the lambda below reads the live index each time the
        // wait polls it.
        const UIRecruitmentResultCharacter& reveal =
            *Menu().RecruitmentVisualizer()->OverlayCanvas()->ResultCharacter();
        Seconds(0.3);
        EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText")) << picturePrefix;
        Pictures(picturePrefix + "-reveal");
        // A single cadet has no skip button and ends by itself; a longer reveal goes on with a tap, then is skipped.
        const bool isSingle = !IsVisible("ResultRecruitOverlayCanvas/revealSkipButton");
        // The flag was read from the skip button while the reveal was still running. It is kept
        // for the summary checks further down, by which time that button no longer tells a single
        // draw from a ten draw.
        if (!isSingle) {
            Tap("ResultRecruitOverlayCanvas/nextButton");
            // Display indices start at 0, so 1 is the second cadet. The view must be visible too,
            // because the index may move on before the cadet is drawn.
            WaitUntil(
                [&] { return reveal.DisplayIndex() == 1 && IsVisible("ResultRecruitOverlayCanvas/resultCharacter"); },
                "the second cadet");
            // With index 1 on display and three slots loaded ahead, the furthest index asked for
            // is 1 + 3 = 4. This needs a draw of at least five cadets; the multiple draws that
            // come through here have ten.
            EXPECT_EQ(reveal.PreloadIndex(), 4) << "the three art slots load ahead";
            Seconds(0.3);
            Pictures(picturePrefix + "-reveal-next");
            Tap("ResultRecruitOverlayCanvas/revealSkipButton");
        }
        // Both paths meet here: a single reveal gets to the summary by itself, a longer one
        // through the skip tap above.
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultSummary); }, "the summary");
        WaitFor("ResultRecruitOverlayCanvas/okButton");
        Seconds(0.8);
        // One view or the other must be up, not both and not neither: a single draw expects the
        // character view on and the card summary off, a ten draw the reverse.
        EXPECT_EQ(IsVisible("ResultRecruitOverlayCanvas/resultCharacter"), isSingle)
            << picturePrefix << ": a single cadet stays on screen as its own summary";
        EXPECT_EQ(IsVisible("ResultRecruitOverlayCanvas/resultsMultipleSummary"), !isSingle) << picturePrefix;
        if (!isSingle)
            ExpectRarityStrips(picturePrefix);
        Pictures(picturePrefix + "-summary");
    }
    /// Every card of the summary runs a strip in its rarity's colour along its top.
    void ExpectRarityStrips(const std::string& picturePrefix) {
        // Indexed by tier minus one, so tier 3 takes `0x5BD6F2`. Tiers 1 and 2 share a colour, so
        // this check cannot tell a strip of one from a strip of the other by its pixel.
        static constexpr uint32_t COLORS[] = {0x9AA6C8, 0x9AA6C8, 0x5BD6F2, 0xB070F0, 0xF2C25B};
        // One picture serves every sample below, so all strips are judged from the same frame.
        const TexturePtr picture = Shot();
        int strips = 0;
        for (int tier = 1; tier <= 5; ++tier) {
            const Color want = Color::FromHex(COLORS[tier - 1]);
            // The cards use a differently named border for each tier, `border1` to `border5`. The
            // name gives the tier that the card claims, and the pixel shows whether the colour
            // agrees with it.
            for (const Ref<SceneObject>& strip :
                 FindAll("ResultRecruitOverlayCanvas/resultsMultipleSummary/border" + std::to_string(tier))) {
                const Rect rect = RectTransform::Of(strip.Get())->ScreenRect();
                // Samples the middle of the strip, away from edges where the colour blends with
                // its surroundings. The screen position is cut to whole pixels.
                const Color pixel = picture->GetPixel(int(rect.Center().x), int(rect.Center().y));
                // The limit applies to the three channel differences added together, not to each
                // one. A pixel off by 0.08 in red, green and blue sums to 0.24 and passes; one off
                // by 0.3 in a single channel fails.
                EXPECT_LT(std::abs(pixel.r - want.r) + std::abs(pixel.g - want.g) + std::abs(pixel.b - want.b), 0.25f)
                    << picturePrefix << ": the strip of a card of tier " << tier;
                ++strips;
            }
        }
        // Each card has one full-body image, so counting those counts the cards without going
        // through the strips. Ten cards with nine strips would pass every colour check above and
        // be caught by the comparison below.
        const int cards = Count(FindAll("ResultRecruitOverlayCanvas/resultsMultipleSummary/fullBodyImage"));
        // Keeps the equality that follows from being met by zero cards and zero strips.
        EXPECT_GT(cards, 1) << picturePrefix;
        EXPECT_EQ(strips, cards) << picturePrefix << ": one strip a card";
        ExpectNamesUnderPortraits(picturePrefix);
    }
    /// A new cadet's name stands under the portrait of its card, where the portrait's foot would hide the tops of a
    /// name's letters, as those of Thai's vowels and tones above the line.
    void ExpectNamesUnderPortraits(const std::string& picturePrefix) {
        // Gathers all portraits first, then gives each name found the portrait of its own card.
        // Cards without a shown name need no check, so the loop runs over names and not over
        // portraits.
        std::vector<Rect> portraits;
        for (const Ref<SceneObject>& portrait :
             FindAll("ResultRecruitOverlayCanvas/resultsMultipleSummary/fullBodyImage"))
            portraits.push_back(RectTransform::Of(portrait.Get())->ScreenRect());
        for (const Ref<SceneObject>& shown : FindAll("ResultRecruitOverlayCanvas/resultsMultipleSummary/nameText")) {
            const Rect name = RectTransform::Of(shown.Get())->ScreenRect();
            // The portrait of the name's own card: the one above it in its column.
            const auto own = std::ranges::min_element(portraits, {}, [&](const Rect& portrait) {
                // The range is closed on the left and open on the right, so a name centred exactly
                // where two portraits touch belongs to the right-hand one alone.
                const bool column = portrait.x <= name.Center().x && name.Center().x < portrait.XMax();
                // Portraits in other columns get a distance too large to win. Among those in the
                // name's column the nearest in height is taken, which separates the rows: with
                // portraits centred at 600 and 200 and a name at 450, the distances are 150 and
                // 250 and the first is chosen.
                return column ? std::abs(portrait.Center().y - name.Center().y) : 1e9f;
            });
            // `min_element` returns the end for an empty list, so this guards the dereference
            // below when no portrait was found.
            ASSERT_NE(own, portraits.end()) << picturePrefix;
            // Tests for overlap in height with half a unit of slack for rounding. For a portrait
            // from 100 to 300, a name from 60 to 100.4 passes, and one from 60 to 110 fails.
            EXPECT_TRUE(name.y >= own->YMax() - 0.5f || name.YMax() <= own->y + 0.5f)
                << picturePrefix << ": a name (" << name.y << " to " << name.YMax() << ") and its portrait (" << own->y
                << " to " << own->YMax() << ") overlap";
        }
    }
    /// At 16:9, 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        // Without the variable the call returns before any waiting. With it, each call lets a
        // further 0.9 seconds run, three pauses of 0.3, so steps after a picture must not count on
        // an exact moment of an animation.
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        // Taken before the resize so that the original size can be put back; later checks read
        // screen rectangles, which follow the size.
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        // The language is set back to English below, not to whatever was set before. The text
        // comparisons in the tests are in English, so leaving Thai on would break those that
        // follow a picture.
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.3);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        Seconds(0.3);
    }
};

// Eleven tickets pay for exactly one single draw and one ten draw: 11 - 1 = 10, then 10 - 10 = 0.
// The last part of the test needs that zero to reach the popup for a roll that cannot be paid.
TEST_F(RecruitmentJourney, ASingleAndATenDrawAreShownAndBothSidesAgreeOnTicketsAndCadets) {
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 11}})");
    const int cadetsBefore = OwnedCadets();
    OpenRecruitment();
    // Fatal, because the next check takes the front of the key list, which must not be empty.
    ASSERT_FALSE(Main().UpdatedCampaignLookup().empty());
    EXPECT_EQ(Menu().RecentSelectedCampaignId(), Main().UpdatedCampaignLookup().Keys().front())
        << "the first campaign by sort is selected";
    Pictures("recruitment-main");

    // The rate-up banner, chosen from the list.
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    // The row of a banner in the list equals its campaign's position in the lookup, so the index
    // found here goes straight into the `bannerTemplate[n]` path. With the campaign third in the
    // order, the path ends in `[2]`.
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    // A search that finds nothing yields the end, whose index equals the count. This stops the
    // test there, before it presses a row that does not exist.
    ASSERT_LT(rateUpIndex, Count(order));
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    // The order counts as well as the content: the ticket comes first and the gems second.
    EXPECT_EQ(Main().CurrentHeaderBarCurrencies(), (std::vector<std::string>{"LimitGachaTicket", "HardCurrency"}));
    Seconds(0.6);
    Pictures("recruitment-rateup");

    // One draw, after the confirmation that names its price.
    Press("RecruitmentCanvas/rollButton1/button");
    WaitFor("Recruitment_ConfirmPopup/confirmButton");
    Seconds(0.6);
    EXPECT_EQ(TextOf("Recruitment_ConfirmPopup/messageText"), "Spend \uFFFC\u00A01 to recruit ×1?");
    EXPECT_FALSE(IsVisible("Recruitment_ConfirmPopup/currencyPanel"));
    Pictures("recruitment-confirm");
    Press("Recruitment_ConfirmPopup/confirmButton");
    WatchResult("recruitment-single");
    EXPECT_TRUE(IsVisible("ResultRecruitOverlayCanvas/fullCharacterInfo/nameText"));
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText")) << "nothing covers the new cadet";
    // The client's own balance, 11 - 1 = 10. The next line asks the server for the same figure,
    // which comes back as JSON text and is therefore compared with a string.
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 10);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), "10");
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); }, "back to main");
    // The news of the finished task was held back through the scene, the reveal and the summary,
    // where its absence was checked. Now that the main screen is back it must appear, so it was
    // delayed and not lost.
    WaitFor("ToastPopup_Panel/text=Recruit once");
    Pictures("recruitment-task-news");
    EXPECT_EQ(Menu().RecentSelectedCampaignId(), std::string(RATE_UP)) << "the same banner stays selected";

    // Ten draws: the summary shows ten cards.
    Seconds(0.6);
    // Both snapshots are taken between the two rolls, so the single draw's new cadet and its
    // unlock event stay out of the comparison for the ten draw.
    const std::vector<std::string> ownedBeforeTen = OwnedCadetIds();
    const size_t eventsBeforeTen = Service<Analytics>().Recorded().size();
    Press("RecruitmentCanvas/rollButton2/button");
    Press("Recruitment_ConfirmPopup/confirmButton");
    WatchResult("recruitment-ten", true);
    // Read while the summary is still open, since the cards belong to the overlay canvas's summary
    // view.
    const auto& cards = Menu().RecruitmentVisualizer()->OverlayCanvas()->ResultsMultipleSummary()->Cards();
    EXPECT_EQ(cards.size(), 10u);
    // A flipped card is one that has turned to its shard side, which stands for a cadet the player
    // already had. Cadets repeated within the same ten count too.
    const int flipped = static_cast<int>(std::ranges::count_if(cards, [](const auto& card) { return card->IsFlip(); }));
    EXPECT_GT(flipped, 0) << "cadets already owned come as shards";
    // Ties the shard group to the cards: it is expected exactly when at least one card has
    // flipped, so the two cannot contradict each other.
    EXPECT_EQ(IsVisible("ResultRecruitOverlayCanvas/shardNodeGroup"), flipped > 0);
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 0);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), "0");
    EXPECT_GT(OwnedCadets(), cadetsBefore);
    // Each cadet that the ten draws brought for the first time is reported unlocked once, however often it was drawn.
    std::vector<std::string> newlyOwned;
    // Gives the ids owned now but not before the ten draws. With {a, b} before and {a, b, c} now
    // the result is {c}, whether c was drawn once or four times.
    std::ranges::set_difference(OwnedCadetIds(), ownedBeforeTen, std::back_inserter(newlyOwned));
    std::vector<std::string> unlocked = UnlockEventsFrom(eventsBeforeTen);
    // Events come in the order sent, while the difference above is in id order, so they are sorted
    // for the comparison. Duplicates stay in: a cadet reported twice makes this list longer than
    // the other and fails the test.
    std::ranges::sort(unlocked);
    EXPECT_EQ(unlocked, newlyOwned);

    // With no tickets left, recruiting again offers the plain not-enough-currency popup, which the player can leave.
    Press("ResultRecruitOverlayCanvas/recruitButton");
    WaitFor("CurrencyInsufficientPopup/closeButton");
    // The item's name stands on its own, so a name of one ticket reads right however many are short.
    EXPECT_EQ(TextOf("CurrencyInsufficientPopup/titleText"), "Not enough: Gilded Invitation");
    Seconds(0.6);
    Pictures("recruitment-short");
    Tap("CurrencyInsufficientPopup/closeButton");
    // The popup has to be gone before the summary's OK button is pressed, as it lies over the
    // summary.
    WaitUntilGone("CurrencyInsufficientPopup");
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main); }, "back to main");
}

// Recruiting again from the result plays the whole scene once more, its ground and sky around the seal.
TEST_F(RecruitmentJourney, ADrawFromTheResultScreenPlaysTheWholeSceneAgain) {
    // Two tickets for two single draws, the second of them started from the result screen.
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 2}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    Press("RecruitmentCanvas/rollButton1/button");
    Press("Recruitment_ConfirmPopup/confirmButton");
    // The scene is watched unskipped, so this run and the one below both pass the check that
    // environment, volume and fog are active. The second run is the one the test is about; the
    // first shows that they start out active.
    WatchResult("recruitment-first");
    // The second roll's report counts towards the guarantee from where the first left it.
    const Map<std::string, int>* counters = Game().GetRecruitmentManager()->TryGetLootBoxGuaranteeByCampaignId(RATE_UP);
    // Fatal because the pointer is read on the next line; a campaign without guarantee counters
    // has none to give.
    ASSERT_TRUE(counters);
    // Copied into a plain number before the second roll, because the counters can move with that
    // roll. The value wanted at the end is the one that stood between the two rolls.
    const int pity = counters->GetOr("legen_rate", 0);
    // A missing key reads as 0, so a zero here would mean either an absent counter or one that did
    // not move, and the final comparison would prove little.
    ASSERT_GT(pity, 0) << "the first roll moved the counter";
    const size_t eventsBefore = Service<Analytics>().Recorded().size();
    Press("ResultRecruitOverlayCanvas/recruitButton");
    // The second roll may or may not ask for confirmation, and the test accepts either. The wallet
    // check after the scene still shows that it was paid.
    if (IsVisible("Recruitment_ConfirmPopup/confirmButton"))
        Press("Recruitment_ConfirmPopup/confirmButton");
    WatchResult("recruitment-again");
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 0);
    std::vector<int64_t> reported;
    const auto& recorded = Service<Analytics>().Recorded();
    // Starts after the first roll's events, so a report from that roll cannot be mistaken for the
    // second one's.
    for (size_t i = eventsBefore; i < recorded.size(); ++i)
        if (recorded[i].name == "Recruit_gacha_Open_1")
            for (const auto& [key, value] : recorded[i].parameters)
                if (key == "currentPityCount")
                    reported.push_back(std::get<int64_t>(value));
    // Comparing whole lists checks two things at once: the roll was reported exactly once, and
    // with the count from before it. If the first roll left the counter at 1, the report must say
    // 1 and not 2.
    EXPECT_EQ(reported, std::vector<int64_t>{pity});
}

// Goes through the beginner banner's choice first, then returns to the rate-up banner for the
// refused draw. The three tickets are there to show that the refusal costs none of them.
TEST_F(RecruitmentJourney, AFeaturedCadetIsChosenAndARefusedDrawEndsInAPopupThatLeavesTheScreenAsItWas) {
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 3}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int beginnerIndex = static_cast<int>(std::ranges::find(order, BEGINNER) - order.begin());
    ASSERT_LT(beginnerIndex, Count(order));
    int choicesShown = 0;
    Object listener;
    // Subscribed before the banner is pressed, because selecting the banner opens the choice at
    // once and a later listener would miss the event. The lambda captures the counter by
    // reference; counter and listener are locals that last until the end of the test.
    Main().CharacterSelectVisualizer()->EventShowPopupSuccessed.Add(&listener, [&] { ++choicesShown; });
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(beginnerIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(BEGINNER); }, "the beginner banner");

    // With no featured cadet chosen yet, the beginner banner opens the choice of its two at once; the second is
    // marked and chosen.
    WaitFor("Recruitment_CharacterSelect_Canvas/cardTemplate[1]/button");
    EXPECT_FALSE(Main().IsMainPanelShown()) << "the choice comes before the banner";
    const auto& cards = Main().CharacterSelectVisualizer()->Popup()->Cards();
    // Fatal, since `cards[1]` is read below.
    ASSERT_EQ(cards.size(), 2u);
    Press("Recruitment_CharacterSelect_Canvas/cardTemplate[1]/button");
    // Copied as a string now, because `cards` belongs to the popup and the popup closes before the
    // id is needed.
    const std::string chosen = cards[1]->RewardId();
    Seconds(0.4);
    Pictures("recruitment-featured-choice");
    Press("Recruitment_CharacterSelect_Canvas/chooseButton");
    WaitUntilGone("Recruitment_CharacterSelect_Canvas/chooseButton");
    // The popup closes before the choice is necessarily stored. Waiting for the backend and then a
    // few frames lets the answer reach the user data, so the two comparisons below see the
    // finished state on both sides.
    AwaitBackend();
    Frames(3);
    EXPECT_EQ(Game()
                  .GetUserDataManager()
                  ->UserData()
                  .GetPlayerLootBoxCampaign()
                  .CampaignPool()
                  .at(BEGINNER)
                  ->SelectedRewardFromPool,
              chosen);
    // `ReadPlayer` returns JSON text, so a stored string comes back inside quotes, unlike the bare
    // digits of a wallet entry.
    EXPECT_EQ(Server().ReadPlayer(std::string("/LootBoxCampaignInfo/") + BEGINNER + "/SelectedRewardFromPool"),
              "\"" + chosen + "\"")
        << "the sandbox keeps the choice";
    WaitFor("RecruitmentCanvas/beginnerBanner/changeCadetButton");
    // The event must have been raised once for the one opening. Marking a card and confirming it
    // may not raise it again.
    EXPECT_EQ(choicesShown, 1) << "the choice says when it is up";
    Seconds(0.6);
    Pictures("recruitment-beginner");
    // The banner now shows the chosen cadet, Vistamaria, in its art and its name card; the card's button meets her.
    EXPECT_EQ(TextOf("RecruitmentCanvas/characterNameText"), "Vistamaria");
    EXPECT_TRUE(IsVisible("RecruitmentCanvas/BannerArt_vistamaria"));
    // The preview belongs to the lobby's cadet menu and not to the recruitment screen, so its
    // state is read from there.
    CadetMenuHandler& cadets = *Lobby().GetCadetMenuHandler();
    Press("RecruitmentCanvas/infoButton");
    WaitUntil([&] { return cadets.IsShown(); }, "the chosen cadet's preview");
    EXPECT_EQ(cadets.CurrentPreviewCharacter()->CharacterID, "vistamaria");
    Press("backButton");
    WaitUntil([this] { return Main().IsMainPanelShown(); }, "the recruitment screen again");

    // The choice is made, so the banner shows at once when it is selected again.
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    // The path names `mainBanner` to be sure which banner is up: a roll button found without it
    // could belong to the beginner banner that is just being left.
    WaitFor("RecruitmentCanvas/mainBanner/rollButton1/button");
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(beginnerIndex) + "]/button");
    WaitFor("RecruitmentCanvas/beginnerBanner/changeCadetButton");
    // Checked after the beginner banner's own button is up, when a popup opened by the selection
    // would already be there.
    EXPECT_FALSE(Main().CharacterSelectVisualizer()->HasActivePopup());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");

    // A draw that the server refuses shows its error; past it, the screen and the tickets are as they were.
    Instantiate("ErrorPopupCanvas");
    // Placed after the featured choice and just before the roll, so the choice above goes through
    // normally and the draw is what meets the refusal.
    Server().InjectFault({.path = "/api/LootBox/open", .kind = sandbox::FaultKind::Refuse});
    // The refusal is expected to leave errors in the log. They are allowed by parts of their text,
    // and before the roll that brings them about.
    AllowError("9999999");
    AllowError("NetworkBackendManager");
    AllowError("Open loot box has failed");
    AllowError("Fail to open a lootbox");
    Press("RecruitmentCanvas/rollButton1/button");
    Press("Recruitment_ConfirmPopup/confirmButton");
    WaitFor("errorPopup/okButton");
    Seconds(0.6);
    EXPECT_FALSE(TextOf("errorPopup/errorCodeText").empty()) << "the popup names the refusal's code";
    Pictures("recruitment-refused");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); }, "back to main");
    // Three tickets before and three after, on the client and on the server: a refused draw takes
    // nothing on either side.
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 3);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), "3");
    // The roll button is back, so the player can try again without leaving the screen.
    WaitFor("RecruitmentCanvas/rollButton1/button");
}

// No tickets and 500 gems: the single roll is one ticket short, the exchange costs 160, and 500 -
// 160 = 340 gems remain.
TEST_F(RecruitmentJourney, AShortRollIsPaidByExchangingGemsForTheMissingTicket) {
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 0, "HardCurrency": 500}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");

    // One ticket short: the offer buys it for 160 gems, and the draw follows.
    Press("RecruitmentCanvas/rollButton1/button");
    WaitFor("CurrencyInsufficientPopup/confirmButton");
    // Tells the exchange offer from the plain popup for a missing currency; both use the same
    // canvas, so its presence alone would not say which one is up.
    EXPECT_EQ(Main().DisplayedPopupType(), RecruitmentMainState::PopupType::InsufficientExchange);
    Seconds(0.6);
    Pictures("recruitment-exchange");
    Press("CurrencyInsufficientPopup/confirmButton");
    // Follows directly on the exchange's confirm button: agreeing to the exchange is the agreement
    // to the roll, and no recruitment confirmation comes in between.
    WatchResult("recruitment-exchanged");
    EXPECT_EQ(Wallet(CurrencyId::HardCurrency), 340);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "340");
    // The ticket bought is spent by the roll at once, 0 + 1 - 1 = 0, so no ticket is left over
    // from the exchange.
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 0);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), "0");
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main); }, "back to main");
    // The result has to be left first: the exchange data belongs to that one roll and would
    // otherwise mark a later one.
    EXPECT_FALSE(Menu().RecruitmentExchangeData()) << "the exchange is forgotten once the result is left";
}

// Two invitations short of a ten draw: the offer names what it takes and what it gives before anything is spent.
TEST_F(RecruitmentJourney, AnExchangeForATenDrawNamesItsPriceBeforeItIsPaid) {
    // Ten tickets are needed and 8 are held, so 2 are missing. At 160 gems each that is 320, and
    // 1000 - 320 = 680 gems are left.
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 8, "HardCurrency": 1000}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    Press("RecruitmentCanvas/rollButton2/button");
    WaitFor("CurrencyInsufficientPopup/confirmButton");
    Seconds(0.6);
    // The two placeholders stand for different icons, the first for what is given and the second
    // for what is received. Each is joined to its amount by a no-break space.
    EXPECT_EQ(TextOf("CurrencyInsufficientPopup/descriptionText"),
              "You do not have enough. Exchange \uFFFC\u00A0320 for \uFFFC\u00A02?");
    // Names the tickets held, 8, and not the gems. Here the space after the icon is an ordinary
    // one, so the strings cannot share a pattern with the price above.
    EXPECT_EQ(TextOf("CurrencyInsufficientPopup/currencyMessageText"), "You have \uFFFC 8");
    EXPECT_EQ(Wallet(CurrencyId::HardCurrency), 1000) << "nothing is spent before the player agrees";
    Pictures("recruitment-exchange-ten");
    Press("CurrencyInsufficientPopup/confirmButton");
    WatchResult("recruitment-exchanged-ten", true);
    EXPECT_EQ(Wallet(CurrencyId::HardCurrency), 680);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "680");
    // The 8 tickets held and the 2 bought all go into the ten draw: 8 + 2 - 10 = 0.
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 0);
}

// One invitation short and too few gems to exchange for it: the offer names the gems and what the player holds of
// them, cannot be taken as an exchange, and its button leads to the shop with nothing spent, and back.
TEST_F(RecruitmentJourney, AnExchangeThatCannotBePaidNamesTheGemsHeldAndLeadsToTheShop) {
    // One ticket costs 160 gems and the player has 100, so the offer appears but cannot be paid.
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 0, "HardCurrency": 100}})");
    // What the start-up has set by the time the player reaches the lobby: the ways between the menus.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    Press("RecruitmentCanvas/rollButton1/button");
    WaitFor("CurrencyInsufficientPopup/confirmButton");
    Seconds(0.6);
    // The popup type is the same as for an exchange that can be paid. What differs is the text and
    // where the confirm button leads.
    EXPECT_EQ(Main().DisplayedPopupType(), RecruitmentMainState::PopupType::InsufficientExchange);
    // The title names the gems, which are what is really lacking, and not the ticket. The name
    // comes from the currency's own localization key, so the test follows the wording of the data.
    EXPECT_EQ(TextOf("CurrencyInsufficientPopup/titleText"),
              "Not enough: " +
                  LocalizationHelper::GetLocalizedString(std::string(CurrencyId::HardCurrency->LocalizationNameKey)));
    EXPECT_EQ(TextOf("CurrencyInsufficientPopup/descriptionText"),
              "You do not have enough. Exchange \uFFFC\u00A0160 for \uFFFC\u00A01?");
    // The amount shown is the gems held, 100, whereas an offer that can be paid shows the tickets
    // held.
    EXPECT_EQ(TextOf("CurrencyInsufficientPopup/currencyMessageText"), "You have \uFFFC 100");
    Pictures("recruitment-exchange-short");
    Press("CurrencyInsufficientPopup/confirmButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
    EXPECT_FALSE(Menus().IsCurrentState(MenuStateTypeEnum::Recruit));
    // Read from the server after the shop has opened, so a purchase sent on the way there would
    // show up in these two balances.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "100");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/LimitGachaTicket"), "0");
    // The shop's back button returns to the banner that sent the player there, not to the first one.
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Recruit); }, "back in the recruitment");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); }, "main");
    // The selected campaign has to outlast the trip to the shop. Opening the menu afresh would
    // select the first campaign of the order instead.
    EXPECT_EQ(Menu().RecentSelectedCampaignId(), std::string(RATE_UP));
}

// An exchange that the server refuses buys nothing, so a roll paid afterwards from the tickets held is reported as
// paid directly.
TEST_F(RecruitmentJourney, ARollPaidDirectlyAfterARefusedExchangeIsNotReportedAsExchanged) {
    // The 8 tickets are too few for ten draws but enough for a single one, so the same wallet
    // serves both the refused exchange and the direct roll after it.
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 8, "HardCurrency": 1000}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    // The refusal is set on the purchase endpoint and not on the one that opens loot boxes, so the
    // later roll is left to go through.
    Server().InjectFault({.path = "/api/Shop/purchase_campaign", .kind = sandbox::FaultKind::Refuse});
    AllowError("9999999");
    AllowError("NetworkBackendManager");
    AllowError("Purchase has failed");
    AllowError("OnPurchaseFinished");
    Press("RecruitmentCanvas/rollButton2/button");
    Press("CurrencyInsufficientPopup/confirmButton");
    // The exchange state must be seen before waiting for the main one. The screen is still in
    // `Main` just after the press, so a wait for `Main` alone could be met before the exchange had
    // begun.
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Exchange); }, "the exchange");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); }, "back to main");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "1000");

    // Counted after the refused exchange, so what is collected below comes from the direct roll.
    const size_t eventsBefore = Service<Analytics>().Recorded().size();
    WaitFor("RecruitmentCanvas/rollButton1/button");
    Press("RecruitmentCanvas/rollButton1/button");
    Press("Recruitment_ConfirmPopup/confirmButton");
    WatchResult("recruitment-after-refused-exchange", true);
    // One ticket of the 8 pays for the roll, and the refused exchange added none: 8 - 1 = 7.
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 7);
    std::vector<bool> exchanged;
    const auto& recorded = Service<Analytics>().Recorded();
    for (size_t i = eventsBefore; i < recorded.size(); ++i)
        if (recorded[i].name == "Recruit_gacha_Open_1")
            for (const auto& [key, value] : recorded[i].parameters)
                if (key == "isExchanged")
                    exchanged.push_back(std::get<bool>(value));
    // The list must hold exactly one false. An empty list, meaning no report at all, fails just as
    // a true does, and so would a second report.
    EXPECT_EQ(exchanged, std::vector<bool>{false});
}

// Makes one draw first so that the history has a known content, then goes through the three tabs,
// a preview opened from the popup, and the buttons that must do nothing while it is open.
TEST_F(RecruitmentJourney, TheInformationPopupShowsTheChancesTheDetailsAndTheDrawsJustMade) {
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 1}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    Press("RecruitmentCanvas/rollButton1/button");
    Press("Recruitment_ConfirmPopup/confirmButton");
    WatchResult("recruitment-before-info");
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); }, "back to main");

    // The chances: the rarities add up to the whole, and each rarity's cadets to the rarity.
    Seconds(0.6);
    Press("RecruitmentCanvas/detailButton");
    WaitFor("Recruitment_TabsPopup/chanceToggle");
    // The main state has a tabs controller only while the popup is open, so it doubles as the sign
    // of an open popup; further down its absence shows that the popup has closed.
    ASSERT_TRUE(Main().TabsStateController());
    const Ref<UIRecruitmentTabsPopup> popup = Main().TabsStateController()->TabsVisualizer()->TabsPopup();
    WaitUntil([&] { return popup->CurrentTab() == UIRecruitmentTabsPopup::TabNameEnum::Chance; }, "the chance tab");
    // The open tab's label is in the selection colour, the others white.
    const Color selected = TextStyleUtilities::GetColor(ColorStyleEnum::ColorRecruitmentTabsSelected);
    // Takes the name of the open tab's toggle and checks all three labels, so a tab that keeps its
    // highlight after being left is caught as well as one that does not get it.
    const auto expectOpenLabel = [&](std::string_view open) {
        for (const std::string_view toggle : {"chanceToggle", "detailToggle", "historyToggle"}) {
            const Ref<Text> label = Find<Text>("Recruitment_TabsPopup/" + std::string(toggle) + "/label");
            // A white label that takes the tab's ink is drawn in the ink, not white.
            EXPECT_FALSE(label->UsesInk()) << toggle;
            EXPECT_EQ(label->GetColor(), toggle == open ? selected : Color::WHITE)
                << toggle << " with " << open << " open";
        }
    };
    expectOpenLabel("chanceToggle");
    const auto& groups = popup->TabsChance()->Groups();
    // Fatal, because the groups are indexed below. Their order, rarest first, is relied on by the
    // 3 percent check and by the star names.
    ASSERT_EQ(groups.size(), 3u) << "legendary, epic and rare";
    double total = 0;
    for (const Ref<UIRecruitmentChanceGroup>& group : groups) {
        // `std::stod` reads the leading number and stops at the first character that does not
        // belong to it, so a sign after the figure does no harm. A text with no number at all
        // makes it throw.
        const double groupPercent = std::stod(group->PercentText());
        total += groupPercent;
        double nodes = 0;
        for (const Ref<UIRecruitmentChanceNode>& node : group->Nodes())
            nodes += std::stod(node->PercentText());
        // Each cadet's text is rounded, so the sum may be off by a little for every cadet. The
        // limit grows with their number: 0.05 for five cadets, 0.2 for twenty.
        EXPECT_NEAR(nodes, groupPercent, 0.01 * group->Nodes().size()) << group->PercentText();
    }
    EXPECT_NEAR(total, 100.0, 0.001);
    // Compares the first five characters, the digits with three decimals, and leaves whatever
    // follows them open.
    EXPECT_EQ(groups[0]->PercentText().substr(0, 5), "3.000") << "legendary comes first";
    Seconds(0.8);
    // Each tier is headed by its own star: every cadet starts at one star, so the star's sprite tells the tier.
    const std::vector<std::string> tierStars = {"RarityStar-Tier_5", "RarityStar-Tier_4", "RarityStar-Tier_3"};
    for (int index = 0; index < 3; ++index) {
        const auto& stars = groups[static_cast<size_t>(index)]->StarsGroup()->Stars();
        // A group may hold more star objects than it shows, so the active ones are counted. One
        // active star per group means that the tier is told by the sprite and not by the number of
        // stars.
        EXPECT_EQ(std::ranges::count_if(stars, [](const auto& star) { return star->IsActiveSelf(); }), 1);
        const Ref<Image> icon = stars[0]->GetSceneObject()->FindById("rarityStarIcon")->GetComponent<Image>();
        // The sprite's name is read next, so a missing sprite ends the test here.
        ASSERT_TRUE(stars[0]->IsLit() && icon->GetSprite()) << index;
        EXPECT_EQ(icon->GetSprite()->Name(), tierStars[static_cast<size_t>(index)]);
    }
    Pictures("recruitment-info-chance");

    // The details: the campaign's heading and paragraphs.
    Tap("Recruitment_TabsPopup/detailToggle");
    WaitUntil([&] { return popup->CurrentTab() == UIRecruitmentTabsPopup::TabNameEnum::Detail; }, "the details tab");
    EXPECT_TRUE(Main().TabsStateController()->IsCurrentState(RecruitmentTabsStateTypeEnum::Details));
    // Fatal, as the first line is read below.
    ASSERT_EQ(popup->TabsDetails()->Lines().size(), 3u);
    // The featured cadets come with the drive itself: its text names them and offers no choice that the page lacks.
    const std::string first = popup->TabsDetails()->Lines()[0]->Label()->GetText();
    // `find` returns `npos` when the text is absent, so the first check requires the names and the
    // second requires that "Choose" does not occur.
    EXPECT_NE(first.find("Momiji, Zenith and Marin"), std::string::npos) << first;
    EXPECT_EQ(first.find("Choose"), std::string::npos) << first;
    expectOpenLabel("detailToggle");
    Seconds(0.6);
    Pictures("recruitment-info-details");

    // The history: the draw just made, on page one of one.
    Tap("Recruitment_TabsPopup/historyToggle");
    // The rows arrive after the tab has changed, so the wait is on the rows themselves and not on
    // the current tab.
    WaitUntil([&] { return popup->TabsHistory()->Rows().size() > 0; }, "the history page");
    const auto& rows = popup->TabsHistory()->Rows();
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0]->NameText().empty()) << "the row names the cadet drawn";
    // One draw fits on one page, so the pager must read one of one and not zero pages.
    EXPECT_EQ(popup->TabsHistory()->PageText(), "1 / 1");
    Seconds(0.6);
    Pictures("recruitment-info-history");

    // A cadet of the chances opens its preview over the popup; the preview's back returns to the popup.
    Tap("Recruitment_TabsPopup/chanceToggle");
    WaitUntil([&] { return popup->CurrentTab() == UIRecruitmentTabsPopup::TabNameEnum::Chance; }, "the chances again");
    CadetMenuHandler& cadets = *Lobby().GetCadetMenuHandler();
    // The first cadet of the first group, reached through the copies made from the two templates.
    Tap("Recruitment_TabsPopup/groupTemplate[0]/nodeTemplate[0]/iconButton");
    WaitUntil([&] { return cadets.IsShown(); }, "the preview");
    Seconds(0.6);
    Press("backButton");
    // The close button can be found again once the popup is back on top, so this wait marks the
    // end of the preview.
    WaitFor("Recruitment_TabsPopup/closeButton");
    Seconds(0.5);
    ASSERT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Recruit)) << "the preview's back leaves the popup open";
    ASSERT_TRUE(Main().TabsStateController());

    // The header's back and main-menu buttons, and the lesson's back press, wait while the popup is open.
    const Ref<BaseGameEventServiceModule> module =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Recruitment::MODULE);
    // Fatal, because the event is raised through this module on the next line.
    ASSERT_TRUE(module);
    module->RaiseEvent(GameEventKeys::Recruitment::TUTORIAL_BACK_BUTTON_CLICKED);
    // The header's events are called directly, as is the lesson's event above, so the handlers run
    // even though the popup lies over the screen and a real press might not reach the buttons.
    Lobby().GetHeaderBarVisualizer()->EventBackButtonClicked();
    Lobby().GetHeaderBarVisualizer()->EventMainMenuButtonClicked();
    // A change of menu would take some frames to happen. Checking at once would pass even if one
    // of the three events had started it.
    Seconds(0.5);
    ASSERT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Recruit));
    EXPECT_TRUE(Main().TabsStateController());

    Tap("Recruitment_TabsPopup/closeButton");
    WaitUntilGone("Recruitment_TabsPopup/closeButton");
    EXPECT_FALSE(Main().TabsStateController());
    EXPECT_TRUE(IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown());
}

// Twenty-one draws make three pages of history: each page runs from its latest draw down, page 2 carrying on where
// page 1 stopped, and every row stands clear of the page buttons. A refused page leaves the one shown in its place.
TEST_F(RecruitmentJourney, TheHistoryPagesRunFromTheLatestDrawDownShowEveryRowAndKeepTheirPlaceAfterARefusal) {
    // Twenty-one tickets cover the three rolls of 10, 1 and 10. At ten rows to a page they make
    // pages of 10, 10 and 1.
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 21}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    // The single roll sits between the two ten draws on purpose of the paging: counted from the
    // latest, page 1 is the last ten draw, page 2 the single one and nine of the first ten, and
    // page 3 the one that remains.
    for (const char* roll : {"RecruitmentCanvas/rollButton2/button", "RecruitmentCanvas/rollButton1/button",
                             "RecruitmentCanvas/rollButton2/button"}) {
        Press(roll);
        Press("Recruitment_ConfirmPopup/confirmButton");
        WatchResult("recruitment-history-draw", true);
        Press("ResultRecruitOverlayCanvas/okButton");
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); }, "main");
        // Spaces the rolls more than a minute apart, so that draws of different rolls can be told
        // apart by their time while the ten of one roll may share theirs.
        Seconds(61);
    }
    Press("RecruitmentCanvas/detailButton");
    WaitFor("Recruitment_TabsPopup/historyToggle");
    Tap("Recruitment_TabsPopup/historyToggle");
    const Ref<UIRecruitmentTabsPopup> popup = Main().TabsStateController()->TabsVisualizer()->TabsPopup();
    WaitUntil([&] { return popup->TabsHistory()->Rows().size() > 0; }, "the history page");
    Seconds(0.6);
    // Reads the times from the rows that are active. The list may still hold rows that a shorter
    // page has no use for, and page 3 must count as one row.
    const auto times = [&] {
        std::vector<std::string> shown;
        for (const auto& row : popup->TabsHistory()->Rows())
            if (row->IsActiveSelf())
                shown.push_back(row->GetSceneObject()->FindById("timeText")->GetComponent<Text>()->GetText());
        return shown;
    };
    // Compares the lower edge of each row with the upper edge of the page text; screen heights
    // grow upwards here. Rows that are switched off are left out, as they cover nothing.
    const auto expectEveryRowClearOfThePager = [&](const std::string& page) {
        const Rect pager = RectOf("Recruitment_TabsPopup/pageText");
        for (const auto& row : popup->TabsHistory()->Rows())
            if (row->IsActiveSelf())
                EXPECT_GT(row->GetComponent<RectTransform>()->ScreenRect().y, pager.YMax()) << page;
    };
    EXPECT_EQ(popup->TabsHistory()->PageText(), "1 / 3");
    const std::vector<std::string> first = times();
    // Fatal, since `back()` is taken from this list later.
    ASSERT_EQ(first.size(), 10u);
    // The times are compared as text. `is_sorted` with `greater` accepts equal neighbours, which
    // is needed because draws of the same roll can show the same time.
    EXPECT_TRUE(std::ranges::is_sorted(first, std::greater<>())) << "the latest draw first";
    expectEveryRowClearOfThePager("page 1");
    Pictures("recruitment-history-page-1");
    Tap("Recruitment_TabsPopup/nextPageButton");
    // Waits for the page text and not for the tap, because the page comes from the server and page
    // 1 stays up until then.
    WaitUntil([&] { return popup->TabsHistory()->PageText() == "2 / 3"; }, "page 2");
    Seconds(0.6);
    const std::vector<std::string> second = times();
    ASSERT_EQ(second.size(), 10u);
    EXPECT_TRUE(std::ranges::is_sorted(second, std::greater<>())) << "page 2 goes on from the latest down";
    // The oldest time on page 1 must not be earlier than the latest on page 2. Equality is
    // allowed, since a roll may be split between two pages.
    EXPECT_GE(first.back(), second.front()) << "page 2 carries on where page 1 stopped";
    expectEveryRowClearOfThePager("page 2");
    Pictures("recruitment-history-page-2");

    // A page that cannot be fetched leaves page 2 in place, and the next press asks for page 3 again.
    Instantiate("ErrorPopupCanvas");
    // Nothing lifts this fault later, yet the second tap on the same button gets page 3, so the
    // refusal must be used up by the request that meets it.
    Server().InjectFault({.path = "/api/LootBox/search", .kind = sandbox::FaultKind::Refuse});
    AllowError("9999999");
    AllowError("NetworkBackendManager");
    AllowError("Search loot box has failed");
    Tap("Recruitment_TabsPopup/nextPageButton");
    WaitFor("errorPopup/okButton");
    Seconds(0.6);
    Pictures("recruitment-history-refused");
    // More than one error may have been queued, so the popup is dismissed until it stays away. The
    // pause gives the next one time to appear before the condition is tested again.
    while (IsVisible("errorPopup/okButton")) {
        Press("errorPopup/okButton");
        Seconds(0.6);
    }
    EXPECT_EQ(popup->TabsHistory()->PageText(), "2 / 3");
    // Equal lists show that the rows themselves are untouched, not merely that the page text still
    // reads 2.
    EXPECT_EQ(times(), second);
    Tap("Recruitment_TabsPopup/nextPageButton");
    WaitUntil([&] { return popup->TabsHistory()->PageText() == "3 / 3"; }, "page 3 after the refusal");
    // What remains after two full pages: 21 - 20 = 1. Getting here also shows that the refused
    // request did not move the page counter, which would otherwise have asked for page 4.
    EXPECT_EQ(times().size(), 1u);
}

// A page still on its way when the player turns to another tab leaves the popup's close buttons working there, and
// the history opened again goes on from the page that it shows.
TEST_F(RecruitmentJourney, LeavingTheHistoryWhileAPageLoadsLeavesThePopupClosableAndItsPagesInStep) {
    // Eleven draws make two pages, ten rows and one, the least that gives a next page to load.
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 11}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    for (const char* roll : {"RecruitmentCanvas/rollButton2/button", "RecruitmentCanvas/rollButton1/button"}) {
        Press(roll);
        Press("Recruitment_ConfirmPopup/confirmButton");
        WatchResult("recruitment-history-draw", true);
        Press("ResultRecruitOverlayCanvas/okButton");
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main) && Main().IsMainPanelShown(); }, "main");
        Seconds(61);
    }
    Press("RecruitmentCanvas/detailButton");
    WaitFor("Recruitment_TabsPopup/historyToggle");
    Tap("Recruitment_TabsPopup/historyToggle");
    const Ref<UIRecruitmentTabsPopup> popup = Main().TabsStateController()->TabsVisualizer()->TabsPopup();
    WaitUntil([&] { return popup->TabsHistory()->PageText() == "1 / 2"; }, "the first page");
    Seconds(0.6);

    // The fault is set after page 1 has arrived, so the request for page 2 is the one held back.
    // Three seconds leave room for turning to another tab and checking its buttons before the
    // answer comes.
    Server().InjectFault(
        {.path = "/api/LootBox/search", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(3)});
    Tap("Recruitment_TabsPopup/nextPageButton");
    // Leaves the history 0.3 seconds into the 3 second delay, so the request is surely still on
    // its way.
    Seconds(0.3);
    Tap("Recruitment_TabsPopup/chanceToggle");
    WaitUntil([&] { return popup->CurrentTab() == UIRecruitmentTabsPopup::TabNameEnum::Chance; }, "the chances");
    // Both ways of closing are checked while the answer is outstanding: the close button and the
    // background around the popup.
    for (const char* button : {"Recruitment_TabsPopup/closeButton", "Recruitment_TabsPopup/backgroundButton"})
        EXPECT_TRUE(Find<GameButton>(button)->IsInteractable()) << button << " while the page is on its way";

    // Back on the history, the cached first page shows at once and the late second page then takes its place: the
    // buttons follow the page shown, so previous leads back to page 1.
    Tap("Recruitment_TabsPopup/historyToggle");
    // The text changes from page 1 to page 2 without a further tap, which shows that the late
    // answer is still taken up after the tab was left and opened again.
    WaitUntil([&] { return popup->TabsHistory()->PageText() == "2 / 2"; }, "the page that was on its way", 10);
    Seconds(0.6);
    Tap("Recruitment_TabsPopup/previousPageButton");
    // If the buttons still counted from page 1 while page 2 was shown, previous would have nowhere
    // to go and this wait would fail.
    WaitUntil([&] { return popup->TabsHistory()->PageText() == "1 / 2"; }, "page 1 again");

    Tap("Recruitment_TabsPopup/chanceToggle");
    WaitUntil([&] { return popup->CurrentTab() == UIRecruitmentTabsPopup::TabNameEnum::Chance; }, "the chances again");
    Tap("Recruitment_TabsPopup/closeButton");
    WaitUntilGone("Recruitment_TabsPopup/closeButton");
    // The popup closes in the ordinary way after the delayed page, so the interrupted load left
    // nothing behind that keeps the controller.
    EXPECT_FALSE(Main().TabsStateController());
}

// Each featured cadet of the banner opens its preview over the recruitment screen; back brings the screen back.
TEST_F(RecruitmentJourney, AFeaturedCadetsNodeOpensItsPreviewAndBackReturnsToTheBanner) {
    EnterLobby();
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int rateUpIndex = static_cast<int>(std::ranges::find(order, RATE_UP) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(rateUpIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(RATE_UP); }, "the rate-up banner");
    // Waits for the third featured node, so the row of featured cadets is complete before the
    // second is pressed.
    WaitFor("RecruitmentCanvas/node3/button");
    Seconds(0.6);
    Pictures("recruitment-featured-cadets");

    CadetMenuHandler& cadets = *Lobby().GetCadetMenuHandler();
    Press("RecruitmentCanvas/node2/button");
    WaitUntil([&] { return cadets.IsShown(); }, "the preview");
    // The recruitment state stays current below the preview. The overlay flag is what tells the
    // covered screen from the open one, together with the hidden main panel.
    EXPECT_TRUE(Main().IsShowingOverlay());
    EXPECT_EQ(cadets.CurrentCadetMode(), CadetMode::MinMaxPreview);
    EXPECT_EQ(cadets.CurrentPreviewCharacter()->CharacterID, "zenith") << "the second featured cadet";
    EXPECT_FALSE(Main().IsMainPanelShown());
    WaitFor("PreviewCadetMainPanel/cadetAnimatedArt/character");
    Seconds(0.6);
    Pictures("recruitment-featured-preview");

    Press("backButton");
    WaitUntil([this] { return Main().IsMainPanelShown(); }, "the recruitment screen again");
    EXPECT_FALSE(Main().IsShowingOverlay());
    EXPECT_FALSE(cadets.IsShown());
    EXPECT_TRUE(IsState(RecruitmentStateTypeEnum::Main));
    EXPECT_EQ(Menu().RecentSelectedCampaignId(), std::string(RATE_UP));
    // The same back button now leaves the menu, as no preview is open any more. Each press goes
    // back one layer: the preview first, then the recruitment screen.
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the lobby");
}

// A campaign whose condition fails says what unlocks it, shows no guarantee and takes no roll.
TEST_F(RecruitmentJourney, ALockedCampaignSaysWhatUnlocksItAndItsRollButtonsAreDisabled) {
    // Three tickets are enough for a single roll, so a disabled single-roll button is due to the
    // lock and not to an empty wallet.
    EnterLobby(R"({"Wallet": {"LimitGachaTicket": 3}})");
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int index = static_cast<int>(std::ranges::find(order, "lbc-reroll-0001") - order.begin());
    ASSERT_LT(index, Count(order));
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(index) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string("lbc-reroll-0001"); }, "the banner");
    WaitFor("RecruitmentCanvas/unlockCondition");
    Seconds(0.6);
    EXPECT_EQ(TextOf("RecruitmentCanvas/unlockConditionText"), "Clear expedition 1-5");
    EXPECT_FALSE(IsVisible("RecruitmentCanvas/mainBanner/guarantee"));
    const auto& buttons = Menu().RecruitmentMainVisualizer()->Panel()->MainBanner()->RollButtons();
    // Without this, an empty list would let the loop below pass having checked no button.
    ASSERT_FALSE(buttons.empty());
    for (const auto& button : buttons)
        if (button->IsActiveSelf())
            EXPECT_FALSE(button->GetSceneObject()->FindById("button")->GetComponent<GameButton>()->IsInteractable());
    // Taps the disabled button as well, to show that being marked as not interactable really stops
    // a roll.
    Tap("RecruitmentCanvas/rollButton2/button");
    // Gives a roll that was wrongly started time to change the state or the wallet before both are
    // checked.
    Seconds(0.5);
    EXPECT_TRUE(IsState(RecruitmentStateTypeEnum::Main)) << "a locked roll starts nothing";
    EXPECT_EQ(Wallet(CurrencyId::LimitGachaTicket), 3);
    Pictures("recruitment-locked");

    // Moves to the next campaign and wraps at the end: in a list of five, index 4 leads to (4 + 1)
    // % 5 = 0. The neighbour has to be an open campaign for the check below to hold.
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string((index + 1) % Count(order)) + "]/button");
    Seconds(0.4);
    EXPECT_FALSE(IsVisible("RecruitmentCanvas/unlockCondition")) << "an open campaign has no lock notice";
}

// A provisional draw's summary offers reroll, details and keep; details opens the campaign's information over it.
TEST_F(RecruitmentJourney, AProvisionalDrawsDetailsButtonOpensTheInformationPopupOverTheSummary) {
    // Removes the unlock condition of this campaign, which is otherwise locked. It is published
    // before the lobby is entered, so the client starts with the changed data.
    Server().PublishGameData(R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null}}})");
    EnterLobby();
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int index = static_cast<int>(std::ranges::find(order, "lbc-reroll-0001") - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(index) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string("lbc-reroll-0001"); }, "the banner");
    Press("RecruitmentCanvas/rollButton2/button");
    if (IsVisible("Recruitment_ConfirmPopup/confirmButton"))
        Press("Recruitment_ConfirmPopup/confirmButton");
    // The steps are written out instead of calling `WatchResult`, which waits for an OK button
    // that a provisional summary does not have.
    WatchScene("recruitment-provisional", true);
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultCharacter); }, "the reveal");
    WaitFor("ResultRecruitOverlayCanvas/revealSkipButton");
    Tap("ResultRecruitOverlayCanvas/revealSkipButton");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultSummary); }, "the summary");
    WaitFor("ResultRecruitOverlayCanvas/detailsButton");
    EXPECT_TRUE(IsVisible("ResultRecruitOverlayCanvas/rerollButton"));
    EXPECT_TRUE(IsVisible("ResultRecruitOverlayCanvas/continueButton"));
    EXPECT_FALSE(IsVisible("ResultRecruitOverlayCanvas/okButton")) << "a provisional draw is kept or rerolled";

    // The summary state is fetched to reach its own tabs controller. The popup opened from here
    // belongs to this state and not to the main one, whose controller the other tests look at.
    auto& summary = static_cast<RecruitmentResultSummaryState&>(
        *Menu().StateController()->TryGetStateByIndex(RecruitmentStateTypeEnum::ResultSummary));
    Press("ResultRecruitOverlayCanvas/detailsButton");
    WaitFor("Recruitment_TabsPopup/chanceToggle");
    ASSERT_TRUE(summary.TabsStateController());
    const Ref<UIRecruitmentTabsPopup> popup = summary.TabsStateController()->TabsVisualizer()->TabsPopup();
    WaitUntil([&] { return popup->CurrentTab() == UIRecruitmentTabsPopup::TabNameEnum::Chance; }, "the chance tab");
    Seconds(0.6);
    Pictures("recruitment-provisional-details");

    // A cadet of the chances opens its preview over the summary; back shows the duplicates' shard sides again.
    const auto& cards = Menu().RecruitmentVisualizer()->OverlayCanvas()->ResultsMultipleSummary()->Cards();
    // A duplicate counts when all three hold: the card is marked as flipped, its shard panel is
    // active and its animator is in the "Flip" state. The animator is asked because it can fall
    // back to another state when the summary is hidden and shown again, while the card's mark
    // stays.
    const auto shardSidesShown = [&] {
        int shown = 0;
        for (const auto& card : cards)
            shown += card->IsFlip() && card->GetSceneObject()->FindById("shardPanel")->IsActiveInHierarchy() &&
                     card->GetSceneObject()->GetComponent<Animator>()->IsInState("Flip");
        return shown;
    };
    const int duplicates =
        static_cast<int>(std::ranges::count_if(cards, [](const auto& card) { return card->IsFlip(); }));
    // With no duplicates both comparisons would read 0 equals 0 and prove nothing about the cards
    // turning back.
    ASSERT_GT(duplicates, 0) << "the draw holds cadets already owned";
    EXPECT_EQ(shardSidesShown(), duplicates);
    CadetMenuHandler& cadets = *Lobby().GetCadetMenuHandler();
    Tap("Recruitment_TabsPopup/groupTemplate[0]/nodeTemplate[0]/iconButton");
    WaitUntil([&] { return cadets.IsShown(); }, "the preview");
    Seconds(0.6);
    Press("backButton");
    WaitFor("Recruitment_TabsPopup/closeButton");
    // A short pause after the popup is back, in which the cards return to their flipped state
    // before they are counted again.
    Seconds(0.2);
    EXPECT_EQ(shardSidesShown(), duplicates) << "the duplicates turn to their shards again";

    Tap("Recruitment_TabsPopup/closeButton");
    WaitUntilGone("Recruitment_TabsPopup/closeButton");
    // Closing the popup must release the summary's controller but leave the summary current, with
    // its provisional buttons still on offer.
    EXPECT_FALSE(summary.TabsStateController());
    WaitFor("ResultRecruitOverlayCanvas/continueButton");
    EXPECT_TRUE(IsState(RecruitmentStateTypeEnum::ResultSummary));
    Seconds(0.4);
    Pictures("recruitment-provisional-summary");
}

// A provisional draw is rerolled after its warning, and the second set is kept: exactly those cadets and shards arrive.
TEST_F(RecruitmentJourney, ARerolledDrawIsReplacedAndTheKeptSetIsWhatArrives) {
    Server().PublishGameData(R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null}}})");
    EnterLobby();
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int index = static_cast<int>(std::ranges::find(order, "lbc-reroll-0001") - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(index) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string("lbc-reroll-0001"); }, "the banner");
    // A set, so that it can be compared whole and extended with drawn ids without regard to order
    // or repeats.
    const auto ownedIds = [this] {
        std::set<std::string> ids;
        for (const auto& [id, character] :
             Game().GetUserDataManager()->UserData().GetPlayerCharacter().OwnedCharacters())
            ids.insert(id);
        return ids;
    };
    const std::set<std::string> before = ownedIds();
    const size_t eventsBefore = Service<Analytics>().Recorded().size();
    // Takes a ten draw from the scene to its provisional summary. It is used for the first draw
    // and for the reroll, and it ends when the reroll button is up, not the OK button.
    const auto drawTen = [this](const std::string& prefix) {
        WatchScene(prefix, true);
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultCharacter); }, "the reveal");
        WaitFor("ResultRecruitOverlayCanvas/revealSkipButton");
        Tap("ResultRecruitOverlayCanvas/revealSkipButton");
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultSummary); }, "the summary");
        WaitFor("ResultRecruitOverlayCanvas/rerollButton");
        Seconds(0.6);
    };
    Press("RecruitmentCanvas/rollButton2/button");
    if (IsVisible("Recruitment_ConfirmPopup/confirmButton"))
        Press("Recruitment_ConfirmPopup/confirmButton");
    drawTen("recruitment-reroll-first");
    // The draw is finished on screen, yet the owned cadets equal those from before it: the set is
    // still pending.
    EXPECT_EQ(ownedIds(), before) << "nothing is granted before the set is kept";

    Press("ResultRecruitOverlayCanvas/rerollButton");
    // This is the general confirmation popup, not `Recruitment_ConfirmPopup`, which asks about the
    // price of a roll.
    WaitFor("ConfirmPopup/confirmButton");
    EXPECT_EQ(TextOf("ConfirmPopup/descriptionText"), "Give up these results and roll again?");
    Seconds(0.6);
    Pictures("recruitment-reroll-warning");
    Press("ConfirmPopup/confirmButton");
    drawTen("recruitment-reroll-second");
    // Copied by value while the draw is still pending, so the expectation built below rests on the
    // second set even after keeping it has changed what the manager holds.
    const RewardDataContainer second = *Game().GetRecruitmentManager()->TryGetCurrentReward();
    EXPECT_TRUE(second.IsRewardPending);
    EXPECT_EQ(ownedIds(), before);
    EXPECT_TRUE(UnlockEventsFrom(eventsBefore).empty()) << "provisional draws unlock nobody";

    Press("ResultRecruitOverlayCanvas/continueButton");
    WaitFor("ConfirmPopup/confirmButton");
    EXPECT_EQ(TextOf("ConfirmPopup/descriptionText"), "Keep these cadets? You cannot reroll afterwards.");
    Seconds(0.6);
    Pictures("recruitment-reroll-keep");
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::Main); }, "back to main");
    // The main screen can be back before the kept set is stored, so the backend is awaited before
    // the cadets are compared.
    AwaitBackend();
    // The expected collection is the old one joined with the kept draws. With {a, b} owned and a,
    // c, c drawn it becomes {a, b, c}: a cadet already owned and a repeat add nothing. A cadet
    // from the discarded first set that was not drawn again would show as an extra.
    std::set<std::string> expected = before;
    for (const auto& draw : second.RewardData)
        expected.insert(draw.Key);
    EXPECT_EQ(ownedIds(), expected) << "the kept set, and not the first, is what arrives";
    // The server's JSON text for an empty value: once the set is kept, no pending reward is left
    // to be offered again.
    EXPECT_EQ(Server().ReadPlayer("/LootBoxCampaignInfo/lbc-reroll-0001/PendingReward"), "null");
}

// A reroll confirmed with "do not ask again" ticked is not asked about again: the next reroll rolls at once.
TEST_F(RecruitmentJourney, ARerollConfirmedWithoutAskingAgainRollsTheNextTimeAtOnce) {
    Server().PublishGameData(R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null}}})");
    EnterLobby();
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int index = static_cast<int>(std::ranges::find(order, "lbc-reroll-0001") - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(index) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string("lbc-reroll-0001"); }, "the banner");
    // A shorter way to the provisional summary than `WatchScene`, with neither pictures nor the
    // toast check, as this test is about the question and not about the scene.
    const auto drawTen = [this] {
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultPreview); }, "the recruitment scene");
        WaitUntil([this] { return Scene() && Scene()->IsActiveInHierarchy(); }, "the scene to start");
        Seconds(0.7);
        Tap("ResultRecruitOverlayCanvas/skipButton");
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultCharacter); }, "the reveal");
        WaitFor("ResultRecruitOverlayCanvas/revealSkipButton");
        Tap("ResultRecruitOverlayCanvas/revealSkipButton");
        WaitUntil([this] { return IsState(RecruitmentStateTypeEnum::ResultSummary); }, "the summary");
        WaitFor("ResultRecruitOverlayCanvas/rerollButton");
        Seconds(0.6);
    };
    Press("RecruitmentCanvas/rollButton2/button");
    if (IsVisible("Recruitment_ConfirmPopup/confirmButton"))
        Press("Recruitment_ConfirmPopup/confirmButton");
    drawTen();

    Press("ResultRecruitOverlayCanvas/rerollButton");
    WaitFor("ConfirmPopup/checkBoxButton");
    Seconds(0.6);
    // The box has to be ticked before confirming, because the confirmation closes the popup and
    // takes the choice with it.
    Press("ConfirmPopup/checkBoxButton");
    Press("ConfirmPopup/confirmButton");
    drawTen();

    Press("ResultRecruitOverlayCanvas/rerollButton");
    // Two frames are enough for a popup to come up but far less than the scene needs, so the check
    // falls at the moment when the question would be seen.
    Frames(2);
    EXPECT_FALSE(IsVisible("ConfirmPopup/confirmButton")) << "not asked again";
    drawTen();
    EXPECT_TRUE(Game().GetRecruitmentManager()->TryGetCurrentReward()->IsRewardPending);
    // One opening for the first draw and one for each of the two rerolls, which use the same
    // endpoint: 1 + 2 = 3. The skipped question therefore still led to exactly one request.
    EXPECT_EQ(Server().RequestCount("/api/LootBox/open"), 3u);
}

// A card of the featured-cadet choice opens the cadet's preview; back returns to the choice as it was.
TEST_F(RecruitmentJourney, AChoiceCardsDetailButtonPreviewsTheCadetAndBackReopensTheChoice) {
    // The default player has not chosen a featured cadet yet, so the beginner banner opens the
    // choice as soon as it is selected.
    EnterLobby();
    OpenRecruitment();
    const std::vector<std::string> order = Main().UpdatedCampaignLookup().Keys();
    const int beginnerIndex = static_cast<int>(std::ranges::find(order, BEGINNER) - order.begin());
    Press("RecruitmentCanvas/bannerTemplate[" + std::to_string(beginnerIndex) + "]/button");
    WaitUntil([this] { return Menu().RecentSelectedCampaignId() == std::string(BEGINNER); }, "the beginner banner");
    WaitFor("Recruitment_CharacterSelect_Canvas/cardTemplate[1]/button");
    // The detail button needs a marked card to know whose preview to open, so it is disabled until
    // one is pressed.
    EXPECT_FALSE(Find<GameButton>("Recruitment_CharacterSelect_Canvas/detailButton")->Interactable())
        << "nothing is marked yet";
    Press("Recruitment_CharacterSelect_Canvas/cardTemplate[1]/button");
    WaitUntil([this] { return Find<GameButton>("Recruitment_CharacterSelect_Canvas/detailButton")->Interactable(); },
              "a marked cadet");
    Seconds(0.6);
    Pictures("recruitment-featured-choice-details");

    // A banner that waits for its first choice shows the choice alone, before the preview and after it.
    EXPECT_FALSE(Main().IsMainPanelShown());
    EXPECT_FALSE(IsVisible("RecruitmentCanvas/rollButton1/button"));
    CadetMenuHandler& cadets = *Lobby().GetCadetMenuHandler();
    Press("Recruitment_CharacterSelect_Canvas/detailButton");
    WaitUntil([&] { return cadets.IsShown(); }, "the preview");
    EXPECT_EQ(cadets.CurrentPreviewCharacter()->CharacterID, "vistamaria") << "the second featured cadet";
    EXPECT_FALSE(IsVisible("Recruitment_CharacterSelect_Canvas/chooseButton"));
    // The popup is hidden during the preview, not taken down: its button is out of sight while its
    // two cards still exist, and so the choice can come back as it was.
    EXPECT_EQ(Main().CharacterSelectVisualizer()->Popup()->Cards().size(), 2u);

    Press("backButton");
    WaitFor("Recruitment_CharacterSelect_Canvas/chooseButton");
    EXPECT_FALSE(Main().IsShowingOverlay());
    // The overlay is gone and the choice is showing, but the main panel stays hidden, because the
    // banner still waits for its first featured cadet and must not offer a roll.
    EXPECT_TRUE(Main().CharacterSelectVisualizer()->IsShowing());
    EXPECT_FALSE(Main().IsMainPanelShown());
    EXPECT_FALSE(IsVisible("RecruitmentCanvas/rollButton1/button"));
}

} // namespace
} // namespace pellinor
