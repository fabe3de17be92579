/*
 * Shows copies of squad-related controls on a tutorial page and passes presses on them to whoever
 * runs the tutorial. A press travels in two hops: the control calls a handler of
 * UITutorialSquadPanel, which raises the panel's event, and TutorialSquadVisualizer listens to
 * that and raises its own event of the same name. Requests go the other way, through mainPanel,
 * which is set from OnPanelLoaded until OnPanelUnloading. Outside that span a request to show or
 * hide a copy is logged and dropped, not kept for later. The visualizer also holds two sets of
 * atlases, one loaded with the page and one loaded for the character in the slot copy.
 */
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

#include "game/backend/enums/currency_id.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/squad_ui_models.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialSquadPanel);

// Init and the setters use these references without a null check, so they have to be bound before
// either runs.
void UITutorialSquadPanel::Describe(Fields& fields) {
    fields("operationButton", operationButton);
    fields("areaTextContainer", areaTextContainer);
    fields("actDetailsArea", actDetailsArea);
    fields("enterExpeditionButton", enterExpeditionButton);
    fields("expeditionEnterArea", expeditionEnterArea);
    fields("modeEnterArea", modeEnterArea);
    fields("squadEmptyButton", squadEmptyButton);
    fields("addCadetFace", addCadetFace);
    fields("swapCadetFace", swapCadetFace);
    fields("squadCharacterNode", squadCharacterNode);
    fields("squadConfirmButton", squadConfirmButton);
    fields("squadDeployButton", squadDeployButton);
    fields("squadAutoFormationButton", squadAutoFormationButton);
}

void UITutorialSquadPanel::Init() {
    // The flag keeps a repeated Init from adding the listeners a second time, and pairs each Init
    // with one Dispose.
    if (isInitialized)
        return;
    isInitialized = true;
    squadCharacterNode->Initialize();
    operationButton->ButtonClicked.Add(this, &UITutorialSquadPanel::OnOperationButtonClicked);
    enterExpeditionButton->EventButtonClicked.Add(this, &UITutorialSquadPanel::OnEnterActButtonClicked);
    squadEmptyButton->ButtonClicked.Add(this, &UITutorialSquadPanel::OnSquadEmptyButtonClicked);
    squadCharacterNode->EventCharacterSlotButtonClicked.Add(this, &UITutorialSquadPanel::OnSquadSelectSlotClicked);
    squadConfirmButton->ButtonClicked.Add(this, &UITutorialSquadPanel::OnSquadConfirmButtonClicked);
    squadDeployButton->ButtonClicked.Add(this, &UITutorialSquadPanel::OnSquadDeployButtonClicked);
    squadAutoFormationButton->ButtonClicked.Add(this, &UITutorialSquadPanel::OnSquadAutoFormationButtonClicked);
}

// The references are checked here, though Init doesn't check them, so that a control which is
// already gone doesn't stop the others from being detached.
void UITutorialSquadPanel::Unsubscribe() {
    if (operationButton)
        operationButton->ButtonClicked.Remove(this);
    if (enterExpeditionButton)
        enterExpeditionButton->EventButtonClicked.Remove(this);
    if (squadEmptyButton)
        squadEmptyButton->ButtonClicked.Remove(this);
    if (squadCharacterNode)
        squadCharacterNode->EventCharacterSlotButtonClicked.Remove(this);
    if (squadConfirmButton)
        squadConfirmButton->ButtonClicked.Remove(this);
    if (squadDeployButton)
        squadDeployButton->ButtonClicked.Remove(this);
    if (squadAutoFormationButton)
        squadAutoFormationButton->ButtonClicked.Remove(this);
}

void UITutorialSquadPanel::Dispose() {
    if (!isInitialized)
        return;
    // Clearing the flag first makes a second Dispose do nothing and lets a later Init set the
    // panel up again.
    isInitialized = false;
    // The listener on the character slot has to go before the slot itself is disposed below.
    Unsubscribe();
    if (squadCharacterNode)
        squadCharacterNode->Dispose();
}

