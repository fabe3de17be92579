#include "game/tutorial/ui/tutorial_blitz_visualizer.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/visualizers/blitz_ui_model_converter.h"
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialBlitzPanel);

void UITutorialBlitzPanel::Describe(Fields& fields) {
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
    scoreInfoPanel->Init();
    intensityButton->ButtonClicked.Add(this, &UITutorialBlitzPanel::OnIntensityButtonClicked);
}

void UITutorialBlitzPanel::Dispose() {
    if (!std::exchange(isInitialized, false))
        return;
    if (intensityButton)
        intensityButton->ButtonClicked.Remove(this);
    if (scoreInfoPanel)
        scoreInfoPanel->Dispose();
}

// The score copy keeps its place and only fades, so that the page's layout never moves.
void UITutorialBlitzPanel::SetActiveScoreInfoPanel(bool isActive) {
    scoreInfoGroup->SetAlpha(isActive ? 1.0f : 0.0f);
    scoreInfoEffect->SetActive(isActive);
}

void UITutorialBlitzPanel::SetIntensityLocked(bool isLocked) {
    intensityLockIndicator->SetActive(isLocked);
    intensityUnlockIndicator->SetActive(!isLocked);
}

void UITutorialBlitzPanel::OnIntensityButtonClicked() {
    if (EventIntensityButtonClicked.HasListeners())
        EventIntensityButtonClicked();
}

TutorialBlitzVisualizer::TutorialBlitzVisualizer() : BaseTutorialPageVisualizer("TutorialBlitzVisualizer") {}

TutorialBlitzVisualizer::~TutorialBlitzVisualizer() = default;

void TutorialBlitzVisualizer::Init() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    blitzModelConverter = std::make_unique<BlitzUIModelConverter>(
        SharedContext::Get<GameDataManager>(),
        game ? Ref<GameTestingController>(game->GetGameTestingController().Get()) : nullptr);
}

void TutorialBlitzVisualizer::OnPanelLoadStarted() {
    elementAtlas.Load(LoadSource::Atlases({std::string(UISpriteAtlasEnum::ElementAtlas->AtlasName)}));
}

bool TutorialBlitzVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialBlitzPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    subscriptions.Add(mainPanel->EventIntensityButtonClicked, this, [this] {
        if (EventIntensityButtonClicked.HasListeners())
            EventIntensityButtonClicked();
    });
    return true;
}

void TutorialBlitzVisualizer::OnPanelUnloading() {
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
}

void TutorialBlitzVisualizer::Dispose() {
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
    elementAtlas.Release();
    blitzModelConverter.reset();
}

void TutorialBlitzVisualizer::OnPanel(void (UITutorialBlitzPanel::*action)(bool), bool isActive) {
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

Vector2 TutorialBlitzVisualizer::GetCanvasScale() const {
    const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas();
    if (!canvas)
        return Vector2(1);
    const Vector3 scale = canvas->GetScale();
    return {scale.x, scale.y};
}

} // namespace pellinor
