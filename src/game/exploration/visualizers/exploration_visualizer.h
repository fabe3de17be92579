#pragma once

#include "engine/core/guid.h"
#include "game/lobby/visualizers/lobby_main_visualizer.h"

namespace engine {
class RectTransform;
}

namespace pellinor {

struct HangoutCharacterInfoModel;

/// The headquarters' face of the lobby's main page: besides what the lobby shows, the hangout button, the way back
/// to the lobby, the on-screen stick and the list of the day's characters.
class ExplorationVisualizer : public LobbyMainVisualizer {
public:
    static constexpr int DESELECTED_HANGOUT_CHARACTER_INDEX = -1;

    const std::string HANGOUT_ATLAS_NAME;
    const std::string HANGOUT_AVAILABLE_EMOJI_NAME;

    Event<> EventHangoutButtonClicked;
    Event<> EventLobbyButtonClicked;
    Event<bool> EventShowHideButtonClicked;
    Event<int> EventHangoutPanelCharacterNodeClicked;

    ExplorationVisualizer();
    void Subscribe() override;
    void Unsubscribe() override;

    void ShowHeadquarterPanel();
    /// The parts of the headquarters' face that the balloons must not stand over; empty without the main page.
    std::vector<Ref<RectTransform>> HeadquarterCoveringRects() const;
    void ShowHangoutCharacterPanel();
    void HideHangoutCharacterPanel();
    void ShowHangoutButton();
    void HideHangoutButton();
    void SetSelectedHangoutCharacter(int index);
    void DeselectedHangoutCharacter() { SetSelectedHangoutCharacter(DESELECTED_HANGOUT_CHARACTER_INDEX); }
    void ResetJoystick();
    SceneObject* GetGraphicRaycaster() const;
    /// A character without icon data is left out.
    void PopulateHangoutCharacterPanel(const std::vector<HangoutCharacterInfoModel>& infos);
    void ForceUpdateHangoutCharacterPanelStatus(bool isShow);
    Guid PreloadAtlas(const std::vector<std::string>& characterIds, Callback<> callback);
    void UnPreloadAtlas(Guid id);

protected:
    void LogError(std::string_view message) const override;
};

} // namespace pellinor
