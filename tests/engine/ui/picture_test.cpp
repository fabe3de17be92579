#include "engine/render/window.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine/ui_test.h"

namespace engine {
namespace {

MATCHER_P(Shows, expected, "") {
    *result_listener << arg.ToHtml();
    return glm::distance(Vector3(arg.ToVector()), Vector3(expected.ToVector())) < 0.1f;
}

/// Pictures of elements on black. Points are in canvas units from the centre.
class Picture : public UITest {
protected:
    void Photograph(const std::string& xml) {
        Display();
        AssetLibrary::MountFile("framed.svg",
                                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 60" data-border="20">
            <rect width="60" height="60" fill="#FFF"/><rect x="20" y="20" width="20" height="20" fill="#F00"/></svg>)");
        Show("<panel bg='black'/>" + xml);
        picture = Shot();
    }

    Color At(float x, float y) const {
        const Vector2 pixel = RectTransform::Of(page)->LocalToScreen({x, y});
        return picture->GetPixel(ToInt(pixel.x), ToInt(pixel.y));
    }
    /// How many pixels of the element with this id come within 0.1 of the colour.
    int CountShowing(std::string_view id, Color colour) const {
        const Rect rect = Get<RectTransform>(id)->ScreenRect();
        int count = 0;
        for (int y = ToInt(rect.y); y < ToInt(rect.YMax()); ++y) {
            for (int x = ToInt(rect.x); x < ToInt(rect.XMax()); ++x) {
                const Color pixel = picture->GetPixel(x, y);
                count += glm::distance(Vector3(pixel.ToVector()), Vector3(colour.ToVector())) < 0.1f;
            }
        }
        return count;
    }

