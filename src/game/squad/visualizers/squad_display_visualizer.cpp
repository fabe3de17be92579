/*
 * Puts the squad display page on screen and stands between its panel and the rest of the squad
 * code. After Initialize, LoadUISquadDisplay loads the icon atlases and the page, and the page
 * callback stores the panel and relays its events to this object's own. From then on the setters
 * convert squad, stage and arena data for the panel; while no panel is there they do nothing, so
 * calls made before the load are not made up for later. Dispose takes down the event links, the
 * panel, the atlases and the page.
 */
#include "game/squad/visualizers/squad_display_visualizer.h"

#include "engine/render/sprite.h"
#include "game/backend/models/arena_models.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_ui_model_converter.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/squad/squad_pair_model_builder.h"
#include "game/squad/widgets/ui_squad_display_panel.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

// An atlas name shared by two entries is listed once.
std::vector<std::string> GenericAtlasNamesToLoad() {
    std::vector<std::string> names;
    for (const UISpriteAtlasEnum atlas : {UISpriteAtlasEnum::RoleIconAtlas, UISpriteAtlasEnum::ElementAtlas})
        if (std::ranges::find(names, atlas->AtlasName) == names.end())
            names.emplace_back(atlas->AtlasName);
    return names;
}

} // namespace

SquadDisplayVisualizer::SquadDisplayVisualizer() = default;
SquadDisplayVisualizer::~SquadDisplayVisualizer() = default;

void SquadDisplayVisualizer::Initialize() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    arenaModelConverter = std::make_unique<ArenaUIModelConverter>();
}

Routine SquadDisplayVisualizer::LoadUISquadDisplay(Callback<> onLoadCompleted) {
    // A kept id means the atlases are already requested, so a repeated load does not preload them
    // again.
    if (atlasesLoadId.IsEmpty())
        atlasesLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(GenericAtlasNamesToLoad());
    // Without a page loader the routine ends here and the callback is not called.
    if (!uiPageLoader)
        co_return;
    // Reset before the request, so a page handed over during LoadUIPage itself still counts as
    // done.
    isPageLoadDone = false;
    squadPageLoadedId =
        uiPageLoader->LoadUIPage(UIPageEnum::SquadDisplay, Bind(this, [this](Ref<BaseUIPage> loaded) {
                                     // Set before the cast is checked, so a page without the right
                                     // panel also ends the wait below.
                                     isPageLoadDone = true;
                                     // The cast gives null both for a missing page and for a page
                                     // of another type.
                                     displayPanel = dynamic_cast<UISquadDisplayPanel*>(loaded.Get());
                                     if (!displayPanel) {
                                         LogError("LoadUISquadDisplay - Loading process is completed but the result "
                                                  "is null");
                                         return;
                                     }
                                     displayPanel->Disable();
                                     displayPanel->Initialize();
                                     // Needs displayPanel, which was set above; without it
                                     // Subscribe would return at once.
                                     Subscribe();
                                 }));
    // The loader hands the page over after it reports the load done; a failed load hands over nothing.
    co_await WaitUntil([this] { return isPageLoadDone || uiPageLoader->IsLoadDone(squadPageLoadedId); });
    // The load was reported done but the page has not arrived, so one more frame is allowed for
    // the handover.
    if (!isPageLoadDone)
        co_await NextFrame();
    // Page and atlases load independently; GetElementSprite can find its icons only once the
    // preload is done.
    co_await WaitUntil([this] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(atlasesLoadId); });
    if (displayPanel && onLoadCompleted)
        onLoadCompleted();
}

void SquadDisplayVisualizer::Dispose() {
    // The order matters: Unsubscribe needs the panel and Unload needs the page loader, so both
    // pointers are cleared only afterwards.
    Unsubscribe();
    if (displayPanel)
        displayPanel->Dispose();
    Unload();
    displayPanel = nullptr;
    uiPageLoader = nullptr;
    if (arenaModelConverter)
        arenaModelConverter->Dispose();
    arenaModelConverter = nullptr;
}

void SquadDisplayVisualizer::SetArenaModifiers(const std::optional<std::vector<std::string>>& modifierIds) {
    if (displayPanel && arenaModelConverter)
        displayPanel->SetArenaModifiers(arenaModelConverter->ConvertDataToUIArenaStageBonusModel(modifierIds));
}

