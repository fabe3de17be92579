/*
 * Drives the profile page of a running lobby the way a player would, by pressing scene objects
 * named by path, and then reads the outcome in three places: the texts and sprites on screen, the
 * models behind the page and its popups, and the player's record on the test server. Tests enter
 * the lobby first, since the handler is reached through it. An edit goes through a popup, a
 * confirm and a wait for the backend before the stored value is compared. Expected errors are
 * announced ahead of the step that logs them. Many tests also save pictures of the screen on the
 * way.
 */
#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/os/device.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/profile_data.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/friend_manager.h"
#include "game/social/player_profile_manager.h"
#include "game/social/states/friend_menu_state.h"
#include "game/social/states/player_profile_states.h"
#include "game/social/visualizers/player_profile_visualizer.h"
#include "game/social/widgets/ui_player_profile_character_group.h"
#include "game/social/widgets/ui_player_profile_panels.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

// Adds access to the profile on top of the lobby fixture. It keeps no state of its own: the
// helpers look the handler, page and state up again on each call, so they follow along when a
// popup replaces the main state or the page is closed.
class ProfileJourney : public LobbyJourney {
protected:
    // The pointer is dereferenced unchecked, so this may be called only once the lobby has been
    // entered.
    PlayerProfileMenuHandler& Handler() const { return *Lobby().GetPlayerProfileMenuHandler(); }
    // Null has two meanings here: the profile has no state machine, or its current state is
    // something other than the main page, such as an editor. That is why waits test the pointer
    // before they ask whether the page is populated.
    PlayerProfileMainState* MainState() const {
        const Owned<PlayerProfileStateController>& machine = Handler().StateController();
        return machine ? dynamic_cast<PlayerProfileMainState*>(machine->CurrentState().Get()) : nullptr;
    }
    // Being populated comes first, then a further 0.8 seconds, so that a caller who presses a
    // button next acts on a page that has had time to settle.
    void WaitForProfile() {
        WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the profile page");
        Seconds(0.8);
    }
    // Opens the page by its lobby panel. The wait for the menu state comes before the wait for the
    // page's data, so a failure tells which of the two steps did not happen.
    void OpenOwnProfile() {
        Press("playerInfoPanel");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::PlayerProfile); }, "the profile menu");
        WaitForProfile();
    }
    /// Replaces what the field holds.
    void Retype(std::string_view field, const std::string& text) {
        // The tap gives the field the focus; without it the key presses below would not reach it.
        Tap(field);
        // Forty presses clear the texts used here: names stop at 14 letters and the longest
        // signature typed has 28. Text of more than 40 characters would need a higher count. The
        // call is qualified to reach the overload that takes a key, not a path.
        for (int i = 0; i < 40; ++i)
            ScreenTest::Press(Key::Backspace);
        // With an empty text nothing is typed, so Retype(field, "") serves to clear a field.
        Type(text);
    }
    // Returns the stored value as JSON text, so a string keeps its quotes: a name reads as
    // "Ysolde" with them, a number as 0 and a flag as true. Callers strip the first and last
    // character, or add quotes to their own value, before they compare.
    std::string Stored(std::string_view pointer) { return Server().ReadPlayer(pointer); }
    // Gives an empty name when the object, its image or its sprite is absent, so it can be polled
    // while a popup is still being built. A check for a name that is not empty therefore covers
    // all three.
    std::string SpriteOf(std::string_view path) {
        const Ref<SceneObject> object = Find(path);
        const Ref<Image> image = object ? object->GetComponent<Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->Name() : "";
    }
    // Left and right edge of the whole rectangle on screen, with whatever empty room it has. The
    // object must exist, so callers check that it is visible first.
    std::pair<float, float> ColumnsOf(std::string_view path) {
        const Rect at = RectTransform::Of(Find(path).Get())->ScreenRect();
        return {at.x, at.XMax()};
    }
    /// The screen columns where an image's sprite, drawn whole and centred in its rectangle, is painted: the figure
    /// in a splash art, without the empty room around it.
    std::pair<float, float> PaintedColumns(std::string_view path) {
        // Object, image and sprite are used unchecked: the part has to be on screen with its
        // picture loaded.
        const Ref<SceneObject> object = Find(path);
        const Ref<Image> image = object->GetComponent<Image>();
        const Rect at = RectTransform::Of(object.Get())->ScreenRect();
        const Vector2 size = image->GetSprite()->Size();
        // Fitting whole means taking the smaller of the two ratios. A 600 by 1200 sprite in a 900
        // by 900 rectangle has the ratios 1.5 and 0.75, so it is drawn 600 * 0.75 = 450 wide.
        const float drawn = size.x * std::min(at.width / size.x, at.height / size.y);
        // A small raster of fixed width keeps the pixel scan short and gives the threshold below
        // the same meaning for sprites of different sizes. The height follows the sprite's
        // proportions, so the figure is not distorted.
        const TexturePtr raster = image->GetSprite()->Rasterize({270, 270 * size.y / size.x});
        const std::span<const uint32_t> pixels = raster->Pixels();
        // A column of the figure holds more paint than the sparkles scattered around it.
        constexpr int FIGURE_COLUMN_PIXELS = 8;
        // Both start outside the raster, on opposite sides, so the first column that counts sets
        // both of them.
        int first = raster->Width(), last = -1;
        for (int column = 0; column < raster->Width(); ++column) {
            int painted = 0;
            // Pixels lie row by row, hence row * width + column. The top byte is read as opacity,
            // and a pixel counts from 128 of 255 upwards, which leaves faint glow and soft edges
            // out.
            for (int row = 0; row < raster->Height(); ++row)
                painted += (pixels[row * raster->Width() + column] >> 24) >= 128;
            if (painted >= FIGURE_COLUMN_PIXELS) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
        }
        // Turns raster columns back into screen columns. With a rectangle at 100, 900 wide, and a
        // picture drawn 450 wide, x0 is 100 + 225 = 325 and the scale is 450 / 270 = 1.67. Columns
        // 27 to 242 then cover 370 to 730. The last column gets one added because its right edge
        // is wanted, not its left.
        const float x0 = at.x + (at.width - drawn) / 2, scale = drawn / float(raster->Width());
        return {x0 + first * scale, x0 + (last + 1) * scale};
    }
    /// The layout look that the page's animator is in.
    bool PageShowsLayout(std::string_view state) const {
        // False also when there is no page, no main panel or no animator, so a check that a layout
        // is not shown says little unless another check proves that the page is there.
        const auto& visualizer = Handler().PlayerProfileVisualizer();
        const Ref<Animator> animator =
            visualizer && visualizer->MainPanel() ? visualizer->MainPanel()->LayoutAnimator() : nullptr;
        return animator && animator->IsInState(state);
    }
};