    TexturePtr picture;
};

// What an opaque picture over the whole screen hides is not drawn; what lies over it, or shows through it, still is.
TEST_F(Picture, AWholeScreenPictureHidesWhatIsUnderItOnlyWhereItIsOpaque) {
    Photograph(R"(<panel anchor="fill" bg="#0F0"/><image sprite="framed" anchor="fill"/>
                  <panel size="100" bg="#00F" alpha="0.5"/>)");
    EXPECT_THAT(At(0, 0), Shows(Color(0.5f, 0, 0.5f)));
    Photograph(R"(<panel anchor="fill" bg="#0F0"/><image sprite="framed" anchor="fill" alpha="0.5"/>)");
    EXPECT_THAT(At(0, 0), Shows(Color(0.5f, 0.5f, 0)));
    Photograph(R"(<panel anchor="fill" bg="#0F0"/><panel anchor="fill" bg="#F00" alpha="0.99"/>)");
    EXPECT_GT(At(0, 0).g, 0.0f);
}

// Paint under an opaque picture of the whole screen is not sent to be drawn, whatever lies over it; a picture that
// falls a unit short of an edge hides nothing.
TEST_F(Picture, PaintUnderAnOpaqueCoverIsLeftUndrawn) {
    AssetLibrary::MountFile("green.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 9">
        <rect width="16" height="9" fill="#0F0"/></svg>)");
    const auto drawCalls = [&](const std::string& xml) {
        Photograph(xml);
        return Display().GetStatistics().drawCalls;
    };
    const std::string under = R"(<image sprite="framed" size="100" offset="-300 0"/>)";
    const std::string over = R"(<panel size="100" offset="300 0" bg="#00F"/>)";
    const std::string cover = R"(<image sprite="green" anchor="fill"/>)";
    const int alone = drawCalls(cover + over);
    EXPECT_EQ(drawCalls(under + cover + over), alone);
    EXPECT_THAT(At(300, 0), Shows(Color::BLUE));
    EXPECT_THAT(At(-300, 0), Shows(Color::GREEN));
    for (const char* shortOfAnEdge : {"1 0", "-1 0", "0 1", "0 -1"}) {
        EXPECT_GT(drawCalls(under + fmt::format(R"(<image sprite="green" anchor="fill" offset="{}"/>)", shortOfAnEdge) +
                            over),
                  alone)
            << shortOfAnEdge;
    }
}

// Plain paint is drawn apart from textured paint, yet every pixel shows them in their order: a panel clear of the
// picture before it lies under the picture after it, and panels over that picture, or over such a panel, lie over
// it, in every frame.
TEST_F(Picture, PlainPanelsLieOverThePicturesBeforeThemAndUnderThoseAfterThem) {
    Photograph(R"(<image sprite="framed" size="300" offset="-400 0"/>
                  <panel size="400" offset="100 0" bg="#00F" alpha="0.5"/>
                  <image sprite="framed" size="200" offset="100 0"/>
                  <panel size="100" offset="100 0" bg="#0F0" alpha="0.5"/>
                  <panel size="100" offset="250 0" bg="#0F0" alpha="0.5"/>
                  <panel size="100" offset="320 0" bg="#00F"/>
                  <panel size="1400 100" offset="0 -300" bg="#00F"/>
                  <image sprite="framed" size="200" offset="-400 -300"/>)");
    for (int frame = 0; frame < 3; frame++) {
        picture = Shot();
        EXPECT_THAT(At(-400, 0), Shows(Color::RED)) << frame;
        EXPECT_THAT(At(-50, 0), Shows(Color(0, 0, 0.5f))) << frame;
        EXPECT_THAT(At(170, 0), Shows(Color::RED)) << frame;
        EXPECT_THAT(At(100, 0), Shows(Color(0.5f, 0.5f, 0))) << frame;
        EXPECT_THAT(At(285, 0), Shows(Color::BLUE)) << frame;
        EXPECT_THAT(At(-400, -300), Shows(Color::RED)) << frame;
        EXPECT_THAT(At(400, -300), Shows(Color::BLUE)) << frame;
    }
}

// The grey of a colour is its brightness, in plain paint and in a texture, beside paint left in colour.
TEST_F(Picture, AGreyscaleElementShowsTheBrightnessOfItsColours) {
    Photograph(R"(<panel size="200" offset="-300 0" bg="#F00" greyscale="true"/>
                  <image sprite="framed" size="300" offset="100 0" greyscale="true"/>
                  <panel size="100" offset="0 300" bg="#F00"/>)");
    EXPECT_THAT(At(-300, 0), Shows(Color(0.3f, 0.3f, 0.3f)));
    EXPECT_THAT(At(100, 0), Shows(Color(0.3f, 0.3f, 0.3f)));
    EXPECT_THAT(At(-40, 0), Shows(Color::WHITE));
    EXPECT_THAT(At(0, 300), Shows(Color::RED));
}

TEST_F(Picture, ASlicedImageKeepsItsBorderAndIsTintedFadedAndClipped) {
    Photograph(R"(<panel size="400" offset="-200 0" clip="true" alpha="0.5">
                    <image sprite="framed" size="600 300" offset="200 0" color="#FF0"/>
                  </panel>)");
    EXPECT_THAT(At(-290, 0), Shows(Color(0.5f, 0.5f, 0)));
    EXPECT_THAT(At(-270, 0), Shows(Color(0.5f, 0, 0)));
    EXPECT_THAT(At(10, 0), Shows(Color::BLACK));
}

// A clip follows its box's corners, rounded or cut, on screen where a mirror puts them and round a square clip within
// it, so that a square picture inside shows only within the box's shape.
TEST_F(Picture, AClipCutsAwayWhatLiesBeyondItsBoxsCorners) {
    const struct {
        const char* name;
        std::string xml;
        /// Whether each corner (top left, then clockwise) is rounded, and whether rounded rather than cut.
        std::array<bool, 4> isRounded;
        bool isCut;
    } CASES[] = {
        {"rounded",
         R"(<panel size="300" radius="60" clip="true"><panel anchor="fill" bg="#0F0"/></panel>)",
         {true, true, true, true},
         false},
        {"cut",
         R"(<panel size="300" radius="60" cut="true" clip="true"><panel anchor="fill" bg="#0F0"/></panel>)",
         {true, true, true, true},
         true},
        {"one corner, mirrored",
         R"(<panel size="300" radius="60 0 0 0" scale="-1 1 1" clip="true"><panel anchor="fill" bg="#0F0"/></panel>)",
         {false, true, false, false},
         false},
        {"a square clip and a picture within",
         R"(<panel size="300" radius="60" clip="true"><panel anchor="fill" clip="true">
              <image sprite="green" anchor="fill" scaling="stretch"/></panel></panel>)",
         {true, true, true, true},
         false},
    };
    AssetLibrary::MountFile("green.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 9">
        <rect width="16" height="9" fill="#0F0"/></svg>)");
    for (const auto& [name, xml, isRounded, isCut] : CASES) {
        Photograph(xml);
        EXPECT_THAT(At(0, 0), Shows(Color::GREEN)) << name;
        for (int corner = 0; corner < 4; corner++) {
            // Points from the top left corner of the box, turned to each corner in turn.
            const Vector2 side(corner == 0 || corner == 3 ? -1 : 1, corner < 2 ? 1 : -1);
            const auto at = [&](float x, float y) { return At(side.x * (150 - x), side.y * (150 - y)); };
            const bool isShown = !isRounded[corner];
            EXPECT_THAT(at(4, 4), Shows(isShown ? Color::GREEN : Color::BLACK)) << name << ", corner " << corner;
            // Within the arc, beyond the straight cut.
            EXPECT_THAT(at(20, 25), Shows(isShown || !isCut ? Color::GREEN : Color::BLACK))
                << name << ", corner " << corner;
            EXPECT_THAT(at(4, 150 - 70), Shows(Color::GREEN)) << name << ", corner " << corner;
            EXPECT_THAT(at(35, 40), Shows(Color::GREEN)) << name << ", corner " << corner;
        }
    }
}

TEST_F(Picture, FillsShowTheirShareOverTheTrack) {
    Photograph(R"(<bar look="none" size="400 60" offset="0 300" bg="#0F0" track="#00F" value="0.25"/>
                  <bar look="none" size="200" bg="#0F0" fillFrom="clockwise" value="0.25"/>)");
    EXPECT_THAT(At(-110, 300), Shows(Color::GREEN));
    EXPECT_THAT(At(-90, 300), Shows(Color::BLUE));
    EXPECT_THAT(At(90, 90), Shows(Color::GREEN));
    EXPECT_THAT(At(90, -20), Shows(Color::BLACK));
    EXPECT_THAT(At(-20, 90), Shows(Color::BLACK));
}

TEST_F(Picture, ASlicedFillShowsItsShareOfTheSlicesAndNothingBelowAThousandth) {
    // The frame's border is 20 units of white round a red middle; each image spans x from -900 to 900.
    Photograph(R"(<image id="none" sprite="framed" size="1800 100" offset="0 300" fillFrom="left" fillAmount="0.0009"/>
                  <image id="sliver" sprite="framed" size="1800 100" offset="0 150" fillFrom="left" fillAmount="0.001"/>
                  <image id="half" sprite="framed" size="1800 100" offset="0 0" fillFrom="left" fillAmount="0.5"/>
                  <image id="full" sprite="framed" size="1800 100" offset="0 -150" fillFrom="left"/>)");
    const int area = 1800 * 100;
    EXPECT_EQ(CountShowing("none", Color::BLACK), area);
    EXPECT_LT(CountShowing("sliver", Color::BLACK), area);
    EXPECT_GE(CountShowing("sliver", Color::BLACK), area - 3 * 100);

    EXPECT_THAT(At(-895, 0), Shows(Color::WHITE));
    EXPECT_THAT(At(-400, 0), Shows(Color::RED));
    EXPECT_THAT(At(-10, 0), Shows(Color::RED));
    EXPECT_THAT(At(10, 0), Shows(Color::BLACK));
    EXPECT_THAT(At(895, -150), Shows(Color::WHITE));
    const float shareOfTheMiddle = float(CountShowing("half", Color::RED)) / float(CountShowing("full", Color::RED));
    EXPECT_NEAR(shareOfTheMiddle, (900.0f - 20) / (1800 - 40), 0.02f);
}

TEST_F(Picture, ALabelTakesTheInkAroundItUnlessItHasAColour) {
    Photograph(R"(<panel ink="#F00">
                    <glyph name="checkbox-blank" size="200" offset="-200 0"/>
                    <glyph name="checkbox-blank" size="200" offset="200 0" color="white"/>
                  </panel>)");
    EXPECT_THAT(At(-200, 0), Shows(Color::RED));
    EXPECT_THAT(At(200, 0), Shows(Color::WHITE));
}

TEST_F(Picture, ParticlesAreDrawnInTheirPlaceAmongTheElements) {
    Photograph(R"(<uiparticles anchor="center" offset="300 0">
                    <ParticleSystem burst="8" rate="0" life="9" speed="0" size="200" color="#0F0" additive="false"/>
                  </uiparticles>
                  <panel size="200" offset="420 0" bg="#00F"/>)");
    Seconds(1);
    picture = Shot();
    EXPECT_THAT(At(300, 0), Shows(Color::GREEN));
    EXPECT_THAT(At(330, 0), Shows(Color::BLUE));
    EXPECT_THAT(At(150, 0), Shows(Color::BLACK));
}

TEST_F(Picture, AMissingSpriteOrFontStillShowsSomething) {
    Photograph(R"(<text id="sprite" size="300 120" offset="-300 0" fontSize="80" text="&lt;sprite=999>"/>
                  <text id="font" size="300 120" offset="300 0" fontSize="80" font="No Such Font" color="white"
                        text="Abc"/>)");
    EXPECT_GT(CountShowing("sprite", *Color::TryParseHtml("#f26bd0")), 100);
    EXPECT_GT(CountShowing("font", Color::WHITE), 100);
}

TEST_F(Picture, ATypewriterRevealShowsWholeCharactersOnly) {
    // Each Thai character here is a consonant with a vowel and a tone mark above it: a reveal of one shows all three.
    Photograph(R"(<text id="cut" size="500 160" offset="-300 0" fontSize="100" align="left" color="white" text="กี่ก้า"/>
                  <text id="whole" size="500 160" offset="300 0" fontSize="100" align="left" color="white" text="กี่"/>)");
    const int full = CountShowing("cut", Color::WHITE);
    const int first = CountShowing("whole", Color::WHITE);
    ASSERT_GT(first, 100);
    ASSERT_GT(full, first + 100);

    const Ref<Text> cut = Get<Text>("cut");
    cut->SetMaxVisibleCharacters(1);
    picture = Shot();
    EXPECT_EQ(CountShowing("cut", Color::WHITE), first);

    cut->SetMaxVisibleCharacters(0);
    picture = Shot();
    EXPECT_EQ(CountShowing("cut", Color::WHITE), 0);

    cut->SetMaxVisibleCharacters(99);
    picture = Shot();
    EXPECT_EQ(CountShowing("cut", Color::WHITE), full);
}

} // namespace
} // namespace engine
