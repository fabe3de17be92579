#include "support/engine/ui_test.h"

namespace engine {
namespace {

using TextOverlap = UITest;

// Two labels on a row, the second moved onto the first unless the case says otherwise, with what lies between them.
TEST_F(TextOverlap, LettersThatRunIntoOthersAreFoundUnlessSomethingSolidLiesBetween) {
    struct Case {
        const char* what;
        const char* between;
        float secondX;
        bool isFault;
    };
    const Case cases[] = {
        {"side by side", "", 700, false},
        {"one on the other", "", 140, true},
        {"wide boxes, short words", "", 420, false},
        {"a faint panel over the first", R"(<panel anchor="top-left" size="600 120" offset="60 -80" bg="navy 0.5"/>)",
         140, true},
        {"a solid panel over the first", R"(<panel anchor="top-left" size="600 120" offset="60 -80" bg="navy"/>)", 140,
         false},
        {"a popup's backdrop between", R"(<panel anchor="fill" bg="abyss 0.6"/>)", 140, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        if (page)
            DestroyImmediate(page.Get());
        Show(fmt::format(R"(<text id="first" anchor="top-left" size="600 80" offset="100 -100" text="Stage name"/>
                           {}
                           <text id="second" anchor="top-left" size="600 80" offset="{} -100" text="02:53"/>)",
                         each.between, each.secondX));
        EXPECT_EQ(!OverlappingTexts().empty(), each.isFault) << testing::PrintToString(OverlappingTexts());
    }
}

// A label that runs past the edge of a clipping list meets only what lies in the part that is shown.
TEST_F(TextOverlap, WhatAListsMaskHidesMeetsNothing) {
    for (const bool isClipped : {false, true}) {
        SCOPED_TRACE(isClipped ? "clipped" : "unclipped");
        if (page)
            DestroyImmediate(page.Get());
        Show(fmt::format(R"(<panel anchor="top-left" size="200 80" offset="100 -100" clip="{}">
                             <text id="first" anchor="top-left" size="600 80" text="Stage name of the first act"/>
                           </panel>
                           <text id="second" anchor="top-left" size="300 80" offset="320 -100" text="02:53"/>)",
                         isClipped));
        EXPECT_EQ(OverlappingTexts().empty(), isClipped) << testing::PrintToString(OverlappingTexts());
    }
}

} // namespace
} // namespace engine
