/*
 * Declares the view that other squad code uses instead of the display panel itself. Listeners
 * attach to its events, which live as long as this object and so can be connected before the page
 * is loaded; the setters pass data the other way, to the panel. The private ids and flags record
 * what has been requested and connected, so that loading, unloading and subscribing can each tell
 * what is left to do.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/squad_models.h"
#include "game/data/enums/combat_character_enums.h"

namespace engine {
class Sprite;
}

namespace pellinor {

class ArenaUIModelConverter;
class EmptySquadCanvasVisualizer;
class UIPageLoader;
class UISquadDisplayPanel;
struct ArenaSquadModel;
struct PlayableCharacterData;
struct PlayerCharacterModel;

/// The squad display's view: it loads the page "SquadDisplay" into the squad canvas, relays its events, and turns a
/// squad into the cards and bonds that the page shows.
class SquadDisplayVisualizer : public Object {
public:
    // These events carry the same arguments as the panel events relayed into them, so a changed
    // signature has to be changed in both classes.
    Event<int> EventSquadNumberSelected;
    Event<> EventNextSquadButtonClicked;
    Event<> EventPreviousSquadButtonClicked;
    Event<> EventBeginDragCharacterCard;
    Event<> EventEndDragCharacterCard;
    Event<int, int> EventSwapCharacterCard;
    Event<> EventFormationButtonClicked;
    Event<> EventAutoFormationButtonClicked;
    Event<int> EventCharacterAreaButtonClicked;
    Event<> EventBonusElementButtonClicked;
    Event<> EventDeployButtonClicked;
    Event<> EventPactMemberButtonClicked;
    Event<> EventHideUIButtonClicked;
    Event<> EventShowUIButtonClicked;
    Event<> EventArenaMachinaButtonClicked;

    SquadDisplayVisualizer();
    ~SquadDisplayVisualizer() override;

    void Initialize();
    void Dispose();
    /// Calls back once the page and its icon atlases are there; never when the page has no panel.
    Routine LoadUISquadDisplay(Callback<> onLoadCompleted);
    void ShowDisplayPanel();

    void SetupSquad(const SquadInfo* squadInfo, const std::vector<Shared<PlayerCharacterModel>>& playerCharacterDatas,
                    const std::vector<Shared<PlayableCharacterData>>& characterDatas, int squadIndex,
                    bool isInteractable);
    void SetStageRecommendation(int level, const std::optional<std::vector<ElementTypeEnum>>& recommendElements);
    void SetStageNameText(const std::string& localizationKey,
                          const std::optional<std::vector<std::string>>& localizationParams);

    // Without a loaded panel these calls are dropped, not stored; make them after the load
    // callback.
    void SetActiveStageGroupObject(bool isActive);
    void SetActiveDeployButton(bool isActive);
    void SetActivePactMember(bool isActive);
    void SetActiveArenaButtonLayout(bool isActive);
    void SetUIForStoryMode();
    void SetupSquadNumbers(int count);
    void SetupBlitzSquadButtons();
    void ToggleSquadNumber(int squadIndex);
    void ToggleBlitzSquadButtons(int squadIndex);
    void ShowUI();
    void HideUI();
    void SetCharacterCardShowAuraOnPointerEnter(bool isShow);
    void SetAndOpenBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                       std::string_view bonusStatText);
    void CloseBonusElementTooltip();
    void SetAndOpenArenaBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                            std::string_view bonusStatText);
    void CloseArenaBonusElementTooltip();
    void SetActiveStageRecommendation(bool isActive);
    void SetActiveStageName(bool isActive);
    void SetDeployButtonStatus(bool canDeploy);
    void SetArenaModifiers(const std::optional<std::vector<std::string>>& modifierIds);
    void SetActiveArenaDeployButton(bool isActive);
    void SetArenaMachinaButtonStatus(bool isInteractable, bool isAutoMachinaActive);
    /// Hidden characters follow the opponent's rank.
    void SetArenaOpponentSquad(bool isActive, const ArenaSquadModel* opponentSquad, int opponentRank);

    // Null until the page is loaded and again after Dispose, so check it before use.
    const Ref<UISquadDisplayPanel>& Panel() const { return displayPanel; }

private:
    void Subscribe();
    void Unsubscribe();
    void Unload();
    Shared<Sprite> GetElementSprite(std::string_view name) const;
    void LogError(std::string_view message) const;

    Ref<UIPageLoader> uiPageLoader;
    // The converter is only declared in this header; destroying it needs the full type, so the
    // constructor and destructor are defined in the source file.
    std::unique_ptr<ArenaUIModelConverter> arenaModelConverter;
    Ref<UISquadDisplayPanel> displayPanel;
    // An empty id means nothing is requested; Unload skips it.
    Guid squadPageLoadedId;
    Guid atlasesLoadId;
    // Keeps the relays from being added twice or removed when none were added.
    bool isSubscribed = false;
    // Says that the page callback has run, not that it delivered a panel.
    bool isPageLoadDone = false;
};

} // namespace pellinor
