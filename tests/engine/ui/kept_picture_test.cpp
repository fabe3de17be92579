#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine/ui_test.h"

#include <functional>

namespace engine {
namespace {

/// A canvas hands on what it painted until something that it draws changes. Checking, every kept canvas is painted
/// anew as well, and a kept picture that differs from the new one is counted.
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
};

TEST_F(KeptPicture, EachKindOfChangeIsPaintedAndAnUnchangedCanvasIsKept) {
    Show(R"(<panel id="card" size="400 300" bg="#2A3550" radius="16" border="#8CF">
              <text id="label" size="300 60" offset="0 80" fontSize="40" text="Ninety"/>
              <bar id="bar" look="none" size="300 20" offset="0 0" bg="#0F0" track="#00F" value="0.5"/>
              <panel id="badge" size="60" offset="150 120" bg="#F44" radius="30"/>
              <panel id="group" size="200 60" offset="0 -90" bg="#FFF">
                <panel id="inner" size="300 40" bg="#08F"/>
              </panel>
            </panel>
            <panel id="other" size="100" offset="500 0" bg="#FF0"/>)");
    CanvasSystem& canvases = Service<CanvasSystem>();
    const auto rect = [&](std::string_view id) { return Get<RectTransform>(id); };
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"text", [&] { Get<Text>("label")->SetText("Ten"); }},
        {"text colour", [&] { Get<Text>("label")->SetColor(Color::RED); }},
        {"typewriter", [&] { Get<Text>("label")->SetMaxVisibleCharacters(1); }},
        {"colour", [&] { Get<Image>("badge")->SetColor(Color::GREEN); }},
        {"alpha", [&] { Get<Image>("badge")->SetAlpha(0.5f); }},
        {"greyscale", [&] { Get<Image>("badge")->SetGreyscale(true); }},
        {"background", [&] { Get<Image>("card")->SetBackground(Color::BLUE); }},
        {"fill", [&] { Get<Image>("bar")->SetFillAmount(0.8f); }},
        {"group alpha", [&] { rect("group")->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.3f); }},
        {"position", [&] { rect("badge")->SetAnchoredPosition({100, 100}); }},
        {"size", [&] { rect("badge")->SetSizeDelta({80, 40}); }},
        {"scale", [&] { rect("card")->SetLocalScale({0.9f, 0.9f, 1}); }},
        {"rotation", [&] { rect("badge")->SetLocalEulerAngles({0, 0, 30}); }},
        {"order", [&] { rect("badge")->SetAsFirstSibling(); }},
        {"mask", [&] { rect("group")->GetSceneObject()->AddComponent<RectMask>(); }},
        {"mask off", [&] { rect("group")->GetSceneObject()->GetComponent<RectMask>()->SetEnabled(false); }},
        {"component off", [&] { Get<Image>("other")->SetEnabled(false); }},
        {"component on", [&] { Get<Image>("other")->SetEnabled(true); }},
        {"hidden", [&] { rect("badge")->GetSceneObject()->SetActive(false); }},
        {"shown", [&] { rect("badge")->GetSceneObject()->SetActive(true); }},
        {"moved to another parent", [&] { rect("inner")->SetParent(rect("card")); }},
        {"added", [&] { Build("<panel size='50' bg='#0FF'/>")->GetTransform()->SetParent(rect("group"), false); }},
        {"destroyed", [&] { DestroyImmediate(rect("other")->GetSceneObject()); }},
    };

    std::string before = Collect();
    const int painted = canvases.PaintCount();
    EXPECT_EQ(Collect(), before);
    EXPECT_EQ(canvases.PaintCount(), painted) << "an unchanged canvas is kept";
    for (const auto& [kind, change] : changes) {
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

} // namespace
} // namespace engine
