#include "engine/render/draw_list.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"
#include "support/engine/ui_test.h"

namespace engine {
namespace {

using SharedTextPictures = UITest;

/// The texture of each run of triangles that the page's canvas hands to the renderer.
std::vector<const Texture*> TexturesOf(const Ref<SceneObject>& page) {
    std::vector<CanvasDraw> draws;
    Service<CanvasSystem>().Collect(draws);
    std::vector<const Texture*> textures;
    for (const CanvasDraw& draw : draws) {
        for (const DrawList::Run& run : draw.list->Runs()) {
            if (run.texture)
                textures.push_back(run.texture.get());
        }
    }
    return textures;
}

// A label that shows what another has drawn, alike in every way that the picture shows, takes that picture instead
// of drawing its own; any such difference draws one of its own.
TEST_F(SharedTextPictures, ALabelAlikeToAnotherTakesItsPictureAndAnyDifferenceDrawsItsOwn) {
    constexpr std::string_view FIRST =
        R"(size="300 80" fontSize="40" outlineWidth="3" outline="#000" color="#FED" text="Ninety 4711")";
    struct Case {
        const char* what;
        std::string second;
        bool isShared;
    };
    const Case cases[] = {
        {"alike, elsewhere", std::string(FIRST), true},
        {"other text", R"(size="300 80" fontSize="40" outlineWidth="3" outline="#000" color="#FED" text="Ninety 4712")",
         false},
        {"other size", R"(size="300 80" fontSize="41" outlineWidth="3" outline="#000" color="#FED" text="Ninety 4711")",
         false},
        {"other weight",
         R"(size="300 80" fontSize="40" weight="800" outlineWidth="3" outline="#000" color="#FED" text="Ninety 4711")",
         false},
        {"other colour",
         R"(size="300 80" fontSize="40" outlineWidth="3" outline="#000" color="#FEE" text="Ninety 4711")", false},
        {"other outline",
         R"(size="300 80" fontSize="40" outlineWidth="2" outline="#000" color="#FED" text="Ninety 4711")", false},
        {"wrapped in a narrower room",
         R"(size="120 80" fontSize="40" outlineWidth="3" outline="#000" color="#FED" text="Ninety 4711")", false},
        {"scaled",
         R"(size="300 80" fontSize="40" outlineWidth="3" outline="#000" color="#FED" text="Ninety 4711" scale="2")",
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        if (page)
            DestroyImmediate(page.Get());
        Show(fmt::format(R"(<text id="first" offset="-400 0" {}/><text id="second" offset="400 0" {}/>)", FIRST,
                         each.second));
        // Two labels with one picture are drawn in one run of it.
        EXPECT_EQ(TexturesOf(page).size(), each.isShared ? 1u : 2u);
        EXPECT_EQ(Get<Text>("second")->RasterCount(), each.isShared ? 0 : 1);
    }
}

// A label drawn again with a text that it showed a moment ago takes the picture that it drew then.
TEST_F(SharedTextPictures, ALabelBackToATextItShowedTakesThePictureItDrewThen) {
    Show(R"(<text id="count" size="300 80" fontSize="40" outlineWidth="3" outline="#000" text="Count 815"/>)");
    const Texture* first = TexturesOf(page).at(0);
    const Ref<Text> count = Get<Text>("count");
    count->SetText("Count 816");
    Frame();
    EXPECT_NE(TexturesOf(page).at(0), first);
    count->SetText("Count 815");
    Frame();
    EXPECT_EQ(TexturesOf(page).at(0), first);
    EXPECT_EQ(count->RasterCount(), 2);
}

} // namespace
} // namespace engine