void SquadDisplayVisualizer::SetArenaOpponentSquad(bool isActive, const ArenaSquadModel* opponentSquad,
                                                   int opponentRank) {
    if (!displayPanel || !arenaModelConverter)
        return;
    // The area is switched before the data is checked, so hiding it works with a null squad.
    displayPanel->SetActiveArenaOpponentSquad(isActive);
    if (!isActive)
        return;
    if (!opponentSquad) {
        LogError("SetArenaOpponentSquad: Unable to display opponent squad character. Opponent squad is null.");
        return;
    }
    // For a bot the groups are made from the rank and Characters is not read; if the converter
    // returns nothing, the panel gets an empty list. A real opponent's groups come from its own
    // characters.
    displayPanel->SetupArenaOpponentSquad(
        opponentSquad->IsBot
            ? arenaModelConverter->ConvertToUIArenaBotPairCharacterGroupModels(true, true, opponentRank, {}, false)
                  .value_or(std::vector<UIArenaPairCharacterGroupModel>())
            : arenaModelConverter->ConvertToUIArenaPairCharacterGroupModels(opponentSquad->Characters, opponentSquad,
                                                                            true, opponentRank, false));
}

void SquadDisplayVisualizer::Unload() {
    // Exchange empties the id as it is passed on, so a second Unload skips it and a later load
    // requests the atlases again.
    if (!atlasesLoadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(atlasesLoadId, {}));
    if (!squadPageLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(std::exchange(squadPageLoadedId, {}));
}

// Relay connects each panel event to this object's event of the same name. It is registered with
// this object as the key, so Remove(this) undoes it in Unsubscribe.
void SquadDisplayVisualizer::Subscribe() {
    if (isSubscribed || !displayPanel)
        return;
    isSubscribed = true;
    UISquadDisplayPanel& panel = *displayPanel;
    panel.EventSquadNumberSelected.Relay(this, EventSquadNumberSelected);
    panel.EventNextSquadButtonClicked.Relay(this, EventNextSquadButtonClicked);
    panel.EventPreviousSquadButtonClicked.Relay(this, EventPreviousSquadButtonClicked);
    panel.EventBeginDragCharacterCard.Relay(this, EventBeginDragCharacterCard);
    panel.EventEndDragCharacterCard.Relay(this, EventEndDragCharacterCard);
    panel.EventSwapCharacterCard.Relay(this, EventSwapCharacterCard);
    panel.EventFormationButtonClicked.Relay(this, EventFormationButtonClicked);
    panel.EventAutoFormationButtonClicked.Relay(this, EventAutoFormationButtonClicked);
    panel.EventCharacterAreaButtonClicked.Relay(this, EventCharacterAreaButtonClicked);
    panel.EventBonusElementButtonClicked.Relay(this, EventBonusElementButtonClicked);
    panel.EventDeployButtonClicked.Relay(this, EventDeployButtonClicked);
    panel.EventPactMemberButtonClicked.Relay(this, EventPactMemberButtonClicked);
    panel.EventHideUIButtonClicked.Relay(this, EventHideUIButtonClicked);
    panel.EventShowUIButtonClicked.Relay(this, EventShowUIButtonClicked);
    panel.EventArenaMachinaButtonClicked.Relay(this, EventArenaMachinaButtonClicked);
}

void SquadDisplayVisualizer::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (!displayPanel)
        return;
    UISquadDisplayPanel& panel = *displayPanel;
    // The events carry different arguments, so they are walked through their common base. The list
    // must match the one in Subscribe: an event missing here would stay tied to this object.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &panel.EventSquadNumberSelected, &panel.EventNextSquadButtonClicked,
             &panel.EventPreviousSquadButtonClicked, &panel.EventBeginDragCharacterCard,
             &panel.EventEndDragCharacterCard, &panel.EventSwapCharacterCard, &panel.EventFormationButtonClicked,
             &panel.EventAutoFormationButtonClicked, &panel.EventCharacterAreaButtonClicked,
             &panel.EventBonusElementButtonClicked, &panel.EventDeployButtonClicked,
             &panel.EventPactMemberButtonClicked, &panel.EventHideUIButtonClicked, &panel.EventShowUIButtonClicked,
             &panel.EventArenaMachinaButtonClicked})
        event->Remove(this);
}

void SquadDisplayVisualizer::ShowDisplayPanel() {
    if (displayPanel)
        displayPanel->Show();
}

void SquadDisplayVisualizer::SetupSquad(const SquadInfo* squadInfo,
                                        const std::vector<Shared<PlayerCharacterModel>>& playerCharacterDatas,
                                        const std::vector<Shared<PlayableCharacterData>>& characterDatas,
                                        int /*squadIndex*/, bool isInteractable) {
    if (!displayPanel)
        return;
    // Missing data clears the page: both bonus displays go to 0 and the panel gets a null squad.
    if (!squadInfo || playerCharacterDatas.empty() || characterDatas.empty()) {
        displayPanel->SetBonusElement(0);
        displayPanel->SetArenaBonusElement(0);
        displayPanel->SetupSquad(nullptr, isInteractable);
        return;
    }
    const std::optional<UISquadModel> model = SquadPairModelBuilder::BuildSquadModel(
        *squadInfo, playerCharacterDatas, characterDatas, "SquadDisplayVisualizer",
        "SetupSquad - Character data length doesn't match");
    // A model that cannot be built leaves the page as it was, bonus included, which is why the
    // bonus is set only after this check.
    if (!model)
        return;
    displayPanel->SetBonusElement(squadInfo->BonusElement);
    displayPanel->SetArenaBonusElement(squadInfo->BonusElement);
    // The pointer is to a local value and ends with this call, so the panel must not keep it.
    displayPanel->SetupSquad(&*model, isInteractable);
}

