/*
 * Shows the blitz tutorial's page, with copies of blitz screen parts, and passes presses on them
 * to the tutorial. A room press climbs from room panel to stage panel to page to visualizer, each
 * level raising its own event. Commands go down the same chain, and the visualizer drops them
 * while no page is loaded. For room and score data the visualizer has the converter, built in
 * Init, make models that populate the copies. Data therefore has to be set after both Init and the
 * page load.
 */
#include "game/tutorial/ui/tutorial_blitz_visualizer.h"

#include "engine/ui/ui_component.h"
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/visualizers/blitz_ui_model_converter.h"
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"
#include "game/modes/blitz/widgets/ui_blitz_room_panels.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialBlitzStageInfoPanel);
REGISTER_COMPONENT(UITutorialBlitzPanel);

void UITutorialBlitzStageInfoPanel::Describe(Fields& fields) {
    fields("canvasGroup", canvasGroup);
    fields("stageInfoEffect", stageInfoEffect);
    fields("roomInfoPanels", roomInfoPanels);
    // These three lists may be left out of the page, because CollectRoomParts fills whichever of
    // them is still empty.
    fields.Optional("roomInfoComponents", roomInfoComponents);
    fields.Optional("squadButtonEffectComponents", squadButtonEffectComponents);
    fields.Optional("recommendationInfoGroups", recommendationInfoGroups);
}

// Parts that the page does not name are taken from each room copy: its enemies ("details"), its recommendation
// ("recommendation") and the frame of its squad button ("squadEffect").
void UITutorialBlitzStageInfoPanel::CollectRoomParts() {
    // Emptiness is read once, before the loop, because the loop itself fills these lists. Testing
    // inside the loop would stop after the first room: with two rooms, the second one's details
    // would be left out.
    const bool hasDetails = !roomInfoComponents.empty(), hasEffects = !squadButtonEffectComponents.empty(),
               hasRecommendations = !recommendationInfoGroups.empty();
    for (const Ref<UIBlitzRoomInfoPanel>& room : roomInfoPanels) {
        const Ref<SceneObject> panel = room->GetSceneObject();
        // A room without the named part adds nothing, so a list can be shorter than
        // roomInfoPanels. Its indices then don't match room indices, and the lists are meant to be
        // walked whole.
        if (!hasDetails)
            if (const Ref<SceneObject> details = panel->FindById("details"))
                roomInfoComponents.push_back(details);
        if (!hasEffects)
            if (const Ref<SceneObject> effect = panel->FindById("squadEffect"))
                squadButtonEffectComponents.push_back(effect);
        // The recommendation is stored as its CanvasGroup because it is hidden by alpha. A
        // recommendation object without that component is left out.
        if (!hasRecommendations)
            if (const Ref<SceneObject> recommendation = panel->FindById("recommendation"))
                if (const Ref<CanvasGroup> group = recommendation->GetComponent<CanvasGroup>())
                    recommendationInfoGroups.push_back(group);
    }
}

void UITutorialBlitzStageInfoPanel::Init() {
    // The exchange sets the flag and returns its old value, so a repeated call leaves before it
    // can subscribe twice. After Dispose the panel can be set up again; CollectRoomParts then
    // finds its lists filled and adds no duplicates.
    if (std::exchange(isInitialized, true))
        return;
    CollectRoomParts();
    for (int i = 0; i < Count(roomInfoPanels); ++i) {
        // Each room is given its position in the list as its index, the same order in which
        // SetStageInfoPanel hands out the room models.
        roomInfoPanels[i]->Init(i);
        roomInfoPanels[i]->EventSquadSettingButtonClicked.Add(this,
                                                              &UITutorialBlitzStageInfoPanel::OnSquadButtonClicked);
    }
}

void UITutorialBlitzStageInfoPanel::Dispose() {
    // Only an Init that has run is undone, so calling this twice, or without Init, does nothing.
    if (!std::exchange(isInitialized, false))
        return;
    for (const Ref<UIBlitzRoomInfoPanel>& room : roomInfoPanels)
        if (room) {
            room->EventSquadSettingButtonClicked.Remove(this);
            room->Dispose();
        }
}

// The copies keep their places and only fade, so that the page's layout never moves.
void UITutorialBlitzStageInfoPanel::SetActive(bool isActive) {
    // Only the look changes here. Whether the panel takes presses is set apart from this, through
    // SetInteractable.
    canvasGroup->SetAlpha(isActive ? 1.0f : 0.0f);
    stageInfoEffect->SetActive(isActive);
}