// Compares the page with the client's own user data, then asks the page for its splash art again
// to see that repeated and failing requests leave the art and its reference count alone.
TEST_F(ProfileJourney, ThePlayersOwnProfileShowsTheCardAndTheRecord) {
    EnterLobby();
    OpenOwnProfile();
    UserDataModel& user = Require<UserDataManager>().UserData();
    EXPECT_EQ(TextOf("mainPanel/nameText"), user.GetPlayerData().Name());
    // The line holds more than the bare code, so it is searched; the clipboard further down must
    // equal the code exactly.
    EXPECT_THAT(TextOf("mainPanel/uidText"), testing::HasSubstr(user.GetPlayerData().Code()));
    EXPECT_EQ(TextOf("mainPanel/blitzRankText"), "-") << "no blitz rank yet";
    EXPECT_EQ(SpriteOf("mainPanel/blitzRankIconImage"), "PlayerProfile_BlitzRank-Bronze") << "the unranked icon";
    EXPECT_EQ(SpriteOf("mainPanel/arenaRankIconImage"), "PlayerProfile_ArenaRankIcon_T5");
    EXPECT_EQ(TextOf("mainPanel/friendText"), "2") << "the starter's two friends";
    EXPECT_TRUE(IsVisible("mainPanel/editNameButton"));
    // The showcase cadet's splash art stands under the page's holder, alone on the page's ground.
    PlayerProfileVisualizer& page = *Handler().PlayerProfileVisualizer();
    // The card with the name is the profile panel of the page's main panel.
    ASSERT_EQ(page.MainCanvas()->MainPlayerProfilePanel(), page.MainPanel());
    // Reaches the name through the objects of the page instead of by path, which proves that the
    // panel the code holds is the one on screen.
    const Ref<SceneObject> card = page.MainPanel()->ProfilePanel()->GetSceneObject();
    EXPECT_EQ(card->FindById("nameText")->GetComponent<Text>()->GetText(), user.GetPlayerData().Name());
    // The loader files its instances under the asset name, which is not the showcase id; both are
    // needed below, the name for the loader and the id for a new request.
    const std::string splash = page.CurrentCharacterSplash();
    const Ref<SceneObject> art = page.SplashLoader()->TryGetInstanceByName(splash);
    ASSERT_TRUE(art) << splash;
    EXPECT_EQ(art->GetTransform()->Parent(), Find("characterSplashHolder")->GetTransform());
    EXPECT_TRUE(IsVisible("characterSplashHolder/character"));
    EXPECT_FALSE(IsVisible("characterSplashHolder/bg")) << "the art's own ground stays hidden";
    // The same showcase again loads nothing more and calls back at once; an unknown one calls back as well.
    const std::string stored = Stored("/Profile/Layouts/Solo/ShowcaseIds/0");
    // Announced before the calls, since the second one logs it while it runs.
    ExpectError("ShowCharacterSplash: GameDataManager doesn't contain profile showcase data for showcase id "
                "no-such-showcase");
    // No frame passes between the calls and the count, so a callback that was put off to a later
    // frame would leave it below 2.
    int callbacks = 0;
    page.ShowCharacterSplash(stored.substr(1, stored.size() - 2), Unguarded([&callbacks] { ++callbacks; }));
    page.ShowCharacterSplash("no-such-showcase", Unguarded([&callbacks] { ++callbacks; }));
    EXPECT_EQ(callbacks, 2);
    // Still one reference after the repeated request: a second one would keep the art loaded after
    // the page had released its own.
    EXPECT_EQ(page.SplashLoader()->GetReferenceCountByAssetName(splash), 1);
    // The unknown id has not replaced the name of the art on show.
    EXPECT_EQ(page.CurrentCharacterSplash(), splash);
    Picture("profile-own");

    // Waiting for the main menu after the close button matters, because the handler is asked
    // whether it is shown only once the menu has changed.
    LobbyJourney::Press("mainPanel/copyUIDButton");
    EXPECT_EQ(Service<Device>().ClipboardText(), user.GetPlayerData().Code());
    LobbyJourney::Press("mainPanel/closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(Handler().IsShown());
}

// Calls the visualizer's model builders directly, first with the profile on show and then with a
// copy that has lost its layout.
TEST_F(ProfileJourney, TheCardIsBuiltOnlyForALayoutTheProfileHoldsAndNamesTheArtItShows) {
    EnterLobby();
    OpenOwnProfile();
    const PlayerProfileVisualizer& page = *Handler().PlayerProfileVisualizer();
    ASSERT_TRUE(MainState()->ProfileInfo());
    // A copy, so that erasing a layout further down leaves the open page's own profile as it is.
    PlayerProfileInfoModel profile = *MainState()->ProfileInfo();
    // The rest depends on this: the group model is cast to the solo kind and the solo entry is the
    // one erased.
    ASSERT_EQ(profile.ProfileInfo.CurrentLayout, ProfileLayoutType::Solo);
    // The solo group names the splash art that the page loaded, not the showcase's id.
    const Shared<UISoloCharacterGroupModel> solo =
        page.GetPlayerProfileCharacterGroupModel(profile).As<UISoloCharacterGroupModel>();
    ASSERT_TRUE(solo);
    EXPECT_EQ(solo->Character.CharacterSplashAssetName, page.CurrentCharacterSplash());
    EXPECT_TRUE(page.GetPlayerProfileDetailModel(profile));
    // A profile whose current layout has no entry gives no card.
    profile.ProfileInfo.Layouts.erase(ProfileLayoutType::Solo);
    // The 0 in the message is the number of the solo layout, the same number that is stored as the
    // current layout.
    ExpectError("GetPlayerProfileDetailModel : can't get 0 data from player profile");
    EXPECT_FALSE(page.GetPlayerProfileDetailModel(profile));
}

TEST_F(ProfileJourney, TheCardsAvatarKeepsWithinItsRing) {
    // The JSON changes the player's record before the lobby opens, so the test runs with this
    // avatar whatever a starter wears.
    EnterLobby(R"({"Avatar": {"Id": "avatar_lily"}})");
    OpenOwnProfile();
    Seconds(0.5);
    ExpectAvatarWithinItsRing("mainPanel/profileImage", 4);
}

// The page's atlases are those of the avatar, the showcases and the background it shows; a part without an id takes
// every one of its kind that the player owns.
TEST_F(ProfileJourney, ThePagePreloadsTheAtlasesOfItsAvatarShowcasesAndBackground) {
    EnterLobby();
    OpenOwnProfile();
    // Strips the quotes of a stored JSON string, since the page is asked with bare ids. It suits
    // strings alone: a number or a flag would lose digits or letters.
    const auto unquoted = [this](std::string_view pointer) {
        const std::string value = Stored(pointer);
        return value.substr(1, value.size() - 2);
    };
    const std::vector<std::string> showcases{unquoted("/Profile/Layouts/Solo/ShowcaseIds/0")};
    const std::vector<std::string> none;
    // The showcase list is held by pointer so that no list at all can be told from an empty one.
    // The two vectors above must outlive the cases.
    struct Case {
        const std::vector<std::string>* showcaseIds;
        std::string backgroundId, avatarId;
        std::vector<std::string> atlases;
    };
    const std::string background = unquoted("/Profile/Layouts/Solo/BackgroundId"), avatar = unquoted("/Avatar/Id");
    const PlayerProfileVisualizer& page = *Handler().PlayerProfileVisualizer();
    // Announced once, because just the last case asks for an unknown background.
    ExpectError("GetProfileBackgroundAtlasToPreload : background id no-such-background doesn't exist in gamedata");
    // The cases differ in what is left out. An empty list asks for no showcases and yields no
    // FullBody_Atlas, while a null list counts as not given and yields it again. An empty
    // background id still brings Ground_Atlas, but an unknown one brings none. The comparison also
    // fixes the order: portraits, full bodies, grounds.
    for (const Case& c : std::initializer_list<Case>{
             {&showcases, background, avatar, {"Portrait_Atlas", "FullBody_Atlas", "Ground_Atlas"}},
             {&none, "", "", {"Portrait_Atlas", "Ground_Atlas"}},
             {nullptr, "no-such-background", avatar, {"Portrait_Atlas", "FullBody_Atlas"}}})
        EXPECT_EQ(page.GetAtlasesToPreload(c.showcaseIds, c.backgroundId, c.avatarId), c.atlases)
            << c.backgroundId << " " << c.avatarId;
}

// Every fetch answers every listener: a profile that another screen fetches while the page is open is not the page's,
// and the page's own edits go on showing the player's own card.
TEST_F(ProfileJourney, AnotherPlayersFetchedProfileDoesNotLandOnThePage) {
    EnterLobby();
    UserDataModel& user = Require<UserDataManager>().UserData();
    // The friend's code must come from the client's table, which has to hold at least one entry
    // before begin() is read.
    const FriendTable& friends = user.GetPlayerFriend().Friends();
    ASSERT_FALSE(friends.empty());
    const std::string friendCode = friends.begin()->second->Code;
    OpenOwnProfile();
    // Fetched through the manager, behind the page's back. The backend is awaited so that the
    // reply has been handed out before the edit starts.
    Game().GetPlayerProfileManager()->GetPlayerProfiles(friendCode);
    AwaitBackend();
    // The edit makes the page show its profile anew. Had the friend's reply taken the place of the
    // page's own, the friend's code would turn up in the uid checked at the end.
    LobbyJourney::Press("mainPanel/editNameButton");
    WaitFor("nameAdjustmentPopup/nameInput");
    Retype("nameInput", "Ysolde");
    Seconds(0.6);
    LobbyJourney::Press("nameConfirm");
    AwaitBackend();
    WaitUntil([this] { return TextOf("mainPanel/nameText") == "Ysolde"; }, "the new name on the page");
    EXPECT_THAT(TextOf("mainPanel/uidText"), testing::HasSubstr(user.GetPlayerData().Code()));
    Picture("profile-renamed-after-another-fetch");
}

// A second opening before the first was hidden takes the first one's place: hiding then leaves no page behind.
TEST_F(ProfileJourney, ASecondOpeningReplacesTheFirstAndHidingLeavesNoPageHeld) {
    EnterLobby();
    const UIPageLoader& pages = Require<UIPageLoader>();
    // The count before opening serves as the base, since other pages may be held by the lobby.
    // Later checks look at the difference from it.
    const int held = pages.LoadCount();
    const std::string code = Require<UserDataManager>().UserData().GetPlayerData().Code();
    // One frame lies between the two openings, so the second arrives while the first is under way
    // and not yet hidden.
    Handler().ShowPlayerProfile(code, true);
    Frames(1);
    Handler().ShowPlayerProfile(code, true);
    WaitForProfile();
    EXPECT_EQ(pages.LoadCount(), held + 1) << "one page for the one opening";
    Handler().Hide();
    // The count is read two frames later, so the release need not happen inside Hide itself.
    Frames(2);
    EXPECT_EQ(pages.LoadCount(), held) << "the page is let go";
}

// Hides the profile in the gap between the request for the page and its arrival, where a late
// arrival could otherwise start a state for a profile that is no longer wanted.
TEST_F(ProfileJourney, HidingWhileThePageLoadsStopsTheLoadingAndStartsNoProfileState) {
    EnterLobby();
    const UIPageLoader& pages = Require<UIPageLoader>();
    const int held = pages.LoadCount();
    Handler().ShowPlayerProfile(Require<UserDataManager>().UserData().GetPlayerData().Code(), true);
    // These two are preconditions: the visualizer has to exist at once and its page must not have
    // arrived. If the page were already loaded, the test would pass without touching the case it
    // is for.
    ASSERT_TRUE(Handler().PlayerProfileVisualizer());
    ASSERT_FALSE(Handler().PlayerProfileVisualizer()->IsLoaded()) << "the page is still on its way";
    Handler().Hide();
    // Long enough for a load that had not been stopped to finish and do its harm; checked at once,
    // the lines below could pass too early.
    Seconds(1.5);
    EXPECT_FALSE(Handler().StateController()) << "no profile state was started";
    EXPECT_FALSE(Handler().PlayerProfileVisualizer());
    EXPECT_FALSE(Handler().IsShown());
    EXPECT_EQ(pages.LoadCount(), held) << "the page that was loading is let go";
}

// The layout editor loads the profile page for itself when it first opens, once for the opening, and lets the page go
// with the profile.
TEST_F(ProfileJourney, TheLayoutEditorHoldsThePageOnceForTheOpeningAndLetsItGoWithTheProfile) {
    EnterLobby();
    const UIPageLoader& pages = Require<UIPageLoader>();
    const int held = pages.LoadCount();
    OpenOwnProfile();
    // One reference is kept across both rounds, so they look at the same editor and its hold on
    // the page can be told from a new one.
    const PlayerProfileLayoutPopupVisualizer& editor = *Handler().LayoutPopupVisualizer();
    EXPECT_EQ(editor.CurrentState(), PlayerProfileLayoutPopupVisualizer::State::None) << "not before it opens";
    EXPECT_EQ(pages.LoadCount(), held + 1);
    // The second round is the one that matters: the count must stay at two above the base, one for
    // the page and one for the editor, where a hold taken per opening would make it three.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Seconds(0.8);
        LobbyJourney::Press("mainPanel/editLayoutButton");
        WaitFor("customizeProfilePopup/layoutConfirm");
        EXPECT_TRUE(editor.IsLoaded());
        EXPECT_EQ(pages.LoadCount(), held + 2) << "the editor's own hold, taken once";
        LobbyJourney::Press("layoutCancel");
        // Cancelling leads back to the main state, which has to be populated again before the edit
        // button can be pressed in the next round.
        WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page again");
    }
    // One Hide gives back both holds, so the count falls by two to where it began.
    Handler().Hide();
    Frames(2);
    EXPECT_EQ(pages.LoadCount(), held) << "the page is let go";
}

