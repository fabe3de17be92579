#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class GameDataManager;
struct PlayerCharacterModel;
struct TasksObjectiveProgressionModel;
struct TasksTypeEnum;
class UIMainMenu;
struct UIMainMenuTaskNodeModel;

/// Loads the lobby's main panel and drives what the main menu and the exploration view share of it: the counters,
/// the player's strip, the task nodes and the popup in which the player picks the character who walks with them.
/// It holds no game logic; its owner computes the values.
class LobbyMainVisualizer : public Object {
public:
    static constexpr std::string_view XP_FORMAT = "{0}/{1}";

    Event<std::string> EventCurrencyPlusButtonClicked;
    Event<> EventProfileButtonClicked;
    Event<> EventRecurringTaskNodeClicked;
    Event<> EventSpecialEventTaskNodeClicked;
    Event<> EventChangeExplorationCharacterButtonClicked;
    Event<> EventChangeExplorationCharacterConfirmButtonClicked;
    Event<> EventChangeExplorationCharacterCancelButtonClicked;
    Event<> EventChangeExplorationCharacterCloseButtonClicked;
    Event<> EventChangeExplorationCharacterBackgroundButtonClicked;
    /// The place of the node among those shown.
    Event<int> EventChangeExplorationCharacterNodeClicked;

    /// The counters shown, and those of them whose plus button is active.
    static const std::vector<CurrencyId>& DefaultActiveCurrencies();
    static bool IsRefillableCurrency(CurrencyId currency);

    ~LobbyMainVisualizer() override;

    virtual void Init();
    virtual void Dispose();
    /// Loads the panel once; calls back once it is there, and never when what arrived is not the panel.
    Routine LoadUIPanelComponents(Callback<> callback = {});
    virtual void Subscribe();
    virtual void Unsubscribe();

    bool HasUIPanel() const { return hasUIPanel; }
    bool HasSubscribed() const { return hasSubscribed; }
    Ref<UIMainMenu> MainMenuPanel() const { return mainMenuPanel; }

    void UpdateCurrenciesData();
    void SetStaminaText(int currentStamina);
    void ShowStaminaCurrencyGainEffect();
    void SetSoftCurrencyText(int amount);
    void SetHardCurrencyText(int amount);
    void SetProfileIcon(const std::string& atlasName, const std::string& spriteName);
    void SetNameText(const std::string& name);
    void SetXPDetailText(float currentXP, float nextLevelXPRequired);
    void SetMasterLevelText(const std::string& levelText);
    void SetSliderValue(float value);
    void SetPlayerCodeText(const std::string& playerCode);
    void ShowEventDecorations();
    void HideEventDecorations();
    /// A node without a model to show is hidden.
    void PopulateRecurringTaskNode(TasksTypeEnum taskType, bool isTaskCompleted,
                                   const Shared<TasksObjectiveProgressionModel>& progressModel);
    void PopulateSpecialEventTaskNode(const std::string& tagLocalizationKey, bool isTaskCompleted,
                                      const Shared<TasksObjectiveProgressionModel>& progressModel);
    void HideRecurringTaskNode();
    void HideSpecialEventTaskNode();
    /// The characters without asset data are left out, so the nodes after one sit a place lower. Answers the ids of
    /// the nodes in their order.
    std::vector<std::string> PopulateCharacterSelectPopup(const std::string& selectedCharacterId,
                                                          const std::vector<Shared<PlayerCharacterModel>>& owned);
    void ShowCharacterSelectPopup();
    void HideCharacterSelectPopup();

protected:
    virtual void LogError(std::string_view message) const;

    Ref<GameDataManager> gameDataManager;
    PageHandle<UIMainMenu> panelPage;

private:
    void OnPanelLoaded();
    [[nodiscard]] std::optional<UIMainMenuTaskNodeModel>
    ConvertToUIMainMenuTaskNodeModel(const Shared<TasksObjectiveProgressionModel>& progressModel,
                                     std::string_view tagLocalizationKey, bool isTaskCompleted) const;

    Ref<UIMainMenu> mainMenuPanel;
    bool hasUIPanel = false;
    bool hasSubscribed = false;
};

} // namespace pellinor
