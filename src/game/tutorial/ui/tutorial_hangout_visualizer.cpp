/*
 * Runs the hangout lesson's page: it points at areas of the page, shows the chosen partner on the
 * selection button and passes clicks on that button outward. A click goes from the button to the
 * panel's event, and from there to the visualizer's event of the same name. Partner data goes the
 * other way, through the converter into the button, and is filled in again when the localization
 * data changes. Init has to come before the first partner setup, since it builds the converter.
 */
#include "game/tutorial/ui/tutorial_hangout_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/exploration/hangout_models.h"
#include "game/exploration/visualizers/character_hangout_info_ui_model_converter.h"
#include "game/exploration/widgets/ui_hangout_selection.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_manager.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialHangoutPanel);

void UITutorialHangoutPanel::Describe(Fields& fields) {
    fields("characterSelectionButton", characterSelectionButton);
    fields.Optional("candidateListArea", candidateListArea);
    fields.Optional("partnerArea", partnerArea);
}

// Lists the areas in a fixed order: button, candidate list, partner. Null ones are left out, so a
// page with only the button and partnerArea gives two entries.
std::vector<Ref<SceneObject>> UITutorialHangoutPanel::PointedAreas() const {
    std::vector<Ref<SceneObject>> areas;
    if (characterSelectionButton)
        areas.push_back(characterSelectionButton->GetSceneObject());
    if (candidateListArea)
        areas.push_back(candidateListArea);
    // The lines speak of the partner, so they leave the title and label above the button in sight too.
    if (partnerArea)
        areas.push_back(partnerArea);
    return areas;
}

// Safe to run twice: the handler is taken off before it is put on.
void UITutorialHangoutPanel::Init() {
    if (!characterSelectionButton)
        return;
    characterSelectionButton->Init();
    characterSelectionButton->EventButtonClicked.Remove(this);
    characterSelectionButton->EventButtonClicked.Add(this, &UITutorialHangoutPanel::OnCharacterSelectionButtonClicked);
}

void UITutorialHangoutPanel::Dispose() {
    if (!characterSelectionButton)
        return;
    // The handler comes off before the button is disposed, so the button holds no call back into
    // this panel afterwards.
    characterSelectionButton->EventButtonClicked.Remove(this);
    characterSelectionButton->Dispose();
}

void UITutorialHangoutPanel::SetActiveHangoutCharacterSelectionButton(bool isActive) {
    characterSelectionButton->SetActive(isActive);
}

void UITutorialHangoutPanel::OnCharacterSelectionButtonClicked() {
    if (EventHangoutCharacterSelectionButtonClicked.HasListeners())
        EventHangoutCharacterSelectionButtonClicked();
}

TutorialHangoutVisualizer::TutorialHangoutVisualizer() : BaseTutorialPageVisualizer("TutorialHangoutVisualizer") {}

TutorialHangoutVisualizer::~TutorialHangoutVisualizer() = default;

void TutorialHangoutVisualizer::Init() {
    uiModelConverter =
        std::make_unique<CharacterHangoutInfoUIModelConverter>(SharedContext::Get<GameDataManager>().Get());
}

// Returns false when the page is null or lacks the panel component; nothing is subscribed then.
bool TutorialHangoutVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialHangoutPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    subscriptions.Add(mainPanel->EventHangoutCharacterSelectionButtonClicked, this, [this] {
        if (EventHangoutCharacterSelectionButtonClicked.HasListeners())
            EventHangoutCharacterSelectionButtonClicked();
    });
    // Localization is optional here: without it the page still loads, but the partner is not
    // refilled when texts change.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        subscriptions.Add(localization->DataUpdated, this, [this] {
            // The fill sets itself again: it runs from a copy.
            if (const std::function<void()> fill = partnerFill)
                fill();
        });
    return true;
}

void TutorialHangoutVisualizer::OnPanelUnloading() {
    // Subscriptions go first, so neither a click nor a localization update can reach the panel
    // while it is taken down. Dropping the fill keeps this page's partner from being refilled into
    // a later page.
    subscriptions.Clear();
    partnerFill = nullptr;
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
}

void TutorialHangoutVisualizer::Dispose() {
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
    if (uiModelConverter)
        uiModelConverter->Dispose();
    uiModelConverter.reset();
}

void TutorialHangoutVisualizer::Show() {
    if (!mainPanel)
        return LogError("Show: can't show hangout panel due to missing ref");
    mainPanel->GetSceneObject()->SetActive(true);
}

void TutorialHangoutVisualizer::Hide() {
    if (!mainPanel)
        return LogError("Hide: can't hide hangout panel due to missing ref");
    mainPanel->GetSceneObject()->SetActive(false);
}

void TutorialHangoutVisualizer::SetActiveHangoutCharacterSelectionButton(bool isActive) {
    // Before loading has finished the call is ignored silently, whereas Show and Hide log an error
    // when the panel is missing.
    if (mainPanel && CurrentState() == TutorialPageState::Loaded)
        mainPanel->SetActiveHangoutCharacterSelectionButton(isActive);
}

void TutorialHangoutVisualizer::SetupHangoutCharacterSelectionButton(
    const HangoutSelectedCharacterInfoModel& infoModel) {
    if (!mainPanel || CurrentState() != TutorialPageState::Loaded || !uiModelConverter)
        return;
    // The fill keeps its own copy of the model, so the caller's may go away. It is stored before
    // the conversion, so a partner that fails to convert now is tried again at the next
    // localization update.
    partnerFill = [this, infoModel] { SetupHangoutCharacterSelectionButton(infoModel); };
    // When the conversion gives nothing, the button keeps what it showed before.
    if (const std::optional<UIHangoutSelectedCharacterModel> model =
            uiModelConverter->ConvertToUIHangoutSelectedCharacterModel(infoModel))
        mainPanel->CharacterSelectionButton()->Populate(*model);
}

} // namespace pellinor
