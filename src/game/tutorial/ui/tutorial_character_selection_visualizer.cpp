/*
 * Runs the tutorial page on which a character is chosen. A tap travels from a card's button
 * through the card and the panel to the visualizer, which raises it again with the character id
 * for the tutorial sequence. In the other direction the visualizer passes calls to the panel, and
 * the panel finds the card through an id-to-index map. `Init` builds that map, so cards can be
 * looked up only between the panel's `Init` and `Dispose`. Without a page the visualizer's calls
 * do nothing, and most of them log an error.
 */
#include "game/tutorial/ui/tutorial_character_selection_visualizer.h"

#include "engine/animation/animator.h"
#include "engine/ui/ui_component.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

namespace {

// Shared by the card and the panel; the visualizer reports through `LogError` instead.
constexpr Logger PANEL_LOG = Logger("UITutorialCharacterSelectionPanel| ");

} // namespace

REGISTER_COMPONENT(UITutorialCharacterSelectionCard);
REGISTER_COMPONENT(UITutorialCharacterSelectionPanel);

// The class sets `characterId` nowhere else, so the id bound here is both the one a tap reports
// and the one the panel maps the card under.
void UITutorialCharacterSelectionCard::Describe(Fields& fields) {
    fields("characterId", characterId);
    fields("gameButton", gameButton);
    fields("animator", animator);
    fields("canvasGroup", canvasGroup);
}

void UITutorialCharacterSelectionCard::Init() {
    gameButton->ButtonClicked.Add(this, &UITutorialCharacterSelectionCard::OnButtonClicked);
}

void UITutorialCharacterSelectionCard::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
}

void UITutorialCharacterSelectionCard::SetStatus(bool isShowFullArt, bool isInteractable, bool isBringToFront) {
    // A missing animator costs only the change of art: the click and order settings below still
    // apply.
    if (animator)
        ResetAndSetTrigger(animator.Get(), isShowFullArt ? HASH_SHOW_FULL_ART : HASH_HIDE_FULL_ART);
    else
        PANEL_LOG.Error("SetCharacterCardStatuses: the card of {} has no animator", characterId);
    // Both are switched together, so a card that takes no clicks does not catch the pointer
    // either.
    canvasGroup->SetInteractable(isInteractable);
    canvasGroup->SetBlocksRaycasts(isInteractable);
    // False leaves the sibling order alone rather than sending the card back, so a released card
    // keeps its place in front until another card is brought forward.
    if (isBringToFront)
        GetTransform()->SetAsLastSibling();
}

void UITutorialCharacterSelectionPanel::Describe(Fields& fields) {
    fields("characterCards", characterCards);
    fields("selectCharacterText", selectCharacterText);
    fields("characterDescriptionText", characterDescriptionText);
    fields("confirmButton", confirmButton);
}

// Lists objects whether or not they are shown: the prompt is still returned after a pick has
// switched it off.
std::vector<Ref<SceneObject>> UITutorialCharacterSelectionPanel::PointedAreas() const {
    std::vector<Ref<SceneObject>> areas;
    for (const Ref<UITutorialCharacterSelectionCard>& card : characterCards)
        if (card)
            areas.emplace_back(card->GetSceneObject());
    if (selectCharacterText)
        areas.push_back(selectCharacterText);
    return areas;
}