// Walks through the name popup and then the signature popup. The two differ on empty text: an
// empty name is refused, an empty signature is accepted.
TEST_F(ProfileJourney, TheNameAndSignatureAreCheckedAndStored) {
    EnterLobby();
    OpenOwnProfile();

    LobbyJourney::Press("mainPanel/editNameButton");
    WaitFor("nameAdjustmentPopup/nameInput");
    // The popup opens with the present name in the field, so it has to be cleared to get an empty
    // one. The refusal shows without any wait for the backend.
    Retype("nameInput", "");
    LobbyJourney::Press("nameConfirm");
    EXPECT_TRUE(IsVisible("nameAdjustmentPopup")) << "an empty name keeps the popup open";
    EXPECT_THAT(TextOf("nameDescription"), testing::HasSubstr("ENTER A NAME"));
    Picture("profile-name-empty");
    // The rule follows the language while the popup is open.
    LocalizationHelper::SetLanguage("TH");
    // The change of language is not finished when SetLanguage returns. The flag has to fall first,
    // and two more frames let the texts on screen be drawn again.
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Frames(2);
    // Looks for the absence of the English words instead of a fixed Thai sentence, so a new
    // wording of the translation does not break it.
    EXPECT_EQ(TextOf("nameDescription").find("ENTER A NAME"), std::string::npos) << TextOf("nameDescription");
    Picture("profile-name-empty-thai");
    // Back to English before the next steps, because the check that follows looks for the English
    // words.
    LocalizationHelper::SetLanguage("EN");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
    Frames(2);
    EXPECT_THAT(TextOf("nameDescription"), testing::HasSubstr("ENTER A NAME"));
    // The field takes as many letters as the rule allows, and no more.
    Tap("nameInput");
    // Sixteen letters are typed into the empty field and the first fourteen stay: the last two, o
    // and p, are dropped as they are typed and nothing is cut on confirming.
    Type("Abcdefghijklmnop");
    EXPECT_EQ(TextOf("nameInput"), "Abcdefghijklmn");
    Retype("nameInput", "");
    Tap("nameInput");
    Type("Ysolde");
    Seconds(0.6);
    Tap("nameConfirm");
    AwaitBackend();
    // Three things are awaited in turn: the backend's reply, the page's new text and the popup's
    // leaving. The name on the page does not prove that the popup is gone.
    WaitUntil([this] { return TextOf("mainPanel/nameText") == "Ysolde"; }, "the new name on the page");
    EXPECT_EQ(Stored("/Name"), R"("Ysolde")");
    WaitUntilGone("nameAdjustmentPopup");

    EXPECT_TRUE(IsVisible("mainPanel/signatureEmpty")) << "a newcomer's empty signature says so";
    LobbyJourney::Press("mainPanel/editSignatureButton");
    WaitFor("signatureAdjustmentPopup/signatureInput");
    // An empty signature may be kept: it reads as such in the plain frame, which only a refused word turns to a
    // warning.
    EXPECT_EQ(SpriteOf("signatureFieldFrame"), "InputFieldBox_Default");
    // Refused before anything is saved, so there is no wait for the backend here, just for the
    // frame to change.
    Retype("signatureInput", "Stupid owl");
    LobbyJourney::Press("signatureConfirm");
    WaitUntil([this] { return SpriteOf("signatureFieldFrame") == "InputFieldBox_Warning"; }, "the warning frame");
    EXPECT_TRUE(IsVisible("signatureAdjustmentPopup")) << "a refused word keeps the popup open";
    // An empty signature's rule follows a change of language while the popup is open.
    Retype("signatureInput", "");
    WaitFor("signatureAdjustmentPopup/signatureDescription");
    // Clearing the field also takes the warning away; the frame follows the present text, not the
    // last refusal.
    EXPECT_EQ(SpriteOf("signatureFieldFrame"), "InputFieldBox_Default");
    ExpectThaiIn({"signatureAdjustmentPopup/signatureDescription"});
    // Typed over the empty field in the popup that has been open since before the refusal, which
    // shows that a refusal does not block a later good text.
    Retype("signatureInput", "Night owl of the east tower.");
    Picture("profile-signature");
    LobbyJourney::Press("signatureConfirm");
    AwaitBackend();
    WaitUntil([this] { return TextOf("mainPanel/signatureText") == "Night owl of the east tower."; },
              "the new signature on the page");
    EXPECT_FALSE(IsVisible("mainPanel/signatureEmpty"));
    // The words keep clear of their box's edges.
    const Rect box = RectOf("mainPanel/signatureBox"), words = RectOf("mainPanel/signatureText");
    // At least 8 pixels must stay free on the left, on the right and at the YMax edge. With the
    // box at 100, the words may start at 108 but not at 107.
    EXPECT_GE(words.x - box.x, 8);
    EXPECT_GE(box.YMax() - words.YMax(), 8);
    EXPECT_GE(box.XMax() - words.XMax(), 8);
    EXPECT_EQ(Stored("/SignatureText"), R"("Night owl of the east tower.")");
}

