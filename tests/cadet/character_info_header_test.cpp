/*
 * Checks how the character header splits XP progress between the bar of the current level and the
 * bar of the previewed one, and which preview elements are visible. One screen serves all cases,
 * so each call has to overwrite what the previous one left, and the closing call without a preview
 * has to hide the preview elements again.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cadet/widgets/ui_character_stat_info_panels.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

using CharacterInfoHeader = UIKitTest;

// The thresholds are cumulative: level 5 runs from 100 to 200 XP, level 6 from 200 to 400, level 7 from 400 to 800.
TEST_F(CharacterInfoHeader, TheBarsFollowThePreviewedLevel) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel>
        <UICharacterInfo characterNameText="name" characterLevelText="level" characterLevelPreviewText="preview"
                         levelPreviewIcon="arrow" levelGuage="bar" levelPreviewGuage="previewBar" maxLevelSymbol="max"
                         roleText="role" roleInfoButton="roleButton"/>
        <text id="name"/><text id="level"/><text id="preview"/><object id="arrow"/>
        <image id="bar"/><image id="previewBar"/><object id="max"/>
        <text id="role"/><use id="roleButton" template="SecondaryButton"/></panel></canvas>)");
    UICharacterInfo& info = *screen->GetComponentInChildren<UICharacterInfo>();
    info.Init();
    const auto bar = [&](std::string_view id) { return screen->FindById(id)->GetComponent<Image>()->FillAmount(); };
    const auto shown = [&](std::string_view id) { return screen->FindById(id)->IsActiveSelf(); };
    struct Case {
        const char* what;
        int previewLevel;
        float previewXp, previewFrom, previewTo;
        bool isMax;
        float current, preview;
    };
    // The character stays at level 5 with 150 XP, halfway from 100 to 200. A preview of 180 gives
    // 0.8, and 500 in 400 to 800 gives 0.25, with the current bar emptied because the level is
    // left behind. At the maximum the preview bar is full whatever its XP: 200 in 200 to 400 would
    // otherwise give 0.
    for (const Case& c : {Case{"within the level", 5, 180, 100, 200, false, 0.5f, 0.8f},
                          Case{"two levels up", 7, 500, 400, 800, false, 0.f, 0.25f},
                          Case{"to the maximum from the level below", 6, 200, 200, 400, true, 0.5f, 1.f},
                          Case{"to the maximum two levels up", 7, 400, 400, 800, true, 0.f, 1.f}}) {
        SCOPED_TRACE(c.what);
        info.SetPreviewCharacterLevel(5, c.previewLevel, 150, c.previewXp, 100, 200, c.previewFrom, c.previewTo,
                                      c.isMax);
        EXPECT_FLOAT_EQ(bar("bar"), c.current);
        EXPECT_FLOAT_EQ(bar("previewBar"), c.preview);
        EXPECT_TRUE(shown("previewBar") && shown("preview") && shown("arrow"));
        EXPECT_EQ(shown("max"), c.isMax);
        EXPECT_EQ(screen->FindById("preview")->GetComponent<Text>()->GetText(), "Lv." + std::to_string(c.previewLevel));
    }
    // 900 lies halfway from 800 to 1000, so a full bar here can only come from the maximum flag.
    info.SetCharacterLevel(20, 900, 800, 1000, true);
    EXPECT_FLOAT_EQ(bar("bar"), 1.f) << "full at the maximum level";
    EXPECT_TRUE(shown("max"));
    EXPECT_FALSE(shown("previewBar") || shown("preview") || shown("arrow"));
    EXPECT_EQ(screen->FindById("level")->GetComponent<Text>()->GetText(), "Lv.20");
    info.Dispose();
}

} // namespace
} // namespace pellinor
