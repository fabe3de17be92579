/*
 * Draws squad cards and turns drags, drops and clicks on them into events that carry card indexes.
 * A card joins a drag part, a drop area and one or more displays. When a card is released over
 * another, the target's drop area reads the index from the dragged card, and the target raises the
 * swap event with its own index first. Nothing here exchanges the data: the listener does that and
 * calls SetData again. Initialize comes before SetData, because it creates the sprite loader and
 * sets up the stars.
 */
#include "game/squad/widgets/ui_squad_character_card.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_component.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

// Fields marked Optional are null-checked where they are used. The canvas group is not, so a card
// without one cannot be dragged.
void UISquadCharacterCardDragEvent::Describe(Fields& fields) {
    fields.Optional("placeHolderObject", placeHolderObject);
    fields("canvasGroup", canvasGroup);
    fields.Optional("dragLayer", dragLayer);
}

void UISquadCharacterCardDragEvent::Initialize(int cardIndex) {
    index = cardIndex;
    RememberHome();
}

void UISquadCharacterCardDragEvent::Dispose() {
    originalParent = nullptr;
    index = 0;
}

void UISquadCharacterCardDragEvent::OnBeginDrag(PointerEventData& /*eventData*/) {
    // Leaving here keeps isDragging unset, so the OnDrag calls of the same gesture are ignored
    // too.
    if (!CanDrag)
        return;
    isDragging = true;
    EventBeginDrag();
    if (placeHolderObject)
        placeHolderObject->SetActive(true);
    // Without a layer the card stays under its own parent and is only moved to the end of its
    // siblings.
    if (dragLayer)
        GetTransform()->SetParent(dragLayer.Get());
    GetTransform()->SetAsLastSibling();
    // The drop part under the pointer, not the dragged card, takes the release.
    canvasGroup->SetBlocksRaycasts(false);
}

void UISquadCharacterCardDragEvent::OnDrag(PointerEventData& eventData) {
    // CanDrag is tested again because it can be switched off in the middle of a drag, and the card
    // then stops following the pointer.
    if (!CanDrag || !isDragging)
        return;
    // The parent may now be the drag layer, so the pointer is converted into the space of
    // whichever parent the card has at this moment.
    const auto* parent = dynamic_cast<RectTransform*>(GetTransform()->Parent());
    if (!parent)
        return;
    // When the point cannot be converted, the card keeps its last position.
    if (const std::optional<Vector2> point = parent->TryScreenToLocal(eventData.position))
        GetTransform()->SetLocalPosition({point->x, point->y, 0});
}

REGISTER_COMPONENT(UISquadCharacterCardDragEvent);

void UISquadDroppableArea::Describe(Fields& fields) {
    fields("emptyCardObject", emptyCardObject);
    fields("auraObject", auraObject);
}

// Arms or disarms the area. Disarming also puts out an aura that is lit, since the pointer may
// still be over the area and no exit would follow.
void UISquadDroppableArea::SetShowAuraOnPointerEnter(bool isShow) {
    emptyCardObject->SetActive(isShow);
    isShowAura = isShow;
    if (!isShow)
        auraObject->SetActive(false);
}

void UISquadDroppableArea::OnDrop(PointerEventData& eventData) {
    // The dragged object can be anything on the page; one without the squad drag part is ignored.
    const SceneObject* dragged = eventData.pointerDrag.Get();
    const Ref<UISquadCharacterCardDragEvent> drag =
        dragged ? dragged->GetComponent<UISquadCharacterCardDragEvent>() : nullptr;
    // A card that may not be lifted can still be named as the dragged object, so its flag is
    // checked here as well.
    if (!drag || !drag->CanDrag)
        return;
    EventSwapCharacterCard(drag->Index());
}

void UISquadDroppableArea::OnPointerEnter(PointerEventData& /*eventData*/) {
    if (isShowAura)
        auraObject->SetActive(true);
}

void UISquadDroppableArea::OnPointerExit(PointerEventData& /*eventData*/) {
    auraObject->SetActive(false);
}

REGISTER_COMPONENT(UISquadDroppableArea);

