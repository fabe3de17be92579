#include "game/combat/results/widgets/ui_team_level.h"

#include "engine/core/format.h"

#include <algorithm>

namespace pellinor {

void UITeamLevel::Describe(Fields& fields) {
    fields("currentLevelText", currentLevelText);
    fields("currentXPText", currentXPText);
    fields("gainedXPText", gainedXPText);
    fields("levelUpText", levelUpText);
    fields("xpBar", xpBar);
}

void UITeamLevel::SetXPBar(float ratio) {
    xpBar->SetValueWithoutNotify(std::clamp(ratio, MIN_BAR_RATIO, MAX_BAR_RATIO));
}

float UITeamLevel::BarValue() const {
    return xpBar->Value();
}

void UITeamLevel::SetCurrentXPText(float currentXP, float maxXP) {
    const float shown = std::clamp(currentXP, 0.0f, std::max(0.0f, maxXP));
    currentXPText->SetText(Format("{0:0}", shown) + Format("/{0}", maxXP));
}

void UITeamLevel::SetGainedXPText(int gainedXP) {
    gainedXPText->SetActive(gainedXP > 0);
    if (gainedXP > 0)
        gainedXPText->SetText(Format("+{0}", gainedXP));
}

void UITeamLevel::SetCurrentLevelText(int currentLevel) {
    currentLevelText->SetText(std::to_string(currentLevel));
}

void UITeamLevel::SetLevelUpText(bool isActive) {
    levelUpText->SetActive(isActive);
}

void UITeamLevel::ShowFinal(const UIPlayerSummaryModel& model) {
    SetXPBar(Ratio(model.CurrentLevelXP, model.CurrentLevelMaxXP));
    SetCurrentXPText(model.CurrentLevelXP, model.CurrentLevelMaxXP);
    SetCurrentLevelText(model.CurrentLevel);
    SetLevelUpText(model.IsLevelUp);
}

Routine UITeamLevel::StartXPBarAnimationRoutine(UIPlayerSummaryModel model, Callback<> callback) {
    const float finalRatio = Ratio(model.CurrentLevelXP, model.CurrentLevelMaxXP);
    const float startRatio = Ratio(model.PreGameLevelXP, model.PreGameLevelMaxXP);
    SetXPBar(startRatio);
    if (model.IsLevelUp) {
        co_await XpBarAnimationProcess(startRatio, MAX_BAR_RATIO, model.PreGameLevelXP, model.PreGameLevelMaxXP,
                                       model.PreGameLevelMaxXP);
        SetXPBar(MIN_BAR_RATIO);
        SetCurrentXPText(0, model.CurrentLevelMaxXP);
        SetCurrentLevelText(model.CurrentLevel);
        SetLevelUpText(true);
        co_await XpBarAnimationProcess(MIN_BAR_RATIO, finalRatio, 0, model.CurrentLevelXP, model.CurrentLevelMaxXP);
    } else {
        co_await XpBarAnimationProcess(startRatio, finalRatio, model.PreGameLevelXP, model.CurrentLevelXP,
                                       model.PreGameLevelMaxXP);
    }
    if (callback)
        callback();
}

Routine UITeamLevel::XpBarAnimationProcess(float initialBarRatio, float targetBarRatio, float initialXp, float targetXp,
                                           float maxXp) {
    float value = initialBarRatio;
    const float xpSpan = targetXp - initialXp;
    const float ratioSpan = targetBarRatio - initialBarRatio;
    while (targetBarRatio > value) {
        co_await NextFrame();
        value = std::min(targetBarRatio, value + ANIMATION_SPEED * Clock::DeltaTime());
        SetXPBar(value);
        SetCurrentXPText(initialXp + (value - initialBarRatio) / ratioSpan * xpSpan, maxXp);
    }
    SetXPBar(targetBarRatio);
    SetCurrentXPText(targetXp, maxXp);
}

REGISTER_COMPONENT(UITeamLevel);

} // namespace pellinor