// The page stays open during both switches, so its texts have to be redrawn in place; a page that
// read the language just on opening would fail here.
TEST_F(ProfileJourney, TheOpenProfileFollowsALiveSwitchToThai) {
    EnterLobby();
    OpenOwnProfile();
    ExpectThaiIn({"mainPanel/titleText", "mainPanel/firstDateText", "pactMemberName"});
    SwitchLanguage("TH");
    EXPECT_EQ(TextOf("mainPanel/titleText"), "กัปตันมือใหม่");
    Pictures("profile-own-switched-th");
    SwitchLanguage("EN");
}

// Lets the server turn the rename down and checks that neither the record nor the page takes the
// new name.
TEST_F(ProfileJourney, ARefusedNameEndsInAPopupAndKeepsTheOldName) {
    EnterLobby();
    OpenOwnProfile();
    const std::string before = Stored("/Name");
    // The error popup has to be in the scene before the request fails, or the wait for its button
    // would find nothing.
    Instantiate("ErrorPopupCanvas");
    // A single refusal is logged under several texts on its way from the network to the page, so
    // they are let through together and ahead of the request.
    AllowError("3000003");
    AllowError("NetworkBackendManager");
    AllowError("PlayerProfileManager");
    AllowError("Failed to update player name");
    // The refusal is tied to the path of the rename, so other requests are answered as usual.
    Server().InjectFault({.path = "/api/player/update_name", .kind = sandbox::FaultKind::Refuse});
    LobbyJourney::Press("mainPanel/editNameButton");
    WaitFor("nameAdjustmentPopup/nameInput");
    Retype("nameInput", "Corvin");
    LobbyJourney::Press("nameConfirm");
    AwaitBackend();
    WaitFor("errorPopup/okButton");
    Seconds(0.4);
    Picture("profile-name-refused");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "3000003");
    LobbyJourney::Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    // The store must equal the value read at the start, quotes included, since both sides come
    // from the same helper.
    EXPECT_EQ(Stored("/Name"), before);
    EXPECT_NE(TextOf("mainPanel/nameText"), "Corvin");
}

// Picks an avatar other than the present one and follows it from the popup to the server and back
// into the page's model.
TEST_F(ProfileJourney, TheAvatarIsChosenAmongThoseOwned) {
    EnterLobby();
    OpenOwnProfile();
    const std::string before = Stored("/Avatar/Id");
    LobbyJourney::Press("mainPanel/editProfileImageButton");
    WaitFor("avatarContainer/ProfileAvatarNode");
    // The popup's ids stand in the same order as its nodes, so one index serves for both the node
    // to press and the id expected in the store.
    const std::vector<std::string> owned = Handler().AdjustmentPopupVisualizer()->CachedCharacterIconIds();
    ASSERT_GE(Count(owned), 2);
    Picture("profile-avatars");
    // Takes the first id unless that is the present one, and then the second. With "a" stored and
    // the owned ids a and b, the choice is 1; with "b" stored it is 0. Hence the need for two
    // owned avatars: choosing the same again would prove nothing.
    const int other = owned[0] == before.substr(1, before.size() - 2) ? 1 : 0;
    LobbyJourney::Press(fmt::format("avatarContainer/ProfileAvatarNode[{}]", other));
    LobbyJourney::Press("avatarConfirm");
    AwaitBackend();
    EXPECT_EQ(Stored("/Avatar/Id"), fmt::format("\"{}\"", owned[other]));
    const std::string chosen = owned[other];
    // The stored id shows that the server took the choice; this shows that the open page did so as
    // well, without being opened again.
    WaitUntil([this, chosen] { return MainState()->ProfileInfo()->AvatarInfo.AvatarId == chosen; },
              "the page to take the new avatar");
}

// Chooses, drops and chooses a first word again, and watches the confirm button follow. The saved
// title is then compared with the preview.
TEST_F(ProfileJourney, TheTitleIsPutTogetherFromTheOwnedWords) {
    EnterLobby();
    // The extra title makes sure that there is a first word to change to. It is given on the
    // server and fetched by the refresh, both before the page opens, since the popup lists what
    // the client knows to be owned.
    Server().Give("title_sleepless", 1);
    RefreshPlayer();
    OpenOwnProfile();
    const std::string before = Stored("/Title/TitleByType/Prefix");
    LobbyJourney::Press("mainPanel/editTitleButton");
    WaitFor("prefixContainer/ProfileTitleNode");
    ASSERT_GE(Count(FindAll("prefixContainer/ProfileTitleNode")), 2);
    Seconds(0.5);
    Picture("profile-title");
    // Finds the first of the two leading nodes that is not chosen. If node 0 carries the frame,
    // the loop stops at 1; if it does not, it stops at 0 without a step.
    int chosen = 0;
    for (; chosen < 2 && IsVisible(fmt::format("prefixContainer/ProfileTitleNode[{}]/selectedFrame", chosen));
         ++chosen) {
    }
    const std::string node = fmt::format("prefixContainer/ProfileTitleNode[{}]", chosen);
    LobbyJourney::Press(node);
    EXPECT_TRUE(IsVisible(node + "/selectedFrame"));
    // A second tap takes the word away, and a third chooses it again.
    LobbyJourney::Press(node);
    EXPECT_FALSE(IsVisible(node + "/selectedFrame"));
    // Counted over all the nodes of the container, so the second tap has not handed the choice
    // back to the word chosen before.
    EXPECT_EQ(Count(FindAll("prefixContainer/ProfileTitleNode/selectedFrame")), 0);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("titleConfirm")->IsInteractable())
        << "a title without its first word is not sent";
    LobbyJourney::Press(node);
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("titleConfirm")->IsInteractable());
    // Read before confirming, while the popup still shows it. It is the composed text that the
    // page must show afterwards.
    const std::string preview = TextOf("titlePreview/titleText");
    LobbyJourney::Press("titleConfirm");
    AwaitBackend();
    // Here the stored id just has to differ from before; which word it became is covered by the
    // comparison of preview and page.
    EXPECT_NE(Stored("/Title/TitleByType/Prefix"), before);
    WaitUntil([this, preview] { return TextOf("mainPanel/playerTitle/titleText") == preview; },
              "the page to show the new title");
}

// A player who has taken the last word off opens the popup with no last word chosen.
TEST_F(ProfileJourney, ATitleWithoutItsLastWordOpensWithNothingChosenThere) {
    EnterLobby(R"({"Title": {"TitleByType": {"Suffix": ""}}})");
    OpenOwnProfile();
    LobbyJourney::Press("mainPanel/editTitleButton");
    WaitFor("suffixContainer/ProfileTitleNode");
    EXPECT_EQ(Count(FindAll("suffixContainer/ProfileTitleNode/selectedFrame")), 0);
    // The first word keeps its mark, so it is the missing last word alone that holds the confirm
    // button back.
    EXPECT_EQ(Count(FindAll("prefixContainer/ProfileTitleNode/selectedFrame")), 1);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("titleConfirm")->IsInteractable());
    LobbyJourney::Press("suffixContainer/ProfileTitleNode");
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("titleConfirm")->IsInteractable());
    // Cancelled with a word chosen, so the check of the store shows that a choice in the popup
    // does not reach the server by itself.
    LobbyJourney::Press("titleCancel");
    WaitUntilGone("suffixContainer/ProfileTitleNode");
    EXPECT_EQ(Stored("/Title/TitleByType/Suffix"), R"("")");
}

