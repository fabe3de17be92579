#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine/ui_test.h"

#include <functional>

namespace engine {
namespace {

/// Draws a square and then, while it is told to, fails halfway: the square is left in the list and the rest is not
/// drawn.
class FailingDraw : public UIComponent {
public:
    void Draw(DrawList& list, const DrawState&) override {
        list.AddQuad({0, 0, 30, 30}, nullptr, Color::RED);
        if (isFailing)
            throw std::runtime_error("a sprite that is not there yet");
        list.AddQuad({0, 40, 30, 30}, nullptr, Color::BLUE);
    }
    static inline bool isFailing = false;
};
REGISTER_COMPONENT(FailingDraw);

/// A canvas hands on what it painted until something that it draws changes, and a canvas painted anew hands on the
/// branches in which nothing changed. Checking, every kept canvas and every painting that handed on a branch is
/// painted wholly anew as well, and a picture that differs from the new one is counted.
class KeptPicture : public UITest {
protected:
    KeptPicture() { Service<CanvasSystem>().SetChecking(true); }
    ~KeptPicture() override { Service<CanvasSystem>().SetChecking(false); }

    /// The bytes of every vertex that the canvases hand to the renderer this frame.
    std::string Collect() {
        std::vector<CanvasDraw> draws;
        Service<CanvasSystem>().Collect(draws);
        std::string bytes;
        for (const CanvasDraw& draw : draws) {
            const std::vector<DrawList::Vertex>& vertices = draw.list->Vertices();
            bytes.append(reinterpret_cast<const char*>(vertices.data()), vertices.size() * sizeof(DrawList::Vertex));
            for (const DrawList::Run& run : draw.list->Runs())
                bytes += fmt::format("|{}", static_cast<const void*>(run.texture.get()));
        }
        return bytes;
    }

    /// A card of labels, bars and panels, and apart from it a panel and a badge with a label.
    void ShowCard() {
        Show(R"(<panel id="card" size="400 300" bg="#2A3550" radius="16" border="#8CF">
                  <text id="label" size="300 60" offset="0 80" fontSize="40" text="Ninety"/>
                  <bar id="bar" look="none" size="300 20" offset="0 0" bg="#0F0" track="#00F" value="0.5"/>
                  <panel id="badge" size="60" offset="150 120" bg="#F44" radius="30"/>
                  <panel id="group" size="200 60" offset="0 -90" bg="#FFF">
                    <panel id="inner" size="300 40" bg="#08F"/>
                  </panel>
                </panel>
                <panel id="other" size="100" offset="500 0" bg="#FF0"/>
                <panel id="far" size="40" offset="-500 0" bg="#F0F" radius="8"><text size="40" text="far"/></panel>)");
    }

    RectTransform* Rect(std::string_view id) { return Get<RectTransform>(id); }

