#pragma once

#include "engine/ui/image.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"
#include "journeys/dark_layer_check.h"
#include "support/engine/screen_driver.h"

#include <gtest/gtest.h>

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

} // namespace pellinor