// Defined here because the header only forward-declares the sprite loader that the Owned member
// destroys.
UISquadCharacterCardDisplay::UISquadCharacterCardDisplay() = default;
UISquadCharacterCardDisplay::~UISquadCharacterCardDisplay() = default;

void UISquadCharacterCardDisplay::Describe(Fields& fields) {
    fields("nameText", nameText);
    fields.Optional("portraitImage", portraitImage);
    fields("elementIcon", elementIcon);
    fields("roleIcon", roleIcon);
    fields.Optional("rarityFrameImage", rarityFrameImage);
    fields("rarityStarGroup", rarityStarGroup);
    fields("levelText", levelText);
    fields.Optional("levelGroup", levelGroup);
    fields.Optional("pactMemberTagObject", pactMemberTagObject);
}

void UISquadCharacterCardDisplay::Initialize() {
    rarityStarGroup->Init();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

// The null checks and the exchange let this run before Initialize, or twice, without touching a
// loader that is gone.
void UISquadCharacterCardDisplay::Dispose() {
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    // The two icons let go of sprites that came from the loader disposed above.
    for (const Ref<Image>* image : {&elementIcon, &roleIcon})
        if (*image)
            (*image)->SetSprite(nullptr);
}

// Knows three states: null hides the whole display, a model with an empty CharacterID shows a card
// without name or level, and a model with an id shows everything.
void UISquadCharacterCardDisplay::SetData(const UISquadCharacterCardModel* data) {
    GetSceneObject()->SetActive(data != nullptr);
    if (!data)
        return;
    // A model that names no cadet (nobody lent, or the lent one not yet known) leaves the card blank.
    const bool hasCharacter = !data->CharacterID.empty();
    if (hasCharacter)
        LocalizationHelper::SetLocalizedText(nameText.Get(), data->LocalizationName);
    else
        nameText->SetText("");
    // The loader exists only between Initialize and Dispose; outside that span the images are left
    // as they are.
    if (spriteLoader) {
        spriteLoader->LoadSprite(roleIcon.Get(), data->CharacterRoleAtlasName, data->CharacterRoleSpriteName);
        spriteLoader->LoadSprite(elementIcon.Get(), data->ElementIconAtlasName, data->ElementIconSpriteName);
        if (portraitImage)
            spriteLoader->LoadSprite(portraitImage.Get(), data->CharacterIconAtlasName, data->CharacterIconSpriteName);
        if (rarityFrameImage)
            spriteLoader->LoadSprite(rarityFrameImage.Get(), data->RarityFrameIconAtlasName,
                                     data->RarityFrameIconSpriteName);
    }
    rarityStarGroup->SetRarity(data->Quality, data->RarityIconSpriteName, false, data->QualityVFXToShowAmount,
                               data->QualityVFXColor);
    // A blank card gets an empty text, not the number in the model's Level.
    levelText->SetText(hasCharacter ? std::to_string(data->Level) : std::string());
    if (levelGroup)
        levelGroup->SetActive(hasCharacter);
    if (pactMemberTagObject)
        pactMemberTagObject->SetActive(data->IsPactMemberTagActive);
}

REGISTER_COMPONENT(UISquadCharacterCardDisplay);

void UISquadCharacterCard::Describe(Fields& fields) {
    fields.Optional("cardDragEvent", cardDragEvent);
    fields("deployCard", deployCard);
    fields.Optional("deployCardButton", deployCardButton);
    fields("characterCardDisplays", characterCardDisplays);
    fields.Optional("cardDroppableArea", cardDroppableArea);
}

// May be called again to give the card a new index. The index, drag part and displays are set up
// anew, while the drag and drop subscriptions are made once until Dispose.
void UISquadCharacterCard::Initialize(int cardIndex) {
    index = cardIndex;
    if (cardDragEvent)
        cardDragEvent->Initialize(cardIndex);
    for (const Ref<UISquadCharacterCardDisplay>& display : characterCardDisplays)
        display->Initialize();
    if (deployCardButton) {
        // Removed before it is added, so that a repeated Initialize does not leave two handlers
        // and report one click twice.
        deployCardButton->ButtonClicked.Remove(this);
        deployCardButton->ButtonClicked.Add(this, &UISquadCharacterCard::OnDeployCardButtonClicked);
    }
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (cardDragEvent) {
        cardDragEvent->EventBeginDrag.Add(this, &UISquadCharacterCard::OnBeginDrag);
        cardDragEvent->EventEndDrag.Add(this, &UISquadCharacterCard::OnEndDrag);
    }
    if (cardDroppableArea)
        cardDroppableArea->EventSwapCharacterCard.Add(this, &UISquadCharacterCard::OnDropped);
}

void UISquadCharacterCard::Dispose() {
    if (deployCardButton)
        deployCardButton->ButtonClicked.Remove(this);
    if (cardDragEvent) {
        cardDragEvent->EventBeginDrag.Remove(this);
        cardDragEvent->EventEndDrag.Remove(this);
        cardDragEvent->Dispose();
    }
    if (cardDroppableArea)
        cardDroppableArea->EventSwapCharacterCard.Remove(this);
    // Lets the next Initialize subscribe to the drag and drop events again.
    isSubscribed = false;
    for (const Ref<UISquadCharacterCardDisplay>& display : characterCardDisplays)
        if (display)
            display->Dispose();
    currentCharacterData.reset();
}

void UISquadCharacterCard::SetData(const UISquadCharacterCardModel* data) {
    for (const Ref<UISquadCharacterCardDisplay>& display : characterCardDisplays)
        display->SetData(data);
    SetActiveCard(data != nullptr);
    // Keeps a copy, so the caller's model need not outlive the call. Whether the copy is present
    // is what later tells an occupied position from an empty one.
    currentCharacterData = data ? std::optional(*data) : std::nullopt;
    // An empty position has nothing to lift.
    if (cardDragEvent)
        cardDragEvent->EnableDragEvent(isDragAllowed && data);
}

void UISquadCharacterCard::SetActiveCard(bool hasData) {
    deployCard->SetActive(hasData);
}

// The permission is remembered apart from the data. Allowing drags on an empty card turns the drag
// part off for now, and the next SetData with a model turns it on without another call here.
void UISquadCharacterCard::EnableDragEvent(bool canDrag) {
    isDragAllowed = canDrag;
    if (cardDragEvent)
        cardDragEvent->EnableDragEvent(canDrag && currentCharacterData);
}

// Occupancy is read at the time of the call, so a later SetData does not change an area that is
// already armed.
void UISquadCharacterCard::SetCharacterCardShowAuraOnPointerEnter(bool isShow) {
    if (cardDroppableArea)
        cardDroppableArea->SetShowAuraOnPointerEnter(isShow && !currentCharacterData);
}

REGISTER_COMPONENT(UISquadCharacterCard);

void UISquadCharacterArea::Describe(Fields& fields) {
    fields("toSquadButton", toSquadButton);
    fields("emptyIcon", emptyIcon);
    fields("lockIcon", lockIcon);
}

// Adds its handler without removing an earlier one, so a Dispose belongs between two calls.
void UISquadCharacterArea::Initialize(int areaIndex) {
    index = areaIndex;
    toSquadButton->ButtonClicked.Add(this, &UISquadCharacterArea::OnClicked);
}

void UISquadCharacterArea::Dispose() {
    if (toSquadButton)
        toSquadButton->ButtonClicked.Remove(this);
}

// Remembers whether the place is empty, for TemporarySetActiveEmptyIcon.
void UISquadCharacterArea::EnableInteract(bool isEmpty) {
    isShowEmpty = isEmpty;
    toSquadButton->SetInteractable(true);
    emptyIcon->SetActive(isEmpty);
    lockIcon->SetActive(false);
}

// An empty place shows the lock in place of the empty mark; an occupied one shows neither.
void UISquadCharacterArea::DisableInteract(bool isEmpty) {
    toSquadButton->SetInteractable(false);
    lockIcon->SetActive(isEmpty);
    emptyIcon->SetActive(false);
}

// Passing true brings the mark back only if EnableInteract last found the place empty, so an
// occupied place does not gain one.
void UISquadCharacterArea::TemporarySetActiveEmptyIcon(bool isShow) {
    emptyIcon->SetActive(isShowEmpty && isShow);
}

REGISTER_COMPONENT(UISquadCharacterArea);

} // namespace pellinor