// Maps the ids first and then connects the cards. The stored number is the position in
// `characterCards`, gaps included: cards a, null, b give a=0 and b=2.
void UITutorialCharacterSelectionPanel::Init() {
    Map<std::string, int> mapper;
    for (size_t index = 0; index < characterCards.size(); ++index) {
        const Ref<UITutorialCharacterSelectionCard>& card = characterCards[index];
        if (!card) {
            PANEL_LOG.Error("InitMapper: characterCards should not contain null element.");
            continue;
        }
        // The first card with an id keeps it. Ids a, b, a give a=0 and b=1; the third card is
        // still connected below and reports a when tapped, but status changes for a reach the
        // first card only.
        if (mapper.contains(card->CharacterId())) {
            PANEL_LOG.Error("InitMapper: Fail to add mapper for character id {} and index {}.", card->CharacterId(),
                            index);
            continue;
        }
        mapper[card->CharacterId()] = static_cast<int>(index);
    }
    // Assigned even when no card was mapped, which lets `GetAllCharacterCardIds` tell a page
    // without cards from a panel that was not initialised.
    characterIdToUICardIndexMapper = std::move(mapper);
    for (const Ref<UITutorialCharacterSelectionCard>& card : characterCards) {
        if (!card)
            continue;
        card->Init();
        card->EventCardButtonClicked.Add(this, [this](std::string characterId) {
            if (EventCharacterCardClicked.HasListeners())
                EventCharacterCardClicked(characterId);
        });
    }
    confirmButton->EventButtonClicked.Add(this, [this] {
        if (EventConfirmButtonClicked.HasListeners())
            EventConfirmButtonClicked();
    });
}

// Undoes `Init` and skips the same null cards. Each card loses the panel's listener before it is
// disposed.
void UITutorialCharacterSelectionPanel::Dispose() {
    for (const Ref<UITutorialCharacterSelectionCard>& card : characterCards) {
        if (!card)
            continue;
        card->EventCardButtonClicked.Remove(this);
        card->Dispose();
    }
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    // From here on a lookup by id ends in an error message instead of reaching a disposed card.
    characterIdToUICardIndexMapper.reset();
}

Set<std::string> UITutorialCharacterSelectionPanel::GetAllCharacterCardIds() const {
    Set<std::string> ids;
    if (!characterIdToUICardIndexMapper) {
        PANEL_LOG.Error("GetAllCharacterCardIds: Please call Init before.");
        return ids;
    }
    for (const auto& [id, index] : *characterIdToUICardIndexMapper)
        ids.insert(id);
    return ids;
}

// An unknown id is logged and changes no card. The mapped index needs no null check, because
// `Init` maps no null entry.
void UITutorialCharacterSelectionPanel::SetCharacterCardStatuses(const std::string& characterId, bool isShowFullArt,
                                                                 bool isInteractable, bool isBringToFront) {
    if (!characterIdToUICardIndexMapper || !characterIdToUICardIndexMapper->contains(characterId))
        return PANEL_LOG.Error("SetCharacterCardStatuses: Fail to find UI index for character id {}.", characterId);
    characterCards.at(characterIdToUICardIndexMapper->at(characterId))
        ->SetStatus(isShowFullArt, isInteractable, isBringToFront);
}

// A picked card takes no clicks until it is released; releasing leaves the prompt and the description as they are.
void UITutorialCharacterSelectionPanel::SetCharacterCardSelectStatus(const std::string& characterId, bool isSelected) {
    // Picking passes true, false, true: full art, no clicks, in front. Releasing passes false,
    // true, false: art hidden, clicks taken again, order untouched.
    SetCharacterCardStatuses(characterId, isSelected, !isSelected, isSelected);
    if (!isSelected)
        return;
    ShowSelectCharacterText(false);
    ShowCharacterDescriptionText(true);
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // A missing data manager and an unknown id both give a null profile, so both take the error
    // path below.
    const Shared<PlayableCharacterProfileData> profile =
        gameData ? gameData->TryGetPlayableCharacterProfileData(characterId) : nullptr;
    if (!profile) {
        PANEL_LOG.Error("SetCharacterCardSelectStatus: Fail to find profile data of character {}", characterId);
        ShowDescriptionOfKey("");
        return;
    }
    ShowDescriptionOfKey(profile->LocalizaitonCharacterDetail);
}

// Through the label's key, so that the description follows a change of language as the page's other labels do.
void UITutorialCharacterSelectionPanel::ShowDescriptionOfKey(const std::string& key) {
    if (const Ref<LocalizedText> localized = characterDescriptionText->GetComponent<LocalizedText>())
        return localized->SetLocalizedText(key);
    // Without a `LocalizedText` the string is looked up once, in the language of the moment, and
    // stays as written until the next call.
    characterDescriptionText->SetText(key.empty() ? "" : LocalizationHelper::GetLocalizedString(key));
}