// Null when the enter copy isn't bound, so callers have to check the result.
Ref<SceneObject> UITutorialSquadPanel::EnterActButtonObject() const {
    return enterExpeditionButton ? enterExpeditionButton->GetSceneObject() : nullptr;
}

void UITutorialSquadPanel::SetEnterActButton(bool isActive) {
    enterExpeditionButton->SetActive(isActive);
}

void UITutorialSquadPanel::SetSquadCharacterNode(bool isActive) {
    squadCharacterNode->SetActive(isActive);
}

void UITutorialSquadPanel::SetupSquadCharacterNode(const UISquadCharacterSlotModel* model) {
    // A null model leaves the slot with what it showed before; it doesn't empty it.
    if (model)
        squadCharacterNode->SetData(model);
}

void UITutorialSquadPanel::SetupEnterActButton(const UIGenericSecondaryButtonModel& model) {
    enterExpeditionButton->Populate(model);
}

// Takes over the layout of one of two marker objects instead of computing a position, so moving
// the copy is a matter of moving the marker in the page. The copied values are relative to the
// parent rectangle, so the copy and the markers have to sit under the same parent, or equal ones,
// to coincide.
void UITutorialSquadPanel::PlaceEnterActButton(bool isExpedition) {
    const Ref<SceneObject>& area = isExpedition ? expeditionEnterArea : modeEnterArea;
    RectTransform* copy = RectTransform::Of(enterExpeditionButton.Get());
    const RectTransform* place = area ? RectTransform::Of(area.Get()) : nullptr;
    // Without a marker the copy stays where it is.
    if (!copy || !place)
        return;
    // Size delta and anchored position are measured from the anchors and the pivot, so those are
    // set first and the other two then mean the same as on the marker.
    copy->SetAnchors(place->AnchorMin(), place->AnchorMax());
    copy->SetPivot(place->Pivot());
    copy->SetSizeDelta(place->SizeDelta());
    copy->SetAnchoredPosition(place->AnchoredPosition());
}

void UITutorialSquadPanel::OnSquadSelectSlotClicked(std::string characterId) {
    if (EventSquadSelectSlotClicked.HasListeners())
        EventSquadSelectSlotClicked(characterId);
}

TutorialSquadVisualizer::TutorialSquadVisualizer() : BaseTutorialPageVisualizer("TutorialSquadVisualizer") {
    // These names are what OnPanelLoadStarted asks for, so the list is filled before Load is
    // called. Contains keeps a name from being listed twice when two enum entries share an atlas.
    for (const UISpriteAtlasEnum atlas : {UISpriteAtlasEnum::RoleIconAtlas, UISpriteAtlasEnum::ElementAtlas}) {
        const std::string name(atlas->AtlasName);
        if (!Contains(genericAtlasNamesToLoad, name))
            genericAtlasNamesToLoad.push_back(name);
    }
    Load();
}

TutorialSquadVisualizer::~TutorialSquadVisualizer() = default;

void TutorialSquadVisualizer::OnPanelLoadStarted() {
    // IsExtraLoadDone answers false while this handle is still loading, which is how the page's
    // readiness comes to include these atlases.
    genericAtlases.Load(LoadSource::Atlases(genericAtlasNamesToLoad));
}

// Returns false when the page is null or carries no UITutorialSquadPanel; mainPanel is then null
// too, so the other methods see that there is no panel.
bool TutorialSquadVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialSquadPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    Subscribe();
    return true;
}