// A profile with no slot for the last word refuses the popup; leaving the profile then has nothing to hide.
TEST_F(ProfileJourney, ARefusedTitlePopupLeavesNothingToHide) {
    // Let through before the lobby is entered, so they are covered wherever the missing slot is
    // first noticed.
    AllowError("can't get selected suffix title from player");
    AllowError("selectedSuffixTitleId is missing");
    // Null takes the entry out of the record, unlike the test above, where the slot is there
    // without a word in it.
    EnterLobby(R"({"Title": {"TitleByType": {"Suffix": null}}})");
    OpenOwnProfile();
    LobbyJourney::Press("mainPanel/editTitleButton");
    // Gives a popup that opened in spite of the refusal the time to appear; checked at once, its
    // absence would mean nothing.
    Seconds(1);
    EXPECT_FALSE(IsVisible("suffixContainer/ProfileTitleNode"));
    LobbyJourney::Press("mainPanel/closeButton");
    WaitUntil([this] { return !Menus().IsCurrentState(MenuStateTypeEnum::PlayerProfile); }, "the profile to close");
    // Keeps the game running a little after the close, so that an error raised late by the leaving
    // is still logged within the test.
    Seconds(1);
}

// A title reply that leaves the player without a last word is logged and changes nothing: no new title, no toast.
TEST_F(ProfileJourney, ATitleUpdateThatLeavesAWordMissingChangesNothing) {
    EnterLobby();
    OpenOwnProfile();
    const std::string shown = TextOf("mainPanel/playerTitle/titleText");
    // Without a title on the page to begin with, the comparison at the end would hold for a blank
    // text too.
    ASSERT_FALSE(shown.empty());
    ExpectError("can't get selected suffix title from player");
    // The order counts: the record is changed on the server, the refresh brings it to the client,
    // and then the event is raised by hand as a title reply would do. Raised before the refresh,
    // it would still find the old last word.
    Server().EditPlayer(R"({"Title": {"TitleByType": {"Suffix": null}}})");
    RefreshPlayer();
    Handler().PlayerProfileManager()->EventPlayerTitleUpdated();
    // Half a second for a toast to come up, so that its absence below carries weight.
    Seconds(0.5);
    Picture("profile-title-word-missing");
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText")) << "no title was saved";
    EXPECT_EQ(TextOf("mainPanel/playerTitle/titleText"), shown);
}

// Goes through the editor three times on one opened profile: a saved solo layout, a cancelled
// memory layout and a saved memory layout. Each part starts from what the one before left in the
// store.
TEST_F(ProfileJourney, TheSoloLayoutsCadetAndBackgroundAndTheMemoryLayoutAreChosenAndSaved) {
    EnterLobby();
    OpenOwnProfile();
    const std::string shownBefore = Stored("/Profile/Layouts/Solo/ShowcaseIds/0");
    const std::string groundBefore = Stored("/Profile/Layouts/Solo/BackgroundId");
    LobbyJourney::Press("mainPanel/editLayoutButton");
    WaitFor("customizeProfilePopup/layoutConfirm");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("soloProfileLayout"));
    EXPECT_FALSE(IsVisible("duoProfileLayout")) << "the duo layout is not offered";
    Picture("profile-layout");

    // Another representative for the solo layout.
    LobbyJourney::Press("soloEditCharacterButton");
    WaitFor("avatarContainer/ProfileAvatarNode");
    // The same popup serves for avatars and representatives, so the list has to be read after the
    // picker has opened for this purpose.
    const std::vector<std::string> showcases = Handler().AdjustmentPopupVisualizer()->CachedCharacterIconIds();
    ASSERT_GE(Count(showcases), 2);
    const int other = fmt::format("\"{}\"", showcases[0]) == shownBefore ? 1 : 0;
    Picture("profile-layout-representatives");
    LobbyJourney::Press(fmt::format("avatarContainer/ProfileAvatarNode[{}]", other));
    // No backend wait follows, because the pick goes back to the editor. Both picks are looked up
    // in the store after layoutConfirm.
    LobbyJourney::Press("avatarConfirm");
    WaitUntilGone("avatarContainer/ProfileAvatarNode");
    // And another background.
    LobbyJourney::Press("soloEditBgButton");
    WaitFor("backgroundContainer/ProfileBackgroundNode");
    Seconds(0.4);
    const std::vector<std::string> grounds = Handler().AdjustmentPopupVisualizer()->CachedBackgroundIds();
    ASSERT_GE(Count(grounds), 2);
    // The cached id is bare and the stored one quoted, so quotes are added before comparing. The
    // result is 1 if the first background is the present one, else 0.
    const int otherGround = fmt::format("\"{}\"", grounds[0]) == groundBefore ? 1 : 0;
    LobbyJourney::Press(fmt::format("backgroundContainer/ProfileBackgroundNode[{}]", otherGround));
    Picture("profile-layout-backgrounds");
    LobbyJourney::Press("backgroundConfirm");
    WaitUntilGone("backgroundContainer/ProfileBackgroundNode");
    LobbyJourney::Press("layoutConfirm");
    AwaitBackend();
    WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page with the saved layout");
    EXPECT_EQ(Stored("/Profile/Layouts/Solo/ShowcaseIds/0"), fmt::format("\"{}\"", showcases[other]));
    EXPECT_EQ(Stored("/Profile/Layouts/Solo/BackgroundId"), fmt::format("\"{}\"", grounds[otherGround]));
    // The layouts are stored by number: 0 for solo, 1 for duo, 2 for memory.
    EXPECT_EQ(Stored("/Profile/CurrentLayout"), "0");
    EXPECT_TRUE(PageShowsLayout("Solo"));

    // The memory layout, with another memory picture; cancelling first leaves the stored layout as it was.
    Seconds(0.8);
    LobbyJourney::Press("mainPanel/editLayoutButton");
    WaitFor("customizeProfilePopup/layoutDropdown");
    // Changes the layout through the editor's own handler, without the dropdown; the later pass
    // takes the way through the list on screen.
    Handler().LayoutPopupVisualizer()->EventProfileLayoutTypeChanged(ProfileLayoutType::Memory);
    LobbyJourney::Press("layoutCancel");
    WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page again");
    EXPECT_EQ(Stored("/Profile/CurrentLayout"), "0") << "a cancelled edit sends nothing";
    Seconds(0.8);
    LobbyJourney::Press("mainPanel/editLayoutButton");
    WaitFor("customizeProfilePopup/layoutDropdown");
    Tap("layoutDropdown");
    Seconds(0.3);
    LobbyJourney::Press("text=Memory");
    WaitUntil([this] { return IsVisible("memoryProfileLayout"); }, "the memory layout");
    EXPECT_FALSE(IsVisible("soloProfileLayout"));
    const std::string memoryBefore = Stored("/Profile/Layouts/Memory/MemoryId");
    LobbyJourney::Press("memoryEditBgButton");
    WaitFor("backgroundContainer/ProfileBackgroundNode");
    // Holds memory ids this time, although the accessor and the container are those of the
    // backgrounds above. A list read before this picker opened would be the wrong one.
    const std::vector<std::string> memories = Handler().AdjustmentPopupVisualizer()->CachedBackgroundIds();
    ASSERT_GE(Count(memories), 2);
    const int otherMemory = fmt::format("\"{}\"", memories[0]) == memoryBefore ? 1 : 0;
    LobbyJourney::Press(fmt::format("backgroundContainer/ProfileBackgroundNode[{}]", otherMemory));
    LobbyJourney::Press("backgroundConfirm");
    WaitUntilGone("backgroundContainer/ProfileBackgroundNode");
    Picture("profile-layout-memory");
    LobbyJourney::Press("layoutConfirm");
    AwaitBackend();
    WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page with the memory");
    EXPECT_EQ(Stored("/Profile/CurrentLayout"), "2");
    EXPECT_EQ(Stored("/Profile/Layouts/Memory/MemoryId"), fmt::format("\"{}\"", memories[otherMemory]));
    EXPECT_TRUE(IsVisible("mainPanel/memoryBGHolder"));
    EXPECT_TRUE(PageShowsLayout("Memory"));
    // The chosen memory's own picture stands in the holder, without the layout background.
    const std::string memoryId = memories[otherMemory];
    // The picture's name is the id without its part up to the first underscore: from memory_x it
    // takes x. An id without an underscore would be used whole, since npos + 1 wraps to 0.
    EXPECT_EQ(SpriteOf("memoryBGHolder/memoryPicture"), memoryId.substr(memoryId.find('_') + 1));
    EXPECT_TRUE(IsVisible("memoryBGHolder/memoryPicture"));
    EXPECT_FALSE(IsVisible("mainPanel/groundImage"));
    EXPECT_FALSE(PageShowsLayout("Solo"));
    Seconds(0.8);
    Picture("profile-memory");

    // The picture is the visualizer's current background; hiding it leaves it loaded under the same name.
    PlayerProfileVisualizer& visualizer = *Handler().PlayerProfileVisualizer();
    // Kept from before the hiding, to be compared with the event's argument and with the current
    // background afterwards.
    const std::string shown = visualizer.CurrentBackground();
    EXPECT_EQ(shown, Game().GetGameDataManager()->TryGetMemoryData(memoryId)->AssetName);
    EXPECT_NE(visualizer.PrevBackground(), shown);
    std::vector<std::string> hidden;
    visualizer.EventHideBackground.Add(&listener, [&](const std::string& name) { hidden.push_back(name); });
    visualizer.HideCurrentBackground();
    // Comparing with a list of one name checks two things at once: the event came a single time,
    // and it carried the name of the picture on show.
    EXPECT_EQ(hidden, std::vector<std::string>{shown});
    EXPECT_FALSE(IsVisible("memoryBGHolder/memoryPicture"));
    EXPECT_EQ(visualizer.CurrentBackground(), shown);
}

