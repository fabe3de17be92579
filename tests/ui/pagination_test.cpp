#include "engine/animation/animator.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/transclusent_blur.h"
#include "game/ui/widgets/ui_pagination_button.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class Pagination : public UIKitTest {};

TEST_F(Pagination, ADotAsksForItsPageOnceAndNotAfterItsRelease) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel anchor="center" size="auto" layout="row">
        <use id="first" template="PaginationButton"/><use id="second" template="PaginationButton"/></panel></canvas>)");
    const Ref<UIPaginationButton> first = screen->FindById("first")->GetComponent<UIPaginationButton>();
    const Ref<UIPaginationButton> second = screen->FindById("second")->GetComponent<UIPaginationButton>();
    std::vector<int> asked;
    for (const auto& dot : {first, second})
        dot->EventButtonClicked.Add(&listener, [&](int page) { asked.push_back(page); });
    first->Init(0);
    second->Init(4);
    first->Dispose();
    first->Init(7);
    PressButton("first");
    PressButton("second");
    EXPECT_EQ(asked, (std::vector<int>{7, 4}));

    second->TriggerSelectAnimation();
    Seconds(0.3);
    EXPECT_TRUE(second->GetSceneObject()->GetComponent<Animator>()->IsInState("Selected"));
    second->TriggerDeselectAnimation();
    Seconds(0.3);
    EXPECT_TRUE(second->GetSceneObject()->GetComponent<Animator>()->IsInState("Faded"));

    second->Dispose();
    PressButton("second");
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(UISpriteAtlasEnum::FromString("ItemIconAtlas"), UISpriteAtlasEnum::ItemTierBackgroundAtlas);
    EXPECT_EQ(UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName, "ItemsIcon_Atlas");
}

TEST_F(Pagination, ATranslucentPanelBlursWhatTheUICameraShows) {
    const Ref<SceneObject> screen = Build(
        R"(<canvas><panel id="glass" bg="navy 0.4"><TransclusentBlur translucentImage="glass"/></panel></canvas>)");
    Frame();
    EXPECT_TRUE(screen->FindById("glass")->GetComponent<Image>()->IsBlurred());
}

} // namespace
} // namespace pellinor