// Needs mainPanel to be set, since it is dereferenced without a check.
void TutorialSquadVisualizer::Subscribe() {
    UITutorialSquadPanel& panel = *mainPanel;
    const auto relay = [this](Event<>& from, Event<>& to) {
        // The lambda refers to the target event itself, which is a member of this visualizer, so
        // the subscription must not outlive the visualizer. Listeners are looked up at the moment
        // of the press, so they may be added after the page has loaded.
        subscriptions.Add(from, this, [&to] {
            if (to.HasListeners())
                to();
        });
    };
    relay(panel.EventOperationButtonClicked, EventOperationButtonClicked);
    relay(panel.EventEnterActButtonClicked, EventEnterActButtonClicked);
    relay(panel.EventSquadEmptyButtonClicked, EventSquadEmptyButtonClicked);
    // The relay above handles only events without arguments, and this one carries the character's
    // id.
    subscriptions.Add(panel.EventSquadSelectSlotClicked, this, [this](std::string characterId) {
        if (EventSquadSelectSlotClicked.HasListeners())
            EventSquadSelectSlotClicked(characterId);
    });
    relay(panel.EventSquadConfirmButtonClicked, EventSquadConfirmButtonClicked);
    relay(panel.EventSquadDeployButtonClicked, EventSquadDeployButtonClicked);
    relay(panel.EventSquadAutoFormationButtonClicked, EventSquadAutoFormationButtonClicked);
}

void TutorialSquadVisualizer::Unsubscribe() {
    subscriptions.Clear();
}

void TutorialSquadVisualizer::OnPanelUnloading() {
    // The subscriptions are to events that belong to the panel, so they are cleared while
    // mainPanel still holds it.
    Unsubscribe();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
    genericAtlases.Release();
    characterAtlases.Release();
}

void TutorialSquadVisualizer::Dispose() {
    Unsubscribe();
    BaseTutorialPageVisualizer::Dispose();
    // Both handles are released here as well as in OnPanelUnloading, so giving up the atlases
    // doesn't depend on a panel having been loaded.
    genericAtlases.Release();
    characterAtlases.Release();
}

// Taking the setter as a member pointer lets the one-line setters in the header share a single
// check for a missing panel.
void TutorialSquadVisualizer::OnPanel(void (UITutorialSquadPanel::*action)(bool), bool isActive) {
    if (!mainPanel)
        return LogError("can't change a copy due to missing tutorial squad panel");
    ((*mainPanel).*action)(isActive);
}

// A second fill lets the first one's atlases go before it holds the new ones.
void TutorialSquadVisualizer::SetupSquadCharacterNode(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<PlayableCharacterAssetData> asset =
        gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    // An unknown id, or no game data at all, ends here before anything is loaded, so the slot
    // keeps its earlier contents.
    if (!asset)
        return LogError("LoadUIProcess: Fail to find asset data for character <" + characterId + ">");
    // The character's own icon atlas depends on the id, while the two rarity atlases are the same
    // for everyone; a name that is already listed is not requested again.
    std::vector<std::string> atlases = {asset->CombineCharacterIconAtlas};
    for (const UISpriteAtlasEnum atlas :
         {UISpriteAtlasEnum::CharacterRarityAtlas, UISpriteAtlasEnum::CharacterRarityBGAtlas}) {
        const std::string name(atlas->AtlasName);
        if (!Contains(atlases, name))
            atlases.push_back(name);
    }
    // The slot is filled only in the callback, once its sprites are there. The id is captured by
    // value because the parameter is a reference that may be gone by then, and mainPanel is
    // checked because the page may have been unloaded during the load.
    characterAtlases.Load(LoadSource::Atlases(std::move(atlases)), Bind(this, [this, characterId] {
                              if (!mainPanel)
                                  return;
                              // The copy lies over the draft's own tile, so it shows what that tile shows: the
                              // player's cadet, or the expected level and quality for one not owned.
                              int quality = EXPECTED_CHARACTER_QUALITY, level = EXPECTED_CHARACTER_LEVEL;
                              if (const Ref<CharacterManager> characters = SharedContext::Get<CharacterManager>()) {
                                  // Only Quality and Level are taken from the stats, so the bond
                                  // and squad element calculations are switched off for this
                                  // query. Without a manager or without stats for the id, both
                                  // values stay at the expected 2.
                                  OverrideStatConfig config;
                                  config.IsBondStatCalculationDisable = true;
                                  config.IsSquadElementStatCalculationDisable = true;
                                  if (const Shared<CharacterStatInfo> stats =
                                          characters->TryGetPlayerCharacterStatInfo(characterId, nullptr, config)) {
                                      quality = stats->Quality;
                                      level = stats->Level;
                                  }
                              }
                              const std::optional<UISquadCharacterSlotModel> model =
                                  SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(characterId, quality, level,
                                                                                            false, std::nullopt, false);
                              // The pointer is to a local of this callback. If no model could be
                              // made, null is passed and the panel leaves the slot alone.
                              mainPanel->SetupSquadCharacterNode(model ? &*model : nullptr);
                          }));
}