void UITutorialBlitzStageInfoPanel::SetActiveSquadButtons(bool isActive) {
    // With true the details objects are switched off, the recommendations go to alpha 0 while
    // their objects stay active, and the button effects come on. False restores the opposite
    // state.
    for (const Ref<SceneObject>& details : roomInfoComponents)
        details->SetActive(!isActive);
    for (const Ref<CanvasGroup>& group : recommendationInfoGroups)
        group->SetAlpha(isActive ? 0.0f : 1.0f);
    for (const Ref<SceneObject>& effect : squadButtonEffectComponents)
        effect->SetActive(isActive);
}

void UITutorialBlitzStageInfoPanel::SetInteractable(bool isInteractable) {
    // Decides only whether the group catches pointer rays; alpha and effects stay as they are.
    canvasGroup->SetBlocksRaycasts(isInteractable);
}

void UITutorialBlitzStageInfoPanel::OnSquadButtonClicked(int index) {
    if (EventSquadButtonClicked.HasListeners())
        EventSquadButtonClicked(index);
}

void UITutorialBlitzPanel::Describe(Fields& fields) {
    fields("stageInfoPanel", stageInfoPanel);
    fields("scoreInfoPanel", scoreInfoPanel);
    fields("scoreInfoGroup", scoreInfoGroup);
    fields("scoreInfoEffect", scoreInfoEffect);
    fields("intensityButton", intensityButton);
    fields("intensityLockIndicator", intensityLockIndicator);
    fields("intensityUnlockIndicator", intensityUnlockIndicator);
    fields("intensityHighlightArea", intensityHighlightArea);
}

void UITutorialBlitzPanel::Init() {
    if (std::exchange(isInitialized, true))
        return;
    stageInfoPanel->Init();
    // Subscribing with this as the owner lets Dispose remove the lambda without keeping a handle
    // to it.
    stageInfoPanel->EventSquadButtonClicked.Add(this, [this](int index) {
        if (EventSquadButtonClicked.HasListeners())
            EventSquadButtonClicked(index);
    });
    scoreInfoPanel->Init();
    intensityButton->ButtonClicked.Add(this, &UITutorialBlitzPanel::OnIntensityButtonClicked);
}

void UITutorialBlitzPanel::Dispose() {
    if (!std::exchange(isInitialized, false))
        return;
    // The parts are tested for null so that teardown gets through even when one is gone. The page
    // stops listening to the stage panel before disposing of it.
    if (intensityButton)
        intensityButton->ButtonClicked.Remove(this);
    if (stageInfoPanel) {
        stageInfoPanel->EventSquadButtonClicked.Remove(this);
        stageInfoPanel->Dispose();
    }
    if (scoreInfoPanel)
        scoreInfoPanel->Dispose();
}

// The score copy keeps its place and only fades, so that the page's layout never moves.
void UITutorialBlitzPanel::SetActiveScoreInfoPanel(bool isActive) {
    scoreInfoGroup->SetAlpha(isActive ? 1.0f : 0.0f);
    scoreInfoEffect->SetActive(isActive);
}

void UITutorialBlitzPanel::SetIntensityLocked(bool isLocked) {
    // The two indicators are opposites, so one call leaves exactly one switched on: true shows the
    // lock, false the other.
    intensityLockIndicator->SetActive(isLocked);
    intensityUnlockIndicator->SetActive(!isLocked);
}

void UITutorialBlitzPanel::OnIntensityButtonClicked() {
    if (EventIntensityButtonClicked.HasListeners())
        EventIntensityButtonClicked();
}

TutorialBlitzVisualizer::TutorialBlitzVisualizer() : BaseTutorialPageVisualizer("TutorialBlitzVisualizer") {}

// Defined here rather than in the header because the header only forward-declares
// BlitzUIModelConverter, and destroying the unique_ptr needs the complete type.
TutorialBlitzVisualizer::~TutorialBlitzVisualizer() = default;

void TutorialBlitzVisualizer::Init() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    // The data manager is looked up at this moment, so it should be in the shared context before
    // Init. Without a game controller the converter is given a null testing controller.
    blitzModelConverter = std::make_unique<BlitzUIModelConverter>(
        SharedContext::Get<GameDataManager>(),
        game ? Ref<GameTestingController>(game->GetGameTestingController().Get()) : nullptr);
}

