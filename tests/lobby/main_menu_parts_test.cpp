/*
 * Checks two building blocks of the main menu on small canvases built from markup: the right bar,
 * which finds its buttons through ids and hands them out for others to listen to, and the animated
 * page, which eases in and out. The bar is tested through the objects it returns and a real tap,
 * the page through what can be seen after each transition.
 */
#include "game/lobby/widgets/ui_main_menu_parts.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class MainMenuParts : public UIKitTest {};

TEST_F(MainMenuParts, TheRightBarHoldsItsFiveButtonsForThePageToWire) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel id="bar" layout="column" anchor="right" size="160 fill">
        <UIMainMenuRightBar tasksButton="tasks" smartphoneButton="phone" announcementButton="news" inboxButton="inbox"
                            settingButton="settings"/>
        <use id="tasks" template="LobbyMenuButton" key="lobby/tasks"/>
        <use id="phone" template="LobbyMenuButton"/>
        <use id="news" template="LobbyMenuButton"/>
        <use id="inbox" template="LobbyMenuButton"/>
        <button id="settings" look="icon" glyph="star"/></panel></canvas>)");
    const Ref<UIMainMenuRightBar> bar = screen->FindById("bar")->GetComponent<UIMainMenuRightBar>();
    // The pairs in a braced list must share one type, so the settings button, declared as a plain
    // button and not from the template, is checked after the loop.
    for (const auto& [button, id] : {std::pair{bar->TasksButton(), "tasks"},
                                     {bar->SmartphoneButton(), "phone"},
                                     {bar->AnnouncementButton(), "news"},
                                     {bar->InboxButton(), "inbox"}})
        EXPECT_EQ(button->GetSceneObject(), screen->FindById(id).Get()) << id;
    EXPECT_EQ(bar->SettingButton()->GetSceneObject(), screen->FindById("settings").Get());

    int pressed = 0;
    bar->InboxButton()->AddListener(Bind(&listener, [&pressed] { ++pressed; }));
    bar->InboxButton()->SetActiveDotNotification(true);
    EXPECT_TRUE(IsVisible("inbox/dotNotificationObject"));
    Seconds(0.6);
    Tap("inbox");
    EXPECT_EQ(pressed, 1);
}

TEST_F(MainMenuParts, AnAnimatedLobbyPageEasesInAndOut) {
    // The page starts inactive, so the label can be seen only if Show activates the page as well
    // as easing it in.
    const Ref<SceneObject> screen =
        Build(R"(<canvas><panel id="page" anchor="fill" animator="Page" active="false"><UIMainmenuPanelWithAnimation/>
        <text id="label" text="Ready"/></panel></canvas>)");
    const Ref<UIMainmenuPanelWithAnimation> page =
        screen->FindById("page")->GetComponent<UIMainmenuPanelWithAnimation>();
    page->Show();
    Seconds(1);
    EXPECT_TRUE(IsVisible("page/label"));
    page->Hide();
    Seconds(1);
    EXPECT_FALSE(IsVisible("page/label"));
    // The active flag can't tell whether the page is shown, because it stays true after Hide; the
    // label's visibility can.
    EXPECT_TRUE(page->IsActiveSelf()) << "a hidden page stays active";
}

} // namespace
} // namespace pellinor