namespace {

/// What the player holds of the currency that entering an act of `gameMode` costs; none when it cannot be read.
std::optional<int> HeldEnterCurrency(GameModeEnum gameMode) {
    // Every mode but TacticalDrill is read as costing stamina. The choice has to agree with the
    // icon that GetEnterActButtonModel picks, so a new mode with another currency needs a branch
    // in both places.
    if (gameMode == GameModeEnum::TacticalDrill) {
        const Ref<DrillsTicketManager> tickets = SharedContext::Get<DrillsTicketManager>();
        return tickets ? std::optional(tickets->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket))
                       : std::nullopt;
    }
    const Ref<StaminaManager> stamina = SharedContext::Get<StaminaManager>();
    return stamina ? std::optional(stamina->CalculateCurrentStamina().CurrentStamina) : std::nullopt;
}

} // namespace

std::optional<UIGenericSecondaryButtonModel> TutorialSquadVisualizer::GetEnterActButtonModel(int currencyAmountRequire,
                                                                                             GameModeEnum gameMode) {
    std::string key;
    int spriteIndex = 0;
    switch (gameMode) {
    case GameModeEnum::Mission:
        key = LocalizationKeys::MainMenu::Operation::Expedition::AREA_ENTER_BUTTON;
        spriteIndex = CurrencyTextIconSheet::SpriteIndex::StaminaCurrency;
        break;
    case GameModeEnum::AnimaHarvest:
        key = LocalizationKeys::MainMenu::Operation::AnimaHarvest::ENTER_BUTTON;
        spriteIndex = CurrencyTextIconSheet::SpriteIndex::StaminaCurrency;
        break;
    case GameModeEnum::TacticalDrill:
        key = LocalizationKeys::MainMenu::Operation::TacticalDrills::ENTER_BUTTON;
        spriteIndex = CurrencyTextIconSheet::SpriteIndex::TacticalDrillsTicket;
        break;
    // Modes without an enter button of their own give no model, which SetupEnterActButton reports
    // as an error.
    default: return std::nullopt;
    }
    // The cost reads as on the button that the copy covers: in the error colour while the player holds less.
    std::string cost = std::to_string(currencyAmountRequire);
    // With a cost of 10, holding 9 colours the text and holding 10 leaves it plain. When the held
    // amount can't be read, the cost stays plain too.
    if (const std::optional<int> held = HeldEnterCurrency(gameMode); held && *held < currencyAmountRequire)
        TextStyleUtilities::ApplyColorStyleToString(cost, ColorStyleEnum::ColorStatusErrorText);
    // The localized text takes its arguments by position: the icon's index in the sprite sheet
    // first, then the cost, which may already carry colour markup.
    return UIGenericSecondaryButtonModel::FromKey(key, {std::to_string(spriteIndex), std::move(cost)});
}

void TutorialSquadVisualizer::SetupEnterActButton(int currencyAmountRequire, GameModeEnum gameMode) {
    // The model is made before the panel is checked, so an unsupported mode is reported as such
    // even when there is no page.
    const std::optional<UIGenericSecondaryButtonModel> model = GetEnterActButtonModel(currencyAmountRequire, gameMode);
    if (!model)
        return LogError(
            fmt::format("GetEnterActButtonModel: Can't get enter act button model for gamemode {}", gameMode));
    if (!mainPanel)
        return LogError("SetupEnterActButton: can't fill the enter copy due to missing tutorial squad panel");
    mainPanel->SetupEnterActButton(*model);
    // Only Mission uses the expedition's place; AnimaHarvest and TacticalDrill share the other
    // one.
    mainPanel->PlaceEnterActButton(gameMode == GameModeEnum::Mission);
}

} // namespace pellinor
