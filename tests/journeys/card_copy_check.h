#pragma once

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"
#include "journeys/dark_layer_check.h"
#include "support/engine/screen_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace pellinor {

/// A battle lesson's frame holds a lit copy of the character's flash skill card: the copy is shown with that
/// character's portrait and skill icon over the real card, and the card's place reads as bright over the dark layer as
/// without it. (The drag that follows, made on the real card, holds that presses pass through the copy.)
inline void ExpectLitCardCopy(engine::ScreenDriver& driver, std::string_view slotPath, std::string_view cardPath,
                              std::string_view characterId) {
    ASSERT_TRUE(driver.IsVisible(slotPath)) << slotPath << " is shown";
    const Ref<UITutorialFlashSkillSlot> copy = driver.Find(slotPath)->GetComponent<UITutorialFlashSkillSlot>();
    ASSERT_TRUE(copy) << slotPath << " holds a copy of the card";
    EXPECT_EQ(copy->CharacterID(), characterId);
    EXPECT_TRUE(copy->Portrait()->GetSprite()) << slotPath << " shows the character's portrait";
    EXPECT_TRUE(copy->SkillIcon()->GetSprite()) << slotPath << " shows the skill's icon";
    ExpectReadsThroughDarkLayer(driver, "TutorialOverlayCanvas/blackOverlay", cardPath);
}

/// The copy lies on the real card at 16:9 and at 4:3: the copy's rectangle, its gauge's and, where the pair's bond
/// badge lies on the card, its badge's are those of the real card's, so nothing of the card shows round the copy.
template <class Test>
void ExpectCardCopyCoincides(Test& test, std::string_view slotPath, std::string_view cardPath,
                             std::optional<std::string_view> badgePath = std::nullopt) {
    const auto expectSame = [&](const std::string& copy, const std::string& real) {
        const Rect mine = test.RectOf(copy), theirs = test.RectOf(real);
        constexpr float PIXEL = 0.5f;
        EXPECT_NEAR(mine.x, theirs.x, PIXEL) << copy << " and " << real;
        EXPECT_NEAR(mine.y, theirs.y, PIXEL) << copy << " and " << real;
        EXPECT_NEAR(mine.width, theirs.width, PIXEL) << copy << " and " << real;
        EXPECT_NEAR(mine.height, theirs.height, PIXEL) << copy << " and " << real;
    };
    const auto expectAll = [&](const char* shape) {
        SCOPED_TRACE(shape);
        expectSame(std::string(slotPath), std::string(cardPath));
        expectSame(std::string(slotPath) + "/gaugeHolder", std::string(cardPath) + "/gaugeHolder");
        const Ref<UITutorialFlashSkillSlot> copy =
            test.Find(slotPath)->template GetComponent<UITutorialFlashSkillSlot>();
        ASSERT_TRUE(copy && copy->Gauge());
        EXPECT_TRUE(copy->Gauge()->IsReady()) << "the copy's gauge shows the ready card's frame and glow";
        if (badgePath) {
            ASSERT_TRUE(test.IsVisible(std::string(slotPath) + "/bondBadge")) << "the pair's badge is copied";
            expectSame(std::string(slotPath) + "/bondBadge", std::string(*badgePath));
            const Ref<UIGameplayBond> badge = copy->BondBadge(),
                                      real = test.Find(*badgePath)->template GetComponent<UIGameplayBond>();
            ASSERT_TRUE(badge && real);
            EXPECT_TRUE(badge->IsFriend() == real->IsFriend() && badge->IsRival() == real->IsRival())
                << "the copied badge shows the pair's mark";
        } else {
            EXPECT_FALSE(test.IsVisible(std::string(slotPath) + "/bondBadge"));
        }
    };
    expectAll("16:9");
    engine::Screen& screen = Service<engine::Screen>();
    const int width = screen.Width(), height = screen.Height();
    screen.SetSize(1440, 1080);
    test.Seconds(0.1);
    expectAll("4:3");
    screen.SetSize(width, height);
    test.Seconds(0.1);
}

/// A lesson's drag guide stands over the card that it asks to drag, wherever the card lies: at 16:9, 4:3 and 21:9,
/// and with the battle's row of cards moved, as it is when the battle screen slides back in. A guide that leans
/// towards a mark keeps its middle over the card and points at the mark.
template <class Test>
void ExpectGuideKeepsToItsCard(Test& test, std::string_view guidePath, std::string_view cardPath,
                               std::optional<std::string_view> markPath = std::nullopt) {
    const std::string guide(guidePath), card(cardPath);
    const auto expectOver = [&](const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(test.IsVisible(guide));
        const Rect arrow = test.RectOf(guide), under = test.RectOf(card);
        EXPECT_NEAR(arrow.Center().x, under.Center().x, 1) << "the guide stands beside the card";
        if (!markPath) {
            EXPECT_GT(arrow.y, under.YMax()) << "the guide lies on the card";
            EXPECT_LT(arrow.y, under.YMax() + under.height / 2) << "the guide stands far above the card";
            return;
        }
        EXPECT_GT(arrow.Center().y, under.YMax()) << "the guide's middle lies on the card";
        const auto* piece = RectTransform::Of(test.Find(guide).Get());
        ASSERT_TRUE(piece);
        const Vector3 up = piece->Rotation() * Vector3(0, 1, 0);
        const Vector2 towards = test.RectOf(*markPath).Center() - arrow.Center();
        EXPECT_GT(glm::dot(glm::normalize(Vector2(up)), glm::normalize(towards)), 0.999f)
            << "the guide points away from the mark";
    };
    engine::Screen& screen = Service<engine::Screen>();
    const int width = screen.Width(), height = screen.Height();
    for (const auto& [w, h] : {std::pair{1280, 720}, {1440, 1080}, {2520, 1080}}) {
        screen.SetSize(w, h);
        test.Seconds(0.3);
        expectOver(fmt::format("at {}x{}", w, h));
    }
    screen.SetSize(width, height);
    test.Seconds(0.3);
    auto* row = RectTransform::Of(test.Find("flashSkillPanel").Get());
    ASSERT_TRUE(row);
    const Vector2 place = row->AnchoredPosition();
    row->SetAnchoredPosition(place + Vector2(-150, 30));
    test.Frames(2);
    expectOver("with the row moved");
    row->SetAnchoredPosition(place);
    test.Frames(2);
}

} // namespace pellinor
