/*
 * Declares the HP display of an arena match and the per-side model that fills it. The owner passes
 * totals it has already summed, then reports changes by faction; the group adds nothing up itself.
 * A single flag, isDisposed, decides whether Init, Dispose and the team set-up take effect.
 */
#pragma once

#include "game/combat/presentation/widgets/ui_character_bar.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class UIGameplayTimer;

/// One side's total over an arena battle.
struct UIArenaTeamBarModel {
    float HP = 0;
    float MaxHP = 0;
    // May be null, in which case the bar gets default colours.
    Shared<CharacterBarColorModel> CharacterBarColors;
    std::string Name;
};

/// The two sides' total HP bars with their names, and the match timer, over an arena battle.
class UIMatchFactionInfoGroup : public Component {
public:
    // Passed to both bars as their status limit: a bar here stands for a whole side, not for one
    // character.
    static constexpr int MAX_STATUS_ON_BAR = 0;

    void Describe(Fields& fields) override;
    void Init();
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void Dispose();
    void InitPlayerTeamInfo(const UIArenaTeamBarModel& model) { InitTeamInfo(playerTeamBar, playerTeamName, model); }
    void InitEnemyTeamInfo(const UIArenaTeamBarModel& model) { InitTeamInfo(enemyTeamBar, enemyTeamName, model); }
    void InitTimer(float remainingTime);
    void OnDamageTaken(float hpBefore, float hpAfter, GameplayFactionEnum faction);
    void OnHealingReceived(float newValue, GameplayFactionEnum faction);
    void OnMaxHPUpdated(float maxAfter, float hpAfter, GameplayFactionEnum faction);

    bool IsDisposed() const { return isDisposed; }
    const Ref<UICharacterBar>& PlayerTeamBar() const { return playerTeamBar; }
    const Ref<UICharacterBar>& EnemyTeamBar() const { return enemyTeamBar; }

private:
    void InitTeamInfo(const Ref<UICharacterBar>& bar, const Ref<Text>& name, const UIArenaTeamBarModel& model);
    UICharacterBar* BarOf(GameplayFactionEnum faction, std::string_view operation) const;

    Ref<UICharacterBar> playerTeamBar, enemyTeamBar;
    Ref<Text> playerTeamName, enemyTeamName;
    // Optional in the layout; without it InitTimer does nothing.
    Ref<UIGameplayTimer> timer;
    // Starts true so that the first Init passes its guard and a Dispose before any Init is
    // ignored.
    bool isDisposed = true;
};

} // namespace pellinor
