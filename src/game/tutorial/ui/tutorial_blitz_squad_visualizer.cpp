/*
 * Shows a tutorial copy of the squad page together with a list of friends' characters, and fills
 * that list in level order. The base class drives the loading: its hooks start the second page,
 * hold back the loaded state until that request is over, and connect the squad page's button event
 * to the visualizer's own. Calls that reach a page do nothing while that page is absent.
 * `SetPactMemberPanel` turns the friends into rows, sorts them and hands the list one finished
 * model.
 */
#include "game/tutorial/ui/tutorial_blitz_squad_visualizer.h"

#include "engine/ui/ui_component.h"
#include "game/backend/models/friend_models.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/character_helper.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/squad/widgets/ui_squad_pact_member_panel.h"
#include "game/squad/widgets/ui_squad_widgets.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(UITutorialBlitzSquadPanel);

namespace {

constexpr int SELECTED_NODE_INDEX = 0;

} // namespace

void UITutorialBlitzSquadPanel::Describe(Fields& fields) {
    fields("squadButtons", squadButtons);
    fields("pactMemberButton", pactMemberButton);
    fields("canvasGroup", canvasGroup);
}

void UITutorialBlitzSquadPanel::Init() {
    // The exchange sets the flag and tests its old value in one step, so a repeated `Init` does
    // not subscribe the button twice. `Dispose` flips it back, after which `Init` works again.
    if (std::exchange(isInitialized, true))
        return;
    for (int i = 0; i < Count(squadButtons); ++i)
        squadButtons[i]->Init(i);
    pactMemberButton->ButtonClicked.Add(this, &UITutorialBlitzSquadPanel::OnPactMemberButtonClicked);
}

void UITutorialBlitzSquadPanel::Dispose() {
    if (!std::exchange(isInitialized, false))
        return;
    if (pactMemberButton)
        pactMemberButton->ButtonClicked.Remove(this);
    for (const Ref<UIBlitzSquadButton>& button : squadButtons)
        if (button)
            button->Dispose();
}

void UITutorialBlitzSquadPanel::SetSelectedSquadButtons(int index) {
    // Each button is written on each call, so the earlier mark is cleared without being
    // remembered. With two buttons, index 1 clears the first and marks the second.
    for (int i = 0; i < Count(squadButtons); ++i)
        squadButtons[i]->SetIsSelected(i == index);
}

void UITutorialBlitzSquadPanel::SetActiveSquadButtons(bool isActive) {
    for (const Ref<UIBlitzSquadButton>& button : squadButtons)
        button->GetSceneObject()->SetActive(isActive);
}

void UITutorialBlitzSquadPanel::SetInteractable(bool isInteractable) {
    canvasGroup->SetBlocksRaycasts(isInteractable);
}

void UITutorialBlitzSquadPanel::OnPactMemberButtonClicked() {
    if (EventPactMemberButtonClicked.HasListeners())
        EventPactMemberButtonClicked();
}

// Both lists describe the same friends: the helper orders `sorting`, and `nodes` is then brought
// into that order. The header only declares this type, so the constructor and destructor, which
// need it complete for the `unique_ptr`, are defined below it.
struct TutorialBlitzSquadVisualizer::Rows {
    std::vector<UISquadPactMemberNodeModel> nodes;
    std::vector<CharacterDataForSorting> sorting;
};

TutorialBlitzSquadVisualizer::TutorialBlitzSquadVisualizer()
    : BaseTutorialPageVisualizer("TutorialBlitzSquadVisualizer"),
      pactMemberPanel(std::make_unique<PageHandle<UISquadPactMemberPanel>>()), rows(std::make_unique<Rows>()) {}

TutorialBlitzSquadVisualizer::~TutorialBlitzSquadVisualizer() = default;

void TutorialBlitzSquadVisualizer::OnPanelLoadStarted() {
    // The request is only started here; `IsExtraLoadDone` is what makes the base routine wait for
    // it. The list is initialised on arrival and then hidden until `SetActivePactMemberPanel`
    // shows it.
    pactMemberPanel->Load(UIPageEnum::TutorialBlitzPactMemberPanel,
                          Bind(this,
                               [this] {
                                   (*pactMemberPanel)->Init();
                                   (*pactMemberPanel)->GetSceneObject()->SetActive(false);
                               }),
                          Bind(this, [this] { LogError("LoadUIProcess: Panel can not be null."); }));
}

bool TutorialBlitzSquadVisualizer::IsExtraLoadDone() const {
    return !pactMemberPanel->IsLoading();
}

bool TutorialBlitzSquadVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    // A page that is absent or lacks this component gives null, and the false result makes the
    // base class log the error.
    mainPanel = page ? page->GetComponent<UITutorialBlitzSquadPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    subscriptions.Add(mainPanel->EventPactMemberButtonClicked, this, [this] {
        if (EventPactMemberButtonClicked.HasListeners())
            EventPactMemberButtonClicked();
    });
    return true;
}

// The squad page goes first, then the pact member list.
void TutorialBlitzSquadVisualizer::OnPanelUnloading() {
    // The relay is dropped before the panel that raises the event is disposed and forgotten.
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
    pactMemberPanel->DisposeAndRelease();
}

