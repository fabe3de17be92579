/*
 * Puts the lobby's main panel on screen and turns plain values into the texts and models that
 * panel displays. Loading comes first: LoadUIPanelComponents fetches the page, OnPanelLoaded
 * stores the panel, and Subscribe can then hand the panel's clicks on to this object's own events.
 * Most setters dereference the stored panel without a check, so they need a finished load that has
 * not been followed by Dispose. Game data, fetched in Init, supplies the stamina limit, the task
 * descriptions and the character icons. Where such data is missing for a task node or a character,
 * the error is logged and that element is hidden or left out.
 */
#include "game/lobby/visualizers/lobby_main_visualizer.h"

#include "game/backend/models/tasks_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/waits.h"
#include "game/lobby/widgets/ui_main_menu.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"

namespace pellinor {
namespace {

// The LocalizationKeys entries are lookup keys, not display text. Most are resolved here through
// LocalizationHelper, while the popup's header and confirm keys are handed on as keys inside its
// model.
constexpr std::string_view STAMINA_FORMAT_KEY = LocalizationKeys::ANIMA_POWER_FORMAT;
constexpr std::string_view PLAYER_CODE_KEY = LocalizationKeys::MainMenu::PlayerProfile::UID;
constexpr std::string_view CHARACTER_POPUP_HEADER_KEY = LocalizationKeys::MainMenu::CharacterSelect::HEADER;
constexpr std::string_view CHARACTER_POPUP_CONFIRM_KEY = LocalizationKeys::MainMenu::CharacterSelect::CONFIRM_BUTTON;
constexpr std::string_view TASK_COMPLETE_KEY = LocalizationKeys::MainMenu::TASK_COMPLETE;
constexpr std::string_view CURRENCY_ICON_ATLAS = "DefaultTextIcon";
constexpr std::string_view POPUP_ICON_ATLAS = "PopupIcon_Atlas";
constexpr std::string_view CHARACTER_SELECT_POPUP_ICON = "ProfileImage_Popup_Icon";

std::string WithThousands(int amount) {
    return LocalizationHelper::GetStringWithCommaFromIntNumber(amount);
}

} // namespace

// The order of this list is the order in which UpdateCurrenciesData builds the header models. The
// function-local static is built on the first call, and the returned reference stays valid
// afterwards.
const std::vector<CurrencyId>& LobbyMainVisualizer::DefaultActiveCurrencies() {
    static const std::vector<CurrencyId> CURRENCIES = {CurrencyId::StaminaCurrency, CurrencyId::SoftCurrency,
                                                       CurrencyId::HardCurrency};
    return CURRENCIES;
}

// Decides which counters get an active plus button. Of the three default currencies, stamina and
// hard currency do and soft currency does not.
bool LobbyMainVisualizer::IsRefillableCurrency(CurrencyId currency) {
    return currency == CurrencyId::StaminaCurrency || currency == CurrencyId::HardCurrency;
}

LobbyMainVisualizer::~LobbyMainVisualizer() = default;

// Must run before SetStaminaText, the task node methods and PopulateCharacterSelectPopup, since
// they read game data through this pointer without checking it.
void LobbyMainVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void LobbyMainVisualizer::Dispose() {
    // The panel was obtained from panelPage, so it is disposed while the handle still holds the
    // page, and the pointer is cleared after the release.
    if (mainMenuPanel)
        mainMenuPanel->Dispose();
    panelPage.Release();
    mainMenuPanel = nullptr;
    // Clearing the flag lets a later LoadUIPanelComponents start a new load; left set, that call
    // would skip loading and find a null panel.
    hasUIPanel = false;
    gameDataManager = nullptr;
}

Routine LobbyMainVisualizer::LoadUIPanelComponents(Callback<> callback) {
    // A call made while the page is loading starts no second load and simply joins the wait below.
    // The second callback raises the flag without storing a panel, so a load that yields nothing
    // still ends the wait.
    if (!hasUIPanel && !panelPage.IsLoading())
        panelPage.Load(UIPageEnum::MainMenu, Bind(this, &LobbyMainVisualizer::OnPanelLoaded),
                       Bind(this, [this] { hasUIPanel = true; }));
    co_await WaitUntil([this] { return hasUIPanel; });
    // The flag says that loading has ended, not that it succeeded, so the pointer is tested
    // separately. After a failure the flag stays set, and further calls come straight here and log
    // again until Dispose resets it.
    if (!mainMenuPanel) {
        LogError("LoadUIPanelComponents: Loading process is completed but the result is null");
        co_return;
    }
    if (callback)
        callback();
}

void LobbyMainVisualizer::OnPanelLoaded() {
    // The pointer is stored before the flag is raised, so whoever sees the flag after a successful
    // load also finds the panel.
    mainMenuPanel = panelPage.Get();
    hasUIPanel = true;
    mainMenuPanel->Init();
}

void LobbyMainVisualizer::Subscribe() {
    // Repeated calls are harmless because of the flag. A call before the panel exists leaves the
    // flag unset, so subscribing can be tried again after loading.
    if (hasSubscribed || !mainMenuPanel)
        return;
    hasSubscribed = true;
    UIMainMenu& panel = *mainMenuPanel;
    // Each relay is registered under this object, which is the key Unsubscribe uses to remove it.
    // An event added here needs its counterpart there.
    panel.EventProfileButtonClicked.Relay(this, EventProfileButtonClicked);
    panel.EventCurrencyPlusButtonClicked.Relay(this, EventCurrencyPlusButtonClicked);
    panel.EventRecurringTaskNodeClicked.Relay(this, EventRecurringTaskNodeClicked);
    panel.EventSpecialEventTaskNodeClicked.Relay(this, EventSpecialEventTaskNodeClicked);
    panel.EventChangeCharacterButtonClicked.Relay(this, EventChangeExplorationCharacterButtonClicked);
    panel.EventChangeCharacterConfirmButtonClicked.Relay(this, EventChangeExplorationCharacterConfirmButtonClicked);
    panel.EventChangeCharacterCancelButtonClicked.Relay(this, EventChangeExplorationCharacterCancelButtonClicked);
    panel.EventChangeCharacterCloseButtonClicked.Relay(this, EventChangeExplorationCharacterCloseButtonClicked);
    panel.EventChangeCharacterBackgroundButtonClicked.Relay(this,
                                                            EventChangeExplorationCharacterBackgroundButtonClicked);
    panel.EventChangeCharacterNodeClicked.Relay(this, EventChangeExplorationCharacterNodeClicked);
}

void LobbyMainVisualizer::Unsubscribe() {
    if (UIMainMenu* panel = mainMenuPanel) {
        panel->EventProfileButtonClicked.Remove(this);
        panel->EventCurrencyPlusButtonClicked.Remove(this);
        panel->EventRecurringTaskNodeClicked.Remove(this);
        panel->EventSpecialEventTaskNodeClicked.Remove(this);
        panel->EventChangeCharacterButtonClicked.Remove(this);
        panel->EventChangeCharacterConfirmButtonClicked.Remove(this);
        panel->EventChangeCharacterCancelButtonClicked.Remove(this);
        panel->EventChangeCharacterCloseButtonClicked.Remove(this);
        panel->EventChangeCharacterBackgroundButtonClicked.Remove(this);
        panel->EventChangeCharacterNodeClicked.Remove(this);
    }
    // Reset even when there is no panel, so that Subscribe can attach to one loaded later.
    hasSubscribed = false;
}

void LobbyMainVisualizer::UpdateCurrenciesData() {
    std::vector<UIHeaderBarItemModel> models;
    // Rebuilds the whole set of models on each call and passes it on in one go. The amount is
    // taken from none of the setters below: CurrencyString carries the currency's own identifier.
    for (const CurrencyId currency : DefaultActiveCurrencies())
        models.push_back({.IconAtlasName = std::string(CURRENCY_ICON_ATLAS),
                          .IconSpriteName = std::string(currency->SpriteIconName),
                          .CurrencyString = currency.Value(),
                          .IsPlusButtonActive = IsRefillableCurrency(currency),
                          .IsCurrency = true});
    mainMenuPanel->UpdateCurrenciesData(models);
}

void LobbyMainVisualizer::SetStaminaText(int currentStamina) {
    const int maxStamina = gameDataManager->GetStaminaConfig()->MaxStamina;
    // The translation is probed first, so that a missing or empty format falls back to a plain
    // pair instead of showing no numbers. With 1200 of 2400 stamina, the fallback reads
    // "1,200/2,400".
    const std::optional<std::string> format = LocalizationHelper::TryGetLocalizedString(STAMINA_FORMAT_KEY);
    const std::string text = format && !format->empty()
                                 ? LocalizationHelper::GetLocalizedString(
                                       STAMINA_FORMAT_KEY, {WithThousands(currentStamina), WithThousands(maxStamina)})
                                 : fmt::format("{}/{}", WithThousands(currentStamina), WithThousands(maxStamina));
    mainMenuPanel->SetStaminaText(text);
}

void LobbyMainVisualizer::ShowStaminaCurrencyGainEffect() {
    mainMenuPanel->ShowGainStaminaCurrencyEffect();
}

void LobbyMainVisualizer::SetSoftCurrencyText(int amount) {
    mainMenuPanel->SetSoftCurrencyText(WithThousands(amount));
}

void LobbyMainVisualizer::SetHardCurrencyText(int amount) {
    mainMenuPanel->SetHardCurrencyText(WithThousands(amount));
}

void LobbyMainVisualizer::SetProfileIcon(const std::string& atlasName, const std::string& spriteName) {
    mainMenuPanel->SetProfileIcon(atlasName, spriteName);
}

void LobbyMainVisualizer::SetNameText(const std::string& name) {
    mainMenuPanel->SetNameText(name);
}

void LobbyMainVisualizer::SetXPDetailText(float currentXP, float nextLevelXPRequired) {
    // Current XP fills the first place of the pattern and the requirement the second. Unlike the
    // currency amounts, these floats are not passed through WithThousands.
    mainMenuPanel->SetXPDetailText(Format(XP_FORMAT, currentXP, nextLevelXPRequired));
}

void LobbyMainVisualizer::SetMasterLevelText(const std::string& levelText) {
    mainMenuPanel->SetMasterLevelText(levelText);
}

void LobbyMainVisualizer::SetSliderValue(float value) {
    mainMenuPanel->SetSliderValue(value);
}

void LobbyMainVisualizer::SetPlayerCodeText(const std::string& playerCode) {
    // The code is an argument of the localized text, so the translation decides what surrounds it
    // and where it stands.
    mainMenuPanel->SetPlayerCodeText(LocalizationHelper::GetLocalizedString(PLAYER_CODE_KEY, {playerCode}));
}

void LobbyMainVisualizer::ShowEventDecorations() {
    mainMenuPanel->ShowEventDecorations();
}

void LobbyMainVisualizer::HideEventDecorations() {
    mainMenuPanel->HideEventDecorations();
}

// Picks the description from three sources: the completed text, the objective's own text, or none.
// An empty optional tells the two Populate methods to hide their node.
std::optional<UIMainMenuTaskNodeModel>
LobbyMainVisualizer::ConvertToUIMainMenuTaskNodeModel(const Shared<TasksObjectiveProgressionModel>& progressModel,
                                                      std::string_view tagLocalizationKey, bool isTaskCompleted) const {
    std::string descriptionKey;
    // Completion is tested before the progression model, so a finished task can be shown with a
    // null progressModel. Swapping the two tests would hide such a node.
    if (isTaskCompleted) {
        descriptionKey = TASK_COMPLETE_KEY;
    } else if (!progressModel) {
        LogError("ConvertToUIMainMenuTaskNodeModel: task objective progression model is null.");
        return std::nullopt;
    } else if (const Shared<TasksObjectiveData> objective =
                   gameDataManager->TryGetTasksObjectiveData(progressModel->Id)) {
        descriptionKey = objective->LocalizationDescKey;
    } else {
        // An id unknown to game data yields no model, so the node is hidden rather than shown with
        // an empty description.
        LogError("ConvertToUIMainMenuTaskNodeModel: unable to find tasks objective data for " + progressModel->Id +
                 ".");
        return std::nullopt;
    }
    return UIMainMenuTaskNodeModel{.DetailText = LocalizationHelper::GetLocalizedString(descriptionKey),
                                   .TaskTagText = LocalizationHelper::GetLocalizedString(tagLocalizationKey),
                                   .IsTaskCompleted = isTaskCompleted};
}

void LobbyMainVisualizer::PopulateRecurringTaskNode(TasksTypeEnum taskType, bool isTaskCompleted,
                                                    const Shared<TasksObjectiveProgressionModel>& progressModel) {
    // The tag text comes from the task type itself, whereas the special event node receives its
    // tag key from the caller.
    if (const auto model =
            ConvertToUIMainMenuTaskNodeModel(progressModel, taskType->TagLocalizationKey, isTaskCompleted)) {
        // The node is filled before it is shown, so it does not appear with the content of an
        // earlier task.
        mainMenuPanel->PopulateRecurringTaskNode(*model);
        mainMenuPanel->ShowRecurringTaskNode();
    } else {
        mainMenuPanel->HideRecurringTaskNode();
    }
}

void LobbyMainVisualizer::PopulateSpecialEventTaskNode(const std::string& tagLocalizationKey, bool isTaskCompleted,
                                                       const Shared<TasksObjectiveProgressionModel>& progressModel) {
    // Works like the recurring node, but the two are independent: failing to build one model
    // leaves the other node as it was.
    if (const auto model = ConvertToUIMainMenuTaskNodeModel(progressModel, tagLocalizationKey, isTaskCompleted)) {
        mainMenuPanel->PopulateSpecialEventTaskNode(*model);
        mainMenuPanel->ShowSpecialEventTaskNode();
    } else {
        mainMenuPanel->HideSpecialEventTaskNode();
    }
}

void LobbyMainVisualizer::HideRecurringTaskNode() {
    mainMenuPanel->HideRecurringTaskNode();
}

void LobbyMainVisualizer::HideSpecialEventTaskNode() {
    mainMenuPanel->HideSpecialEventTaskNode();
}

// Builds one node per owned character with asset data and returns the matching ids. The popup is
// filled but not opened here; ShowCharacterSelectPopup does that. Entries of owned must be
// non-null, as they are dereferenced directly.
std::vector<std::string>
LobbyMainVisualizer::PopulateCharacterSelectPopup(const std::string& selectedCharacterId,
                                                  const std::vector<Shared<PlayerCharacterModel>>& owned) {
    UICharacterIconSelectionPopupModel model{.TitleLocalizationKey = std::string(CHARACTER_POPUP_HEADER_KEY),
                                             .PopupIconAtlasName = std::string(POPUP_ICON_ATLAS),
                                             .PopupIconSpriteName = std::string(CHARACTER_SELECT_POPUP_ICON)};
    std::vector<std::string> shownIds;
    for (const Shared<PlayerCharacterModel>& character : owned) {
        const Shared<PlayableCharacterAssetData> asset =
            gameDataManager->TryGetPlayableCharacterAssetData(character->CharacterID);
        if (!asset) {
            LogError(fmt::format("PopulateCharacterSelectPopup : Failed to get playable asset data from gamedata. "
                                 "CharacterId : {}",
                                 character->CharacterID));
            continue;
        }
        // Glow and frame follow the same comparison. If selectedCharacterId is empty or belongs to
        // a character left out above, no node is highlighted.
        const bool isSelected = character->CharacterID == selectedCharacterId;
        model.NodeModels.push_back({.IconAtlasName = asset->CharacterIconAtlas,
                                    .IconSpriteName = asset->CharacterIconName,
                                    .IsShowGlowEffect = isSelected,
                                    .IsShowSelectedFrame = isSelected});
        // Ids are added in step with NodeModels, so a node's index finds its id. If A, B and C are
        // owned and B has no asset data, the result is {A, C} and index 1 means C; indexing owned
        // with it would give B.
        shownIds.push_back(character->CharacterID);
    }
    model.ConfirmButtonModel = UIGenericSecondaryButtonModel::FromKey(std::string(CHARACTER_POPUP_CONFIRM_KEY));
    mainMenuPanel->PopulateCharacterSelectPanel(model);
    return shownIds;
}

void LobbyMainVisualizer::ShowCharacterSelectPopup() {
    mainMenuPanel->ShowCharacterSelectPanel();
}

void LobbyMainVisualizer::HideCharacterSelectPopup() {
    // Tolerates a missing panel, so hiding may be asked for before loading or after Dispose.
    // ShowCharacterSelectPopup has no such check.
    if (mainMenuPanel)
        mainMenuPanel->HideCharacterSelectPanel();
}

void LobbyMainVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("LobbyMainVisualizer| {}", message));
}

} // namespace pellinor