void SquadDisplayVisualizer::SetStageRecommendation(
    int level, const std::optional<std::vector<ElementTypeEnum>>& recommendElements) {
    if (!displayPanel)
        return;
    std::vector<Shared<Sprite>> sprites;
    // Empty elements are dropped, so a list of three with one empty asks for two icons. No list at
    // all gives the panel an empty one.
    if (recommendElements)
        for (const ElementTypeEnum element : *recommendElements)
            if (element)
                sprites.push_back(GetElementSprite(element->IconName));
    displayPanel->SetStageRecommendation(level, sprites);
}

// Looks only in the preloaded atlas and starts no load, so it depends on LoadUISquadDisplay having
// finished. A missing atlas or icon is logged and gives null.
Shared<Sprite> SquadDisplayVisualizer::GetElementSprite(std::string_view name) const {
    const Shared<SpriteAtlas> atlas =
        UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(std::string(UISpriteAtlasEnum::ElementAtlas->AtlasName));
    if (!atlas) {
        LogError("GetElementSprite: - Has no element atlas.");
        return nullptr;
    }
    Shared<Sprite> sprite = atlas->GetSprite(name);
    if (!sprite)
        LogError(fmt::format("GetElementSprite - Cannot find sprite with name : {}.", name));
    return sprite;
}

void SquadDisplayVisualizer::SetStageNameText(const std::string& localizationKey,
                                              const std::optional<std::vector<std::string>>& localizationParams) {
    if (displayPanel)
        displayPanel->SetStageName(localizationKey, localizationParams.value_or(std::vector<std::string>()));
}

// Defines a method that passes its arguments to the panel method of the same name, or does nothing
// without a panel. FORWARD(ToggleSquadNumber, (int squadIndex), (squadIndex)) becomes a body that
// calls displayPanel->ToggleSquadNumber(squadIndex). The parentheses keep a whole parameter list
// as one macro argument despite its commas.
#define FORWARD(Name, Params, Args)                                                                                    \
    void SquadDisplayVisualizer::Name Params {                                                                         \
        if (displayPanel)                                                                                              \
            displayPanel->Name Args;                                                                                   \
    }
FORWARD(SetActiveStageGroupObject, (bool isActive), (isActive))
FORWARD(SetActiveDeployButton, (bool isActive), (isActive))
FORWARD(SetActivePactMember, (bool isActive), (isActive))
FORWARD(SetActiveArenaButtonLayout, (bool isActive), (isActive))
FORWARD(SetUIForStoryMode, (), ())
FORWARD(SetupSquadNumbers, (int count), (count))
FORWARD(SetupBlitzSquadButtons, (), ())
FORWARD(ToggleSquadNumber, (int squadIndex), (squadIndex))
FORWARD(ToggleBlitzSquadButtons, (int squadIndex), (squadIndex))
FORWARD(ShowUI, (), ())
FORWARD(HideUI, (), ())
FORWARD(SetCharacterCardShowAuraOnPointerEnter, (bool isShow), (isShow))
FORWARD(SetAndOpenBonusElementTooltip,
        (std::string_view localizationKey, const std::string& param, std::string_view bonusStatText),
        (localizationKey, param, bonusStatText))
FORWARD(CloseBonusElementTooltip, (), ())
FORWARD(SetAndOpenArenaBonusElementTooltip,
        (std::string_view localizationKey, const std::string& param, std::string_view bonusStatText),
        (localizationKey, param, bonusStatText))
FORWARD(CloseArenaBonusElementTooltip, (), ())
FORWARD(SetActiveStageRecommendation, (bool isActive), (isActive))
FORWARD(SetActiveStageName, (bool isActive), (isActive))
FORWARD(SetDeployButtonStatus, (bool canDeploy), (canDeploy))
FORWARD(SetActiveArenaDeployButton, (bool isActive), (isActive))
FORWARD(SetArenaMachinaButtonStatus, (bool isInteractable, bool isAutoMachinaActive),
        (isInteractable, isAutoMachinaActive))
#undef FORWARD

void SquadDisplayVisualizer::LogError(std::string_view message) const {
    // The message goes in as an argument to "{}", so braces inside it are not read as
    // placeholders.
    Logger("{0} | ", "SquadDisplayVisualizer").On(LogChannel::StagingAndDevelopment).Error("{}", message);
}

} // namespace pellinor