void TutorialBlitzSquadVisualizer::Dispose() {
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
    // The base call reaches `OnPanelUnloading` only when the squad page is held. Releasing here as
    // well covers a list that was requested while the squad page never arrived.
    pactMemberPanel->DisposeAndRelease();
    rows = std::make_unique<Rows>();
}

void TutorialBlitzSquadVisualizer::SetSelectedSquadButtons(int index) {
    if (mainPanel)
        mainPanel->SetSelectedSquadButtons(index);
}

void TutorialBlitzSquadVisualizer::SetActiveSquadButtons(bool isActive) {
    if (mainPanel)
        mainPanel->SetActiveSquadButtons(isActive);
}

void TutorialBlitzSquadVisualizer::SetActivePactMemberButton(bool isActive) {
    if (mainPanel)
        mainPanel->SetActivePactMemberButton(isActive);
}

void TutorialBlitzSquadVisualizer::SetInteractablePactMemberButton(bool isInteractable) {
    if (mainPanel)
        mainPanel->SetInteractable(isInteractable);
}

void TutorialBlitzSquadVisualizer::SetActivePactMemberPanel(bool isActive) {
    if (const Ref<UISquadPactMemberPanel> panel = pactMemberPanel->Get())
        panel->GetSceneObject()->SetActive(isActive);
}

Ref<SceneObject> TutorialBlitzSquadVisualizer::PactMemberCard() const {
    const Ref<UISquadPactMemberPanel> panel = pactMemberPanel ? pactMemberPanel->Get() : nullptr;
    return panel ? panel->GetSceneObject()->FindById("card") : nullptr;
}

void TutorialBlitzSquadVisualizer::SetPactMemberPanel(const std::vector<Shared<BaseFriendModel>>& friends) {
    const Ref<UISquadPactMemberPanel> panel = pactMemberPanel->Get();
    // Without the list page the method leaves early, and the rows of an earlier call stay as they
    // are.
    if (!panel)
        return;
    // A friend enters both lists or neither, so that a row and its sorting record stay paired.
    rows = std::make_unique<Rows>();
    for (const Shared<BaseFriendModel>& model : friends) {
        if (!model)
            continue;
        const Shared<CharacterStatInfo> stats =
            CharacterHelper::TryGetRentalCharacterStatInfo(model->RentalCharacter.Get());
        if (!stats) {
            LogError("GenerateCacheDataList: Fail to get rental character stat info of friend with player code <" +
                     model->Code + ">.");
            continue;
        }
        std::optional<UISquadCharacterSlotModel> slot = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
            stats->CharacterID, stats->Quality, stats->Level, false, std::nullopt, false);
        std::optional<CharacterDataForSorting> sorting =
            SquadVisualizerHelper::ConvertToCharacterDataForSorting(model->Code, stats.Get());
        // Both conversions must succeed before either list grows, which is why the two `push_back`
        // calls come last.
        if (!slot || !sorting) {
            LogError("GenerateCacheDataList: Fail to build the row of friend with player code <" + model->Code + ">.");
            continue;
        }
        rows->nodes.push_back({std::move(*slot), model->Name, model->Code});
        rows->sorting.push_back(std::move(*sorting));
    }
    // If the helper returns nothing, `sorting` keeps the order of `friends`, and so do the rows.
    if (std::optional<std::vector<CharacterDataForSorting>> sorted =
            SquadVisualizerHelper::SortCharacterData(CharacterSortTypeEnum::Level, true, rows->sorting))
        rows->sorting = std::move(*sorted);
    // The key of a row is the position of its player code among the sorted records. Friends A, B
    // and C at levels 10, 40 and 25 sort to B, C, A, so their keys are 2, 0 and 1 and the rows
    // become B, C, A. A code that is not found gets -1 and moves to the front.
    const auto keyOf = [this](const UISquadPactMemberNodeModel& node) {
        const auto found = std::ranges::find(rows->sorting, node.PlayerUIDNumberString, &CharacterDataForSorting::ID);
        return found == rows->sorting.end() ? -1 : static_cast<int>(found - rows->sorting.begin());
    };
    // Rows with the same code find the same first record and get equal keys; the stable sort keeps
    // them in their order.
    std::ranges::stable_sort(rows->nodes, std::less<>(), keyOf);
    // An empty `friends`, or one whose entries were all skipped, ends here. Without this check the
    // index below would read past the end of an empty vector.
    if (rows->nodes.empty())
        return LogError(fmt::format("{0}: No pact member node UI at index <{1}> available.", "SetPactMemberPanel",
                                    SELECTED_NODE_INDEX));
    // This refers into `rows->nodes`, so the vector must not change until the card model has been
    // built. The card is taken from the sorted list and thus matches the selected row.
    const UISquadCharacterSlotModel& first = rows->nodes[SELECTED_NODE_INDEX].CharacterSlotModel;
    const UISquadPactMemberPanelModel model{
        SquadVisualizerHelper::GetCharacterSortTypeDropdownOptions(), static_cast<int>(CharacterSortTypeEnum::Level),
        false, UISquadPactMemberNodeGroupModel{rows->nodes, SELECTED_NODE_INDEX},
        SquadVisualizerHelper::ConvertToUISquadCharacterCardModel(first.Id, first.Quality, first.Level, false)};
    // The model is a local object, so the pointer is valid only until this method returns.
    panel->Populate(&model);
}

} // namespace pellinor
