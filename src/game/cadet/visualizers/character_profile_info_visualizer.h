#pragma once

#include "engine/core/guid.h"
#include "game/cadet/widgets/ui_character_profile_panel.h"

namespace pellinor {

class GameDataManager;
class UIPageLoader;

/// The profile tab's view: it loads the profile page, preloads the card's atlases and turns the game data's profile
/// record into the page's model.
class CharacterProfileInfoVisualizer : public Object {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    void Init();
    void Load();
    /// Calls back once every atlas is there; at once, with the empty id, when there is none to load.
    Guid PreloadAtlas(const std::string& characterId, Callback<> callback);
    Set<std::string> GetAtlasesToPreload(const std::string& characterId) const;
    void UnPreloadAtlas(Guid id);
    void PopulateProfilePanel(const std::string& characterId);
    /// None for a character without a profile record, a playable record or an element.
    [[nodiscard]] std::optional<UICharacterProfilePanelModel>
    ConvertDataToUIProfileModel(const std::string& characterId) const;
    /// The day with its suffix in {0} and the month in {1}.
    static std::string GetBirthDateText(int day, const std::string& localizationMonthKey);
    void Show();
    void Hide();
    void Depopulate();
    void Unload();
    void Subscribe() {}
    void Unsubscribe() {}
    void Dispose();

    State CurrentState() const { return currentState; }
    const Ref<UIPlayerCharacterProfilePanel>& MainPanel() const { return mainPanel; }

private:
    Routine LoadPlayerCharacterProfilePanel();
    void LogError(std::string_view message) const;

    State currentState = State::None;
    Ref<UIPageLoader> uiPageLoader;
    Ref<UIPlayerCharacterProfilePanel> mainPanel;
    Ref<GameDataManager> gameDataManager;
    RoutineSlot loadPageRoutine;
    bool isLoadPageCalled = false;
    bool isPageArrived = false;
    Guid playerCharacterProfileLoadedId;
};

} // namespace pellinor