// A layout whose pieces the game data lacks in part shows what it has: a memory that cannot be found shows the
// layout's background instead, and a solo layout given two cadets shows none. A redraw that cannot be made, of the
// cadets of a memory or of a background that cannot be found, leaves the editor as it was.
TEST_F(ProfileJourney, ALayoutWithMissingPiecesShowsWhatItHasAndARedrawThatCannotBeMadeChangesNothing) {
    // Feeds the editor made-up layouts directly through Populate, which needs no damaged record on
    // the server. The editor is cancelled at the end, so none of them is saved.
    EnterLobby();
    OpenOwnProfile();
    LobbyJourney::Press("mainPanel/editLayoutButton");
    WaitFor("customizeProfilePopup/layoutConfirm");
    PlayerProfileLayoutPopupVisualizer& layouts = *Handler().LayoutPopupVisualizer();
    const Ref<GameDropdown> dropdown = Find("layoutDropdown")->GetComponent<GameDropdown>();
    const auto unquoted = [](std::string text) { return text.substr(1, text.size() - 2); };
    const std::string ground = unquoted(Stored("/Profile/Layouts/Solo/BackgroundId"));
    const std::string cadet = unquoted(Stored("/Profile/Layouts/Solo/ShowcaseIds/0"));
    // Supplies the icon name that the editor's images are compared with, so the background has to
    // exist in the game data.
    const Shared<ProfileData> groundData = Game().GetGameDataManager()->TryGetBackgroundData(ground);
    ASSERT_TRUE(groundData);

    ExpectError("GetBackgroundDataFromProfileLayoutType: memoryId no-such-memory doesn't exist");
    layouts.Populate({.Layout = ProfileLayoutType::Memory, .BackgroundId = ground, .MemoryId = "no-such-memory"});
    WaitUntil([&] { return SpriteOf("memoryBgImage") == groundData->IconName; },
              "the background in the memory's place");
    EXPECT_TRUE(IsVisible("memoryProfileLayout"));
    // The dropdown counts its entries, not the layout numbers: memory is layout 2 but stands at
    // position 1, as duo is not among the entries.
    EXPECT_EQ(dropdown->Value(), 1) << "the memory is the second of the two entries";

    ExpectError("ConvertDataToShowcaseCharacterInfoModel : showcase ids amount not met requirement for solo layout");
    // The same cadet twice is enough, since it is the number of ids that is refused. The layout
    // itself still comes up, with its cadet hidden.
    layouts.Populate({.Layout = ProfileLayoutType::Solo, .ShowcaseIds = {cadet, cadet}, .BackgroundId = ground});
    Frames(2);
    EXPECT_TRUE(IsVisible("soloProfileLayout"));
    EXPECT_FALSE(IsVisible("soloCharacterImage"));
    EXPECT_EQ(dropdown->Value(), 0);

    // A complete layout is set up before the two failing redraws, so that there is a cadet and a
    // background for them to leave alone.
    layouts.Populate({.Layout = ProfileLayoutType::Solo, .ShowcaseIds = {cadet}, .BackgroundId = ground});
    WaitUntil([&] { return IsVisible("soloCharacterImage") && SpriteOf("soloBgImage") == groundData->IconName; },
              "the solo layout whole");
    // Remembered as shown, to tell after the failing calls that it is the same picture and not
    // just some picture.
    const std::string cadetSprite = SpriteOf("soloCharacterImage");
    ExpectError("UpdateSelectedShowcaseCharacterImage: Invalid ProfileLayoutType: 2");
    layouts.UpdateSelectedShowcaseCharacterImage({.Layout = ProfileLayoutType::Memory, .ShowcaseIds = {}});
    ExpectError("UpdateSelectedBackgroundImage: backgroundId no-such-ground doesn't exist");
    layouts.UpdateSelectedBackgroundImage({.Layout = ProfileLayoutType::Solo}, "no-such-ground");
    Frames(2);
    EXPECT_TRUE(IsVisible("soloCharacterImage"));
    EXPECT_EQ(SpriteOf("soloCharacterImage"), cadetSprite);
    EXPECT_EQ(SpriteOf("soloBgImage"), groundData->IconName);
    LobbyJourney::Press("layoutCancel");
    WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page again");
}