void TutorialBlitzVisualizer::OnPanelLoadStarted() {
    // Starts alongside the page's own load. IsExtraLoadDone holds back completion while this
    // handle is still loading.
    elementAtlas.Load(LoadSource::Atlases({std::string(UISpriteAtlasEnum::ElementAtlas->AtlasName)}));
}

bool TutorialBlitzVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    // A null page and a page without the component end the same way: mainPanel stays null, nothing
    // is subscribed and the load is reported as failed.
    mainPanel = page ? page->GetComponent<UITutorialBlitzPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    subscriptions.Add(mainPanel->EventSquadButtonClicked, this, [this](int index) {
        if (EventSquadButtonClicked.HasListeners())
            EventSquadButtonClicked(index);
    });
    subscriptions.Add(mainPanel->EventIntensityButtonClicked, this, [this] {
        if (EventIntensityButtonClicked.HasListeners())
            EventIntensityButtonClicked();
    });
    return true;
}

void TutorialBlitzVisualizer::OnPanelUnloading() {
    // The subscriptions go first, while the panel that owns the events still exists. Clearing
    // mainPanel afterwards turns later setter calls into no-ops.
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
}

void TutorialBlitzVisualizer::Dispose() {
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
    // The atlas and the converter go after the base class has finished its own disposal. With the
    // converter gone, SetScoreInfoPanel and SetStageInfoPanel return early until Init builds a new
    // one.
    elementAtlas.Release();
    blitzModelConverter.reset();
}

void TutorialBlitzVisualizer::OnPanel(void (UITutorialBlitzPanel::*action)(bool), bool isActive) {
    // A call without a page is dropped, not stored. SetIntensityLocked(true) before the load has
    // no effect later and has to be repeated once the page is there.
    if (!mainPanel)
        return;
    ((*mainPanel).*action)(isActive);
}

void TutorialBlitzVisualizer::SetScoreInfoPanel(const std::string& campaignId, int rank, int dailyScore,
                                                int totalScore) {
    if (!mainPanel || !blitzModelConverter)
        return;
    mainPanel->ScoreInfoPanel()->Populate(
        blitzModelConverter->ConvertDataToUIBlitzScoreInfoPanelModel(campaignId, rank, dailyScore, totalScore));
}

void TutorialBlitzVisualizer::OnStageInfoPanel(void (UITutorialBlitzStageInfoPanel::*action)(bool), bool isActive) {
    if (!mainPanel || !mainPanel->StageInfoPanel())
        return;
    ((*mainPanel->StageInfoPanel()).*action)(isActive);
}

std::vector<Ref<SceneObject>> TutorialBlitzVisualizer::RoomInfoAreas() const {
    if (!mainPanel || !mainPanel->StageInfoPanel())
        return {};
    // One object stands for all the rooms: the stage panel that holds them. Without a page the
    // list is empty, so callers needn't test for null entries.
    return {mainPanel->StageInfoPanel()->GetSceneObject()};
}

std::vector<Ref<SceneObject>> TutorialBlitzVisualizer::ScoreInfoAreas() const {
    if (!mainPanel || !mainPanel->ScoreInfoPanel())
        return {};
    return {mainPanel->ScoreInfoPanel()->GetSceneObject()};
}

void TutorialBlitzVisualizer::SetActiveRoomInfoPanels(bool isActive) {
    OnStageInfoPanel(&UITutorialBlitzStageInfoPanel::SetActive, isActive);
}

void TutorialBlitzVisualizer::SetActiveSquadButtons(bool isActive) {
    OnStageInfoPanel(&UITutorialBlitzStageInfoPanel::SetActiveSquadButtons, isActive);
}

void TutorialBlitzVisualizer::SetInteractableSquadButtons(bool isInteractable) {
    OnStageInfoPanel(&UITutorialBlitzStageInfoPanel::SetInteractable, isInteractable);
}

