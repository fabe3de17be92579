#pragma once

#include "game/modes/arena/widgets/ui_arena_attack_panel.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class ArenaTopRankPopupModelConverter;
struct ArenaLeaderboardItemModel;

/// Shows, once per finished season, its best players and the player's own final rank. Its close event comes once the
/// popup has hidden and gone.
class ArenaTopRankPopupVisualizer : public BasePopupVisualizer<UIArenaSeasonRankPopup> {
public:
    static constexpr float HIDE_TIMEOUT = 1.2f;

    ArenaTopRankPopupVisualizer();
    ~ArenaTopRankPopupVisualizer() override;

    void Init() override;
    void Dispose() override;
    void ShowPopup(int previousSeasonPlayerRank, std::vector<Shared<ArenaLeaderboardItemModel>> items);
    void HideArenaTopRankPopup();

protected:
    void SubscribePopupEvents(UIArenaSeasonRankPopup& popup) override;
    void UnsubscribePopupEvents(UIArenaSeasonRankPopup& popup) override;

private:
    Routine HideRoutine(Ref<UIArenaSeasonRankPopup> popup);

    std::unique_ptr<ArenaTopRankPopupModelConverter> modelConverter;
    RoutineSlot hideRoutine;
    bool isSubscribed = false;
};

} // namespace pellinor