// The box under the solo layout turns the cadet's name and level off and on again with one tap each, and what is
// saved is what the page shows, on the first and a second opening of the profile.
TEST_F(ProfileJourney, TheCadetsDataGoesOffAndOnWithOneTapOfItsBoxAndIsSavedSo) {
    // Expects a starter whose data is shown, and makes two full rounds of opening, editing, saving
    // and closing.
    EnterLobby();
    // isShown is the state wanted after the tap, so the page must open in the opposite one. The
    // first round goes from shown to hidden; the second starts from what the first saved and goes
    // back.
    for (const bool isShown : {false, true}) {
        SCOPED_TRACE(isShown ? "the second opening" : "the first opening");
        OpenOwnProfile();
        EXPECT_EQ(IsVisible("soloContent"), !isShown);
        LobbyJourney::Press("mainPanel/editLayoutButton");
        WaitFor("customizeProfilePopup/layoutConfirm");
        LobbyJourney::Press("soloShowData");
        Frames(2);
        // Both marks are checked because they are separate objects: one has to go as the other
        // comes.
        EXPECT_EQ(IsVisible("showDataOn"), isShown);
        EXPECT_EQ(IsVisible("showDataOff"), !isShown);
        LobbyJourney::Press("layoutConfirm");
        AwaitBackend();
        WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page with the saved layout");
        EXPECT_EQ(Stored("/Profile/Layouts/Solo/IsShowData"), isShown ? "true" : "false");
        Seconds(0.8);
        EXPECT_EQ(IsVisible("soloContent"), isShown);
        // The profile is closed fully so that the next round reads the saved flag on a new opening
        // and not from a page left open.
        LobbyJourney::Press("closeButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        Seconds(0.8);
    }
}

// Another layout chosen while a picture is being picked closes the picker, so that no picture lands in a layout of
// the other kind, and a later confirm writes only what was picked for the layout on show.
TEST_F(ProfileJourney, AnotherLayoutChosenWhileAPictureIsPickedClosesThePicker) {
    EnterLobby();
    OpenOwnProfile();
    // Both stored values are taken at the start, since the end must show one of them changed and
    // the other untouched.
    const std::string groundBefore = Stored("/Profile/Layouts/Solo/BackgroundId");
    const std::string memoryBefore = Stored("/Profile/Layouts/Memory/MemoryId");
    LobbyJourney::Press("mainPanel/editLayoutButton");
    WaitFor("customizeProfilePopup/layoutConfirm");
    Seconds(0.5);
    LobbyJourney::Press("soloEditBgButton");
    WaitFor("backgroundContainer/ProfileBackgroundNode");
    Seconds(0.4);
    // As a tap on the layout list that gets through while the picker comes up.
    Handler().LayoutPopupVisualizer()->EventProfileLayoutTypeChanged(ProfileLayoutType::Memory);
    WaitUntilGone("backgroundContainer/ProfileBackgroundNode");
    WaitUntil([this] { return IsVisible("memoryProfileLayout"); }, "the memory layout");
    // The picker opens anew for the other kind of picture. If it still held the list or the
    // purpose of the solo background, the ids below or the saved layout would give it away.
    LobbyJourney::Press("memoryEditBgButton");
    WaitFor("backgroundContainer/ProfileBackgroundNode");
    const std::vector<std::string> memories = Handler().AdjustmentPopupVisualizer()->CachedBackgroundIds();
    ASSERT_GE(Count(memories), 2);
    const int otherMemory = fmt::format("\"{}\"", memories[0]) == memoryBefore ? 1 : 0;
    LobbyJourney::Press(fmt::format("backgroundContainer/ProfileBackgroundNode[{}]", otherMemory));
    LobbyJourney::Press("backgroundConfirm");
    WaitUntilGone("backgroundContainer/ProfileBackgroundNode");
    LobbyJourney::Press("layoutConfirm");
    AwaitBackend();
    WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page with the saved layout");
    EXPECT_EQ(Stored("/Profile/Layouts/Memory/MemoryId"), fmt::format("\"{}\"", memories[otherMemory]));
    // The save that wrote the memory left the solo background alone, although its picker had been
    // open in the same edit.
    EXPECT_EQ(Stored("/Profile/Layouts/Solo/BackgroundId"), groundBefore);
}

// Starts from a record that already has the duo layout, changes its pair, has the first save
// refused and saves again without picking anew.
TEST_F(ProfileJourney, ASavedDuoLayoutTakesTwoCadetsPickedLeftThenRightAndARefusedSaveKeepsTheEditorOpen) {
    EnterLobby(R"({"Profile": {"CurrentLayout": 1}})");
    OpenOwnProfile();
    EXPECT_TRUE(PageShowsLayout("Duo"));
    // The page carries the designers' placements of the showcase art.
    const auto& visualizer = Handler().PlayerProfileVisualizer();
    const UIPlayerProfileSplashArtDetailConfig* placement =
        visualizer->GetPlayerProfileSplashArtDetailConfig("ashford", DisplayTypeEnum::Duo);
    // The lookup answers with a pointer, which is null where there is no placement, so it is
    // checked before the scale is read.
    ASSERT_NE(placement, nullptr);
    EXPECT_LT(placement->Scale().x, 1);
    Picture("profile-duo");
    LobbyJourney::Press("mainPanel/editLayoutButton");
    WaitFor("duoProfileLayout/duoEditCharacterButton");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("soloProfileLayout"));
    LobbyJourney::Press("duoEditCharacterButton");
    WaitFor("avatarContainer/ProfileAvatarNode");
    Seconds(0.4);
    const std::vector<std::string> showcases = Handler().AdjustmentPopupVisualizer()->CachedCharacterIconIds();
    // Three are needed, so that the new pair can bring in a cadet from outside the saved one.
    ASSERT_GE(Count(showcases), 3);
    EXPECT_TRUE(IsVisible("avatarContainer/ProfileAvatarNode[0]/leftIndicator")) << "the saved pair is marked";
    EXPECT_TRUE(IsVisible("avatarContainer/ProfileAvatarNode[1]/rightIndicator"));
    // Empty both sides, then pick the third cadet first and the first cadet second.
    LobbyJourney::Press("avatarContainer/ProfileAvatarNode[0]");
    LobbyJourney::Press("avatarContainer/ProfileAvatarNode[1]");
    // The button stays blocked after both sides have been emptied and is used again once two
    // cadets are picked.
    EXPECT_FALSE(Find("avatarConfirm")->GetComponentInChildren<GameButton>()->Interactable())
        << "a duo needs both sides";
    // The order of the taps decides the sides: the first fills the left, the second the right. So
    // node 2 goes left and node 0 right, against the order of the list.
    LobbyJourney::Press("avatarContainer/ProfileAvatarNode[2]");
    LobbyJourney::Press("avatarContainer/ProfileAvatarNode[0]");
    EXPECT_TRUE(IsVisible("avatarContainer/ProfileAvatarNode[2]/leftIndicator"));
    EXPECT_TRUE(IsVisible("avatarContainer/ProfileAvatarNode[0]/rightIndicator"));
    Picture("profile-duo-pick");
    LobbyJourney::Press("avatarConfirm");
    WaitUntilGone("avatarContainer/ProfileAvatarNode");

    // The sandbox refuses the first save: the editor stays open with the picks, and the second save goes through.
    Instantiate("ErrorPopupCanvas");
    AllowError("NetworkBackendManager");
    AllowError("PlayerProfileManager");
    AllowError("5160004");
    // One refusal is set up and nothing removes it later, so it applies to the next save alone and
    // the second one is answered as usual.
    Server().InjectFault({.path = "/api/Player/update_profile", .kind = sandbox::FaultKind::Refuse});
    LobbyJourney::Press("layoutConfirm");
    AwaitBackend();
    WaitFor("errorPopup/okButton");
    Seconds(0.4);
    Picture("profile-duo-refused");
    // The old left cadet is still stored, so the refused save has written nothing.
    EXPECT_EQ(Stored("/Profile/Layouts/Duo/ShowcaseIds/0"), fmt::format("\"{}\"", showcases[0]));
    LobbyJourney::Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    EXPECT_TRUE(IsVisible("duoProfileLayout"));
    LobbyJourney::Press("layoutConfirm");
    AwaitBackend();
    WaitUntil([this] { return MainState() && MainState()->IsPopulated(); }, "the page with the saved duo");
    // Left first, then right, as one JSON array without spaces. Picks sorted by their place in the
    // list would come out the other way round.
    EXPECT_EQ(Stored("/Profile/Layouts/Duo/ShowcaseIds"), fmt::format(R"(["{}","{}"])", showcases[2], showcases[0]));
    EXPECT_EQ(Stored("/Profile/CurrentLayout"), "1");
    Seconds(0.8);
    EXPECT_TRUE(IsVisible("duoCharacterGroup/duoBond")) << "the pair's bond between their names";
    EXPECT_FALSE(IsVisible("soloCharacterGroup"));
    EXPECT_FALSE(Handler().PlayerProfileVisualizer()->CurrentCharacterSplash(true).empty());
    EXPECT_TRUE(IsVisible("rightCharacterGroup/rightCharacterSplashHolder"));
    EXPECT_NE(TextOf("duoLeftNameText"), TextOf("duoRightNameText"));
    Picture("profile-duo-saved");
    // The size is changed with the page open, and the frames and the half second let it lay itself
    // out before the picture is taken. The usual size is set again afterwards.
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Seconds(0.5);
    Picture("profile-duo-saved-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
}

// A duo stored on the server, which the layout editor no longer offers, still shows both cadets between the card and
// the record at every shape, and the names and bond below them as well.
TEST_F(ProfileJourney, ADuosCadetsStandBetweenTheCardAndTheRecordAtEveryShape) {
    EnterLobby(R"({"Profile": {"CurrentLayout": 1}})");
    OpenOwnProfile();
    ASSERT_TRUE(PageShowsLayout("Duo"));
    // The three sizes are 16:9, 4:3 and 21:9, all at the same height, so what changes is the room
    // between the two columns.
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1440, 1080}, {2520, 1080}}) {
        Service<Screen>().SetSize(width, height);
        Frames(2);
        Seconds(0.5);
        // The columns move with the shape of the screen, so they are measured again after each
        // change of size.
        const Rect card = RectTransform::Of(Find("mainPanel/cardColumn").Get())->ScreenRect();
        const Rect record = RectTransform::Of(Find("mainPanel/recordColumn").Get())->ScreenRect();
        for (const std::string_view part : {"characterSplashHolder/character", "rightCharacterSplashHolder/character",
                                            "mainPanel/duoCharacterGroup"}) {
            ASSERT_TRUE(IsVisible(part)) << part;
            // A splash art's rectangle may reach beyond the figure in it, so the two arts are
            // measured by their paint. The group of names is measured by its rectangle.
            const auto [left, right] = part.ends_with("character") ? PaintedColumns(part) : ColumnsOf(part);
            EXPECT_GE(left, card.XMax()) << part << " at " << width << "x" << height;
            EXPECT_LE(right, record.x) << part << " at " << width << "x" << height;
        }
        Picture(fmt::format("profile-duo-{}x{}", width, height));
    }
    Service<Screen>().SetSize(1920, 1080);
}

