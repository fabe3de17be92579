#pragma once

#include "game/cadet/cadet_menu_types.h"
#include "game/cadet/cadet_navigation.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

class BaseGameEventServiceModule;
class CadetMenuHandler;
class CadetMenuSubstateController;
class CadetMenuVisualizer;
class CharacterManager;
class GameController;
class GameDataManager;
class GameEventServiceManager;
class LoadingVisualizer;
class UserDataManager;
struct AdditionalDataContainer;

/// What every tab of the character screen is created with; one instance serves all six.
struct CadetSubstateParam {
    IStateHandler* EventHandler = nullptr;
    pellinor::CadetMenuSubstateController* CadetSubstateController = nullptr;
    pellinor::GameController* GameController = nullptr;
    pellinor::CadetMenuHandler* CadetMenuHandler = nullptr;
};

/// The base of the character screen's tabs: the handler and its visualizers, the header's currencies, the preview
/// entry points and the report that the tab has loaded.
class BaseCadetMenuSubstate : public BaseState {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "cadet/module";

    Event<> EventLoadComponentCompleted;

    explicit BaseCadetMenuSubstate(const CadetSubstateParam& param);
    ~BaseCadetMenuSubstate() override;

    void Initialize() override;
    void Dispose() override;

    virtual CadetMenuSubstateTypeEnum CurrentSubstate() const { return CadetMenuSubstateTypeEnum::Error; }
    virtual void PopulateUI();
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel);
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewMaxLevel);
    virtual void ShowUI() {}
    virtual void SetSubmenu(CadetMenuSubmenuEnum subState);
    /// Answers whether the screen changed to that tab.
    bool SetState(StateKey state);
    virtual void CleanupStateCoroutines() {}
    virtual void OnNavigateToInventoryClicked(const Shared<AdditionalDataContainer>& additionalDataContainer);
    /// A row of a material's finder: to the act, the recipe or the shop it names, and back here after.
    void OnMaterialFinderDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation);
    bool IsDisposed() const { return isDisposed; }

protected:
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

    virtual void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                            bool isPreviewMaxLevel) = 0;
    virtual void PopulatePlayerCadetHeaderCurrencies();
    virtual std::string GetSelectedCharacterID() const;
    /// Hides the loading transition screen and tells the controller that the tab is ready.
    void TriggerEventLoadComponentCompleted();
    /// Registers the changes from this tab to every other one.
    void AddTransitionsToOtherTabs(std::initializer_list<CadetMenuSubstateTypeEnum> destinations);

    Ref<GameDataManager> gameDataManager() const;
    Ref<UserDataManager> userDataManager() const;
    Ref<CharacterManager> characterManager() const;
    Ref<GameEventServiceManager> gameEventServiceManager() const;
    CadetMode currentCadetMode() const;
    std::string selectedCharacterID() const { return GetSelectedCharacterID(); }
    /// Where the item can be had, as the rows of its finder; nothing without its data.
    Shared<MaterialFinderDropAreaModel> TryCreateMaterialFinderModel(const std::string& itemId) const;

    Ref<pellinor::LoadingVisualizer> LoadingVisualizer;
    Ref<pellinor::CadetMenuVisualizer> CadetMenuVisualizer;
    Ref<CadetMenuSubstateController> cadetSubStateController;
    Ref<GameController> gameController;
    Ref<CadetMenuHandler> cadetMenuHandler;
    Ref<BaseGameEventServiceModule> cadetEventServiceModule;
    bool isDisposed = false;
};

/// The machine of the character screen's six tabs. Creating it enters the stats tab at once.
class CadetMenuSubstateController : public StateController {
public:
    const int DEFAULT_STATE_TYPE;

    Event<> EventLoadStateComponentCompleted;

    CadetMenuSubstateController(GameController* gameController, CadetMenuHandler* cadetMenuHandler);

    void PopulateUI();
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel);
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewMaxLevel);
    void ShowUI();
    void Dispose() override;
    Ref<BaseCadetMenuSubstate> CurrentTab() const;

private:
    void OnTabLoaded() { EventLoadStateComponentCompleted(); }
};

} // namespace pellinor