void UITutorialCharacterSelectionPanel::SetActiveConfirmButton(bool isActive) {
    confirmButton->SetActive(isActive);
}

void UITutorialCharacterSelectionPanel::ShowSelectCharacterText(bool isShown) {
    selectCharacterText->SetActive(isShown);
}

void UITutorialCharacterSelectionPanel::ShowCharacterDescriptionText(bool isShown) {
    characterDescriptionText->SetActive(isShown);
}

// Returns false, with nothing connected, when the page is null or lacks the panel component.
// Otherwise the panel starts with the prompt on and the description off, and is hidden until
// `ShowCharacterSelectionPanel`.
bool TutorialCharacterSelectionVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    tutorialPanel = page ? page->GetComponent<UITutorialCharacterSelectionPanel>() : nullptr;
    if (!tutorialPanel)
        return false;
    tutorialPanel->Init();
    tutorialPanel->ShowSelectCharacterText(true);
    tutorialPanel->ShowCharacterDescriptionText(false);
    tutorialPanel->Hide();
    subscriptions.Add(tutorialPanel->EventCharacterCardClicked, this, [this](std::string characterId) {
        if (EventCharacterCardClicked.HasListeners())
            EventCharacterCardClicked(characterId);
    });
    subscriptions.Add(tutorialPanel->EventConfirmButtonClicked, this, [this] {
        if (EventConfirmButtonClicked.HasListeners())
            EventConfirmButtonClicked();
    });
    return true;
}

// The relays are cut while the panel still exists, then the panel is disposed, and the reference
// goes last. Later calls then stop at `HasPanel`. A page that never gave a panel passes through as
// well.
void TutorialCharacterSelectionVisualizer::OnPanelUnloading() {
    subscriptions.Clear();
    if (tutorialPanel)
        tutorialPanel->Dispose();
    tutorialPanel = nullptr;
}

// Cuts the relays before the base starts its own teardown, so no tap is passed on during it.
void TutorialCharacterSelectionVisualizer::Dispose() {
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
}

// Gate for the forwarding calls: the error names the refused operation, and the caller then skips
// its work.
bool TutorialCharacterSelectionVisualizer::HasPanel(std::string_view operation) const {
    if (!tutorialPanel)
        LogError(fmt::format("{}: Panel can't be null.", operation));
    return static_cast<bool>(tutorialPanel);
}

Set<std::string> TutorialCharacterSelectionVisualizer::GetAllCharacterCardIds() const {
    return HasPanel("GetAllCharacterCardIds") ? tutorialPanel->GetAllCharacterCardIds() : Set<std::string>{};
}

// Does not go through `HasPanel`, so asking for the areas without a page logs nothing.
std::vector<Ref<SceneObject>> TutorialCharacterSelectionVisualizer::PointedAreas() const {
    return tutorialPanel ? tutorialPanel->PointedAreas() : std::vector<Ref<SceneObject>>{};
}

void TutorialCharacterSelectionVisualizer::ShowCharacterSelectionPanel() {
    if (HasPanel("ShowCharacterSelectionPanel"))
        tutorialPanel->Show();
}

void TutorialCharacterSelectionVisualizer::HideCharacterSelectionPanel() {
    if (HasPanel("HideCharacterSelectionPanel"))
        tutorialPanel->Hide();
}

void TutorialCharacterSelectionVisualizer::SetCharacterCardSelectStatus(const std::string& characterId,
                                                                        bool isSelected) {
    if (HasPanel("SetCharacterCardSelectStatus"))
        tutorialPanel->SetCharacterCardSelectStatus(characterId, isSelected);
}

// The flag ends in the button's `SetActive`, so it decides whether the button is there at all, not
// merely whether it reacts.
void TutorialCharacterSelectionVisualizer::SetActiveConfirmButton(bool isInteractable) {
    if (HasPanel("SetActiveConfirmButton"))
        tutorialPanel->SetActiveConfirmButton(isInteractable);
}

} // namespace pellinor