// Opens another player's profile from a friend row and checks that it is a preview: the friend's
// data, no edit button, and a way back to the friend screen instead of the main menu.
TEST_F(ProfileJourney, AFriendsProfileOpensFromTheFriendScreenWithoutEditing) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("friendButton");
    WaitUntil(
        [this] {
            // The order of the conditions matters: the state is cast and read only once the friend
            // menu is known to be the current one.
            const Ref<BaseState> state = Menus().TryGetStateByIndex(MenuStateTypeEnum::Friend);
            return Menus().IsCurrentState(MenuStateTypeEnum::Friend) && static_cast<FriendMenuState&>(*state).IsReady();
        },
        "the friend screen");
    WaitFor("nodeContent/FriendListNode-rented");
    Seconds(1);
    // Read from the row before the press, so the opened profile can be matched to the friend that
    // was chosen.
    const std::string code = TextOf("nodeContent/FriendListNode-rented[0]/uidText");
    LobbyJourney::Press("nodeContent/FriendListNode-rented[0]/showProfileButton");
    WaitForProfile();
    EXPECT_TRUE(Handler().IsPreview());
    EXPECT_THAT(TextOf("mainPanel/uidText"), testing::HasSubstr(code));
    EXPECT_FALSE(IsVisible("mainPanel/editNameButton"));
    // The cadet that the friend lends, with its own portrait, frame, element and role.
    EXPECT_TRUE(IsVisible("mainPanel/pactMemberCard"));
    EXPECT_FALSE(IsVisible("mainPanel/noPactMemberObject"));
    EXPECT_FALSE(TextOf("mainPanel/pactMemberName").empty());
    for (const char* image :
         {"pactMemberCharacterIconImage", "pactMemberCharacterIconBg", "pactMemberCharacterIconFrameImage",
          "pactMemberElementIconImage", "pactMemberRoleIconImage"})
        EXPECT_FALSE(SpriteOf(std::string("mainPanel/") + image).empty()) << image;
    Pictures("profile-friend");
    LobbyJourney::Press("mainPanel/closeButton");
    WaitUntil([this] { return !Handler().IsShown(); }, "the profile to close");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Friend));
    EXPECT_TRUE(IsVisible("friendMainPanel"));
}

// Another player's name and signature are theirs to write: the tags of the text engine in them show as written, in
// the friend row and on the profile, and neither colour, size, break nor link the text.
TEST_F(ProfileJourney, TagsInAnotherPlayersNameAndSignatureShowAsWritten) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("friendButton");
    WaitUntil(
        [this] {
            const Ref<BaseState> state = Menus().TryGetStateByIndex(MenuStateTypeEnum::Friend);
            return Menus().IsCurrentState(MenuStateTypeEnum::Friend) && static_cast<FriendMenuState&>(*state).IsReady();
        },
        "the friend screen");
    WaitFor("nodeContent/FriendListNode-rented");
    Seconds(1);
    // The code is what identifies the friend from here on; the name is about to change and the row
    // may move.
    const std::string code = TextOf("nodeContent/FriendListNode-rented[0]/uidText");
    const std::string name = "<b>Eve<br><size=300%>!"; // no slash, as it stands in a path
    const std::string signature = "<size=400%>Big</size> <link=shop>here</link> <color=red>red";
    // The doubled braces are fmt's way of writing single ones. Name and signature go into the JSON
    // unescaped, which works because they hold no quotes or backslashes.
    Server().EditPlayer(fmt::format(R"({{"Name": "{}", "SignatureText": "{}"}})", name, signature), code);
    // The name is written in two records: the friend's own, which the profile reads, and the
    // friend's entry in the player's list, which the row shows. This call names no code and so
    // edits the player.
    Server().EditPlayer(fmt::format(R"({{"Friends": {{"{}": {{"Name": "{}"}}}}}})", code, name));
    Require<FriendManager>().ForceUpdateFriends();
    AwaitBackend();
    WaitFor(fmt::format("nodeContent/FriendListNode-rented/text={}", name));
    // The refreshed list may come in another order, so the row is looked up by code among the
    // first two. The assertion after it catches a code found in neither.
    const std::string row = TextOf("nodeContent/FriendListNode-rented[0]/uidText") == code
                                ? "nodeContent/FriendListNode-rented[0]"
                                : "nodeContent/FriendListNode-rented[1]";
    ASSERT_EQ(TextOf(row + "/uidText"), code);
    const auto label = [this](const std::string& path) { return Find(path)->GetComponent<Text>(); };
    // The plain text still holds the tags as characters, so an equal text means that none of them
    // was taken for markup.
    EXPECT_EQ(label(row + "/nameText")->PlainText(), name);
    EXPECT_EQ(label(row + "/nameText")->LineCount(), 1) << "the break tag broke the name";

    LobbyJourney::Press(row + "/showProfileButton");
    WaitForProfile();
    ASSERT_TRUE(Handler().IsPreview());
    EXPECT_EQ(label("mainPanel/nameText")->PlainText(), name);
    EXPECT_EQ(label("mainPanel/signatureText")->PlainText(), signature);
    Pictures("profile-friend-tagged");
}

// Here the language is set before the page opens, and the screen changes shape while the page and
// later the editor are open.
TEST_F(ProfileJourney, TheProfileReadsInThaiAndFitsAFourByThreeScreen) {
    EnterLobby();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    OpenOwnProfile();
    const DateTime enrolled = *MainState()->ProfileInfo()->CreatedAt;
    // The month's name is looked up by its number, so May is asked for as
    // generic/date/month-short/5.
    const std::string month =
        LocalizationHelper::GetLocalizedString(fmt::format("generic/date/month-short/{}", enrolled.Month()));
    // Put together from three parts, because the month comes from the game's own texts and not
    // from the date format. The 7th of May 2024 gives 07, the Thai short month and 24, with single
    // spaces between.
    EXPECT_EQ(TextOf("mainPanel/firstDateText"), enrolled.ToString("dd ") + month + enrolled.ToString(" yy"));
    EXPECT_EQ(TextOf("mainPanel/firstDateText").find(enrolled.ToString("MMM")), std::string::npos)
        << "no English month";
    Picture("profile-own-th-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Seconds(0.5);
    Picture("profile-own-th-4x3");

    // The layout editor and its background popup, still at 4:3.
    LobbyJourney::Press("mainPanel/editLayoutButton");
    WaitFor("customizeProfilePopup/layoutConfirm");
    Seconds(0.5);
    Picture("profile-layout-th-4x3");
    // The picker is opened and closed at 4:3, and the editor stays open when the size goes back to
    // 16:9, so the last picture shows it laid out again in place.
    LobbyJourney::Press("soloEditBgButton");
    WaitFor("backgroundContainer/ProfileBackgroundNode");
    Seconds(0.5);
    Picture("profile-backgrounds-th-4x3");
    LobbyJourney::Press("backgroundCancel");
    WaitUntilGone("backgroundContainer/ProfileBackgroundNode");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
    Seconds(0.5);
    Picture("profile-layout-th-16x9");
}

} // namespace
} // namespace pellinor