    /// One change of each kind to what the card draws, each of which can follow the one before.
    std::vector<std::pair<std::string_view, std::function<void()>>> Changes() {
        return {
            {"text", [this] { Get<Text>("label")->SetText("Ten"); }},
            {"text colour", [this] { Get<Text>("label")->SetColor(Color::RED); }},
            {"typewriter", [this] { Get<Text>("label")->SetMaxVisibleCharacters(1); }},
            {"colour", [this] { Get<Image>("badge")->SetColor(Color::GREEN); }},
            {"alpha", [this] { Get<Image>("badge")->SetAlpha(0.5f); }},
            {"greyscale", [this] { Get<Image>("badge")->SetGreyscale(true); }},
            {"background", [this] { Get<Image>("card")->SetBackground(Color::BLUE); }},
            {"fill", [this] { Get<Image>("bar")->SetFillAmount(0.8f); }},
            {"group alpha", [this] { Rect("group")->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.3f); }},
            // Colours this close compare equal, but the bytes painted differ.
            {"group alpha by a hair",
             [this] { Rect("group")->GetSceneObject()->GetComponent<CanvasGroup>()->SetAlpha(0.29999995f); }},
            {"position", [this] { Rect("badge")->SetAnchoredPosition({100, 100}); }},
            {"size", [this] { Rect("badge")->SetSizeDelta({80, 40}); }},
            {"scale", [this] { Rect("card")->SetLocalScale({0.9f, 0.9f, 1}); }},
            {"rotation", [this] { Rect("badge")->SetLocalEulerAngles({0, 0, 30}); }},
            {"order", [this] { Rect("badge")->SetAsFirstSibling(); }},
            {"mask", [this] { Rect("group")->GetSceneObject()->AddComponent<RectMask>(); }},
            {"mask size", [this] { Rect("group")->SetSizeDelta({180, 50}); }},
            {"mask off", [this] { Rect("group")->GetSceneObject()->GetComponent<RectMask>()->SetEnabled(false); }},
            {"component off", [this] { Get<Image>("other")->SetEnabled(false); }},
            {"component on", [this] { Get<Image>("other")->SetEnabled(true); }},
            {"hidden", [this] { Rect("badge")->GetSceneObject()->SetActive(false); }},
            {"shown", [this] { Rect("badge")->GetSceneObject()->SetActive(true); }},
            {"moved to another parent", [this] { Rect("inner")->SetParent(Rect("card")); }},
            {"added",
             [this] { Build("<panel size='50' bg='#0FF'/>")->GetTransform()->SetParent(Rect("group"), false); }},
            {"destroyed", [this] { DestroyImmediate(Rect("other")->GetSceneObject()); }},
        };
    }
};

TEST_F(KeptPicture, EachKindOfChangeIsPaintedAndAnUnchangedCanvasIsKept) {
    ShowCard();
    CanvasSystem& canvases = Service<CanvasSystem>();
    std::string before = Collect();
    const int painted = canvases.PaintCount();
    EXPECT_EQ(Collect(), before);
    EXPECT_EQ(canvases.PaintCount(), painted) << "an unchanged canvas is kept";
    for (const auto& [kind, change] : Changes()) {
        SCOPED_TRACE(kind);
        const int stale = canvases.StaleCount();
        change();
        EXPECT_NE(Collect(), before) << "the change shows";
        // A label that was scaled is drawn again at its new size once it rests, a frame later.
        Collect();
        const int settled = canvases.PaintCount();
        before = Collect();
        EXPECT_EQ(canvases.PaintCount(), settled) << "kept once it rests";
        EXPECT_EQ(canvases.StaleCount(), stale) << "a kept picture is out of date";
    }
}

// With the far panel changing every frame the canvas is painted every frame, and it hands on every branch in which
// nothing changed; checking compares each such painting with one made wholly anew.
TEST_F(KeptPicture, BranchesInWhichNothingChangedAreHandedOnAndEachChangedOneIsPainted) {
    ShowCard();
    CanvasSystem& canvases = Service<CanvasSystem>();
    bool isFlipped = false;
    const auto changeFar = [&] {
        isFlipped = !isFlipped;
        Get<Image>("far")->SetColor(isFlipped ? Color::CYAN : Color::WHITE);
    };
    Collect();
    for (const auto& [kind, change] : Changes()) {
        SCOPED_TRACE(kind);
        const int stale = canvases.StaleCount(), kept = canvases.KeptBranchCount();
        change();
        for (int frame = 0; frame < 3; frame++) {
            changeFar();
            Collect();
        }
        EXPECT_GT(canvases.KeptBranchCount(), kept) << "unchanged branches are handed on";
        // A canvas kept whole is compared with one painted wholly anew, which also holds the joins of the branches.
        Collect();
        EXPECT_EQ(canvases.StaleCount(), stale) << "a branch handed on is out of date";
    }
}

// What changes in a hidden branch shows when the branch is shown again, within the same frame as well.
TEST_F(KeptPicture, AChangeInAHiddenBranchShowsWhenTheBranchComesBack) {
    ShowCard();
    CanvasSystem& canvases = Service<CanvasSystem>();
    Collect();
    const int stale = canvases.StaleCount();
    const std::vector<std::pair<std::string_view, std::function<void()>>> changes = {
        {"component off", [this] { Get<Image>("inner")->SetEnabled(false); }},
        {"component on", [this] { Get<Image>("inner")->SetEnabled(true); }},
        {"colour", [this] { Get<Image>("inner")->SetColor(Color::RED); }},
        {"hidden", [this] { Rect("inner")->GetSceneObject()->SetActive(false); }},
        {"shown", [this] { Rect("inner")->GetSceneObject()->SetActive(true); }},
    };
    for (const auto& [kind, change] : changes) {
        SCOPED_TRACE(kind);
        Rect("group")->GetSceneObject()->SetActive(false);
        change();
        Rect("group")->GetSceneObject()->SetActive(true);
        Collect();
        EXPECT_EQ(canvases.StaleCount(), stale) << "a kept picture is out of date";
    }
}

// A drawing that fails leaves nothing of itself in the picture, and the canvas is painted again each frame until it
// draws, although nothing marked it: what failed may draw once what it waited for is there.
TEST_F(KeptPicture, ADrawingThatFailsLeavesNothingOfItselfAndIsTriedAgainUntilItDraws) {
    ShowCard();
    CanvasSystem& canvases = Service<CanvasSystem>();
    const std::string without = Collect();
    Build("<panel id='failing' size='30'><FailingDraw/></panel>")->GetTransform()->SetParent(Rect("card"), false);
    const std::string drawn = Collect();
    ExpectError("Drawing a canvas: a sprite that is not there yet");
    // As when it is handed a sprite that is still on its way.
    FailingDraw::isFailing = true;
    Rect("failing")->MarkAppearanceChanged();
    const int stale = canvases.StaleCount();
    EXPECT_TRUE(Collect() == without) << "the half that was drawn is taken away";
    EXPECT_TRUE(Collect() == without);
    FailingDraw::isFailing = false;
    EXPECT_TRUE(Collect() == drawn) << "drawn once it can be";
    EXPECT_TRUE(Collect() == drawn);
    EXPECT_EQ(canvases.StaleCount(), stale) << "a kept picture is out of date";
}

} // namespace
} // namespace engine