void TutorialBlitzVisualizer::SetStageInfoPanel(const std::string& campaignId, DifficultyEnum selectedDifficulty,
                                                const std::array<Shared<SquadInfo>, 2>& squadInfos) {
    if (!mainPanel || !mainPanel->StageInfoPanel() || !blitzModelConverter)
        return;
    const Ref<GameDataManager> gameDataManager = SharedContext::Get<GameDataManager>();
    if (!gameDataManager)
        return;
    // The lookup serves only as a check. A missing difficulty is logged and the method carries on,
    // as it does below when no stages are found.
    if (!gameDataManager->TryGetBlitzDifficultyDataByDifficulty(selectedDifficulty.Value()))
        LogError(fmt::format("{0}: unable to get blitz difficulty data for {1}.", "SetStageInfoPanel",
                             selectedDifficulty.Value()));
    const std::vector<Shared<BlitzStageData>> stages =
        gameDataManager->GetBlitzStageDataListByCampaignIdAndDifficulty(campaignId, selectedDifficulty);
    if (stages.empty())
        LogError("SetStageInfoPanel: unable to get blitz stage data for campaign Id " + campaignId + " difficulty " +
                 std::string(selectedDifficulty.Value()) + ".");
    // One slot per room, matched by index. With three stages only the first two are read; with one
    // stage, or a null entry, the slot concerned stays empty and the other keeps its place.
    std::array<std::vector<ElementTypeEnum>, 2> recommended;
    for (int i = 0; i < Count(stages) && i < Count(recommended); ++i)
        if (stages[i])
            recommended[i] = GetRecommendedElements(stages[i]->GetAllSubstages());
    const std::vector<std::optional<UIBlitzRoomInfoPanelModel>> models =
        blitzModelConverter->ConvertDataToUIBlitzRoomInfoPanelModels(campaignId, selectedDifficulty, squadInfos,
                                                                     recommended);
    const std::vector<Ref<UIBlitzRoomInfoPanel>>& rooms = mainPanel->StageInfoPanel()->RoomInfoPanels();
    // Models pair with rooms by position, and the shorter list ends the loop. A room whose model
    // is empty keeps what it showed before. The pointer handed over points into the local vector,
    // so it is valid only until this method returns.
    for (int i = 0; i < Count(rooms) && i < Count(models); ++i)
        if (models[i])
            rooms[i]->Populate(&*models[i]);
}

// The distinct elements that the sub-stages' enemy waves are weak to, in the order first met.
std::vector<ElementTypeEnum>
TutorialBlitzVisualizer::GetRecommendedElements(const std::vector<std::string>& substageIds) const {
    // The path runs from sub-stage to waves to weakness pairing ids to elements. If the waves name
    // pairings P and Q, with P holding elements a and b and Q holding b and c, the result is a, b,
    // c.
    std::vector<ElementTypeEnum> elements;
    const Ref<GameDataManager> gameDataManager = SharedContext::Get<GameDataManager>();
    if (!gameDataManager)
        return elements;
    for (const std::string& substageId : substageIds) {
        const Shared<SubstageData> substage = gameDataManager->TryGetSubstageData(GameModeEnum::Blitz, substageId);
        // A missing record costs only its own share: it is logged and the remaining ids still
        // count. Waves and pairings below are treated alike.
        if (!substage) {
            LogError("GetRecommendedElementsFromSubstage: unable to find sub stage data for " + substageId + ".");
            continue;
        }
        // Declared inside the loop, so pairing ids are made distinct per sub-stage. Within one
        // sub-stage a pairing shared by several waves is looked up, and if missing logged, just
        // once.
        std::vector<std::string> pairingIds;
        for (const std::string& waveId : substage->EnemyWaveIDs) {
            // An empty id counts as an unused slot and is passed over without an error, unlike an
            // id that has no record.
            if (waveId.empty())
                continue;
            const Shared<EnemyWaveData> wave = gameDataManager->TryGetEnemyWaveData(GameModeEnum::Blitz, waveId);
            if (!wave) {
                LogError("GetRecommendedElementsFromSubstage: unable to find enemy wave data for " + waveId + ".");
                continue;
            }
            for (const std::string& pairingId : wave->Weaknesses)
                if (std::ranges::find(pairingIds, pairingId) == pairingIds.end())
                    pairingIds.push_back(pairingId);
        }
        for (const std::string& pairingId : pairingIds) {
            const Shared<ElementPairingInfo> pairing = gameDataManager->TryGetElementPairingInfo(pairingId);
            if (!pairing) {
                LogError("GetRecommendedElementsFromSubstage: unable to find element pairing data for " + pairingId +
                         ".");
                continue;
            }
            // This check spans all sub-stages, because elements lives outside the outer loop. The
            // linear search keeps the order of first appearance, which a sorted set would lose.
            for (ElementTypeEnum element : pairing->Elements)
                if (std::ranges::find(elements, element) == elements.end())
                    elements.push_back(element);
        }
    }
    return elements;
}

Vector2 TutorialBlitzVisualizer::GetCanvasScale() const {
    const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas();
    if (!canvas)
        return Vector2(1);
    const Vector3 scale = canvas->GetScale();
    return {scale.x, scale.y};
}

} // namespace pellinor
