#pragma once

#include "engine/ui/slider.h"
#include "game/combat/results/models/result_summary_models.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The player's level, experience text and bar, which counts up through a level-up after a victory.
class UITeamLevel : public Component {
public:
    static constexpr float MIN_BAR_RATIO = 0;
    static constexpr float MAX_BAR_RATIO = 1;
    /// Bar fractions per second.
    static constexpr float ANIMATION_SPEED = 0.65f;

    void Describe(Fields& fields) override;

    void SetXPBar(float ratio);
    void SetCurrentXPText(float currentXP, float maxXP);
    void SetGainedXPText(int gainedXP);
    void SetCurrentLevelText(int currentLevel);
    void SetLevelUpText(bool isActive);
    /// The end of the count: final bar, level, experience and level-up marker.
    void ShowFinal(const UIPlayerSummaryModel& model);

    /// Fills the bar once in the old level's scale on a level-up, then counts to the final share under the new level.
    Routine StartXPBarAnimationRoutine(UIPlayerSummaryModel playerSummaryModel, Callback<> callback);
    Routine XpBarAnimationProcess(float initialBarRatio, float targetBarRatio, float initialXp, float targetXp,
                                  float maxXp);

    /// A full bar stands for a level with nothing left to gather (the cap).
    static float Ratio(float xp, float maxXp) { return maxXp > 0 ? xp / maxXp : MAX_BAR_RATIO; }
    float BarValue() const;

private:
    Ref<Text> currentLevelText;
    Ref<Text> currentXPText;
    Ref<Text> gainedXPText;
    Ref<SceneObject> levelUpText;
    Ref<Slider> xpBar;
};

} // namespace pellinor
