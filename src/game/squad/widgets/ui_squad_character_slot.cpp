/*
 * Shows the scrollable list of characters to choose from, and the compact icons that stand for
 * squad positions. The group rents slots from a template, reuses them for each new list and passes
 * their clicks on through its own event. It can also place one grey copy of a slot among them. An
 * icon works like a squad card: it can be dragged, takes drops and reports indexes, and leaves the
 * exchange of data to its listener. Slots and icons create their sprite loader in Initialize and
 * give it up in Dispose, so SetData belongs between the two.
 */
#include "game/squad/widgets/ui_squad_character_slot.h"

#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localized_components.h"
#include "game/squad/widgets/ui_squad_character_card.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {
namespace {

// Sprites show at once, without a fade.
void LoadInto(UISimpleAtlasSpriteLoader* loader, Image* image, std::string_view atlasName,
              std::string_view spriteName) {
    // Does nothing when the loader or the image is missing, so callers can pass optional images
    // without a check of their own.
    if (loader && image)
        loader->LoadSprite(image, atlasName, spriteName, 1, 1, {}, true);
}

} // namespace

// Defined here, where the sprite loader's full type is included, because the owned loader is
// destroyed with the slot.
UISquadCharacterSlot::UISquadCharacterSlot() = default;
UISquadCharacterSlot::~UISquadCharacterSlot() = default;

// The fields of the pool base are described first. Those marked Optional may be null throughout
// this class, while the others are used without a check.
void UISquadCharacterSlot::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("auraObject", auraObject);
    fields("highlightObject", highlightObject);
    fields("highlightSlotText", highlightSlotText);
    fields("pactMemberTagObject", pactMemberTagObject);
    fields.Optional("characterBG", characterBG);
    fields.Optional("elementIcon", elementIcon);
    fields.Optional("characterPortrait", characterPortrait);
    fields.Optional("roleIcon", roleIcon);
    fields("levelNumberText", levelNumberText);
    fields("rarityStarGroup", rarityStarGroup);
    fields.Optional("characterFrameIcon", characterFrameIcon);
    fields.Optional("highlightCharacterFrameIcon", highlightCharacterFrameIcon);
    fields("characterBGVFXObject", characterBGVFXObject);
    fields.Optional("characterBGVFXImage", characterBGVFXImage);
}

void UISquadCharacterSlot::Initialize() {
    rarityStarGroup->Init();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Clearing first means that a slot initialized again does not answer one click twice.
    ClearListener();
    AddListener();
}

// Needed before the slot goes back to its pool, so that it takes neither its click handler nor its
// sprites along.
void UISquadCharacterSlot::Dispose() {
    ClearListener();
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    // Disposing the loader unloads every sprite that it set.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UISquadCharacterSlot::ClearListener() {
    if (button)
        button->ButtonClicked.Remove(this);
}

void UISquadCharacterSlot::AddListener() {
    button->ButtonClicked.Add(this, &UISquadCharacterSlot::OnButtonClicked);
}

void UISquadCharacterSlot::LoadSprite(const Ref<Image>& image, std::string_view atlasName,
                                      std::string_view spriteName) {
    LoadInto(spriteLoader.Get(), image.Get(), atlasName, spriteName);
}

void UISquadCharacterSlot::UnloadSprite(const Ref<Image>& image) {
    if (spriteLoader && image)
        spriteLoader->UnloadSprite(image.Get());
}

// A text key wins over a plain text: given both, the text is ignored. With neither, the label is
// emptied. When the highlight is off, the label is hidden with its object and left unchanged.
void UISquadCharacterSlot::SetHighlight(bool isHighlight, const std::optional<std::string>& highlightText,
                                        const std::string& highlightTextKey) {
    highlightObject->SetActive(isHighlight);
    auraObject->SetActive(isHighlight);
    if (!isHighlight)
        return;
    // A slot used again drops the key it was given before, or a change of language would bring the old word back.
    if (!highlightTextKey.empty())
        return LocalizationHelper::SetLocalizedText(highlightSlotText.Get(), highlightTextKey);
    // The localized component is optional on the label; without it, setting the plain text below
    // is enough.
    if (const Ref<LocalizedText> localized = highlightSlotText->GetComponent<LocalizedText>())
        localized->SetLocalizedText("");
    highlightSlotText->SetText(highlightText.value_or(""));
}

// A null model leaves the slot as it was; ResetData is the way to empty it.
void UISquadCharacterSlot::SetData(const UISquadCharacterSlotModel* data) {
    if (!data)
        return;
    id = data->Id;
    SetHighlight(data->IsHighlight, data->HighlightText, data->HighlightTextKey);
    levelNumberText->SetText(std::to_string(data->Level));
    pactMemberTagObject->SetActive(data->IsPactMemberTagActive);
    LoadSprite(characterBG, data->RarityBackgroundAtlasName, data->RarityBackgroundSpriteName);
    LoadSprite(characterPortrait, data->CharacterIconAtlasName, data->CharacterIconSpriteName);
    LoadSprite(roleIcon, data->CharacterRoleAtlasName, data->CharacterRoleSpriteName);
    LoadSprite(elementIcon, data->ElementIconAtlasName, data->ElementIconSpriteName);
    LoadSprite(characterFrameIcon, data->RarityFrameAtlasName, data->RarityFrameSpriteName);
    // The highlighted frame uses the same sprite as the normal one, so both match the character's
    // rarity.
    LoadSprite(highlightCharacterFrameIcon, data->RarityFrameAtlasName, data->RarityFrameSpriteName);
    rarityStarGroup->SetRarity(data->Quality, data->RarityIconSpriteName, false, data->QualityVFXToShowAmount,
                               data->QualityVFXColor);
    characterBGVFXObject->SetActive(data->IsShowBGVFX);
    if (characterBGVFXImage)
        characterBGVFXImage->SetColor(data->BGVFXColor);
}

// Empties the slot but keeps its listener and loader, so SetData can fill it again without a new
// Initialize.
void UISquadCharacterSlot::ResetData() {
    id.clear();
    highlightObject->SetActive(false);
    auraObject->SetActive(false);
    levelNumberText->SetText(std::to_string(0));
    pactMemberTagObject->SetActive(false);
    // The two frame images are not in this list and keep their sprites until the next SetData or
    // Dispose.
    for (const Ref<Image>* image : {&characterBG, &characterPortrait, &roleIcon, &elementIcon})
        UnloadSprite(*image);
    rarityStarGroup->SetRarity(0, "", true);
}

// Greys the background, portrait and role icon; the element icon, frame and stars keep their
// colours. CloneSlot uses it to set the copy apart from the original.
void UISquadCharacterSlot::SetGrayscale() {
    for (const Ref<Image>* image : {&characterBG, &characterPortrait, &roleIcon})
        if (*image)
            (*image)->SetGreyscale(true);
}

REGISTER_COMPONENT(UISquadCharacterSlot);

void UISquadCharacterSlotGroup::Describe(Fields& fields) {
    fields("container", container);
    fields("scrollRect", scrollRect);
    fields("slotTemplate", slotTemplate);
}

// Forgets the slots without returning them, so it belongs before the first SetData or after a
// Dispose.
void UISquadCharacterSlotGroup::Initialize() {
    characterSlotList.clear();
}

void UISquadCharacterSlotGroup::Dispose() {
    // Handlers are removed from the whole list first, so no click reaches the group while slots
    // are being given back.
    for (const Ref<UISquadCharacterSlot>& slot : characterSlotList)
        if (slot)
            slot->EventCharacterSlotButtonClicked.Remove(this);
    // The member is emptied before the loop, so nothing called from Dispose or Return finds slots
    // in it that are half gone.
    for (const Ref<UISquadCharacterSlot>& slot : std::exchange(characterSlotList, {}))
        if (slot) {
            slot->Dispose();
            slot->Return();
        }
}

// Only ever adds slots. With 5 in the list and a count of 8 it rents 3; with a count of 3 the
// difference is -2 and nothing happens, and SetData hides the surplus.
void UISquadCharacterSlotGroup::GenerateCharacterSlots(int count) {
    const int missing = count - Count(characterSlotList);
    if (missing <= 0)
        return;
    // The container stays off until the new slots are set up. The early return above comes first,
    // so it is not switched off without being switched on again.
    SetActiveContainer(false);
    for (int i = 0; i < missing; ++i) {
        const Ref<UISquadCharacterSlot> slot = slotTemplate->Rent(container.Get());
        // Position and rotation are set outright, so the slot does not depend on the pose it had
        // when it was rented.
        slot->GetTransform()->SetLocalPosition({0, 0, 0});
        slot->GetTransform()->SetLocalRotation(QUATERNION_IDENTITY);
        slot->Initialize();
        // Clicks are passed on through the group's event, so a page listens to the group and need
        // not know its slots.
        slot->EventCharacterSlotButtonClicked.Relay(this, EventCharacterSlotButtonClicked);
        characterSlotList.push_back(slot);
    }
    SetActiveContainer(true);
}

// Entry i of the data goes to slot i, so the order of the list is the order on screen. Going from
// 6 entries to 4 switches slots 4 and 5 off but keeps them for a longer list later.
void UISquadCharacterSlotGroup::SetData(const std::vector<UISquadCharacterSlotModel>& dataList) {
    GenerateCharacterSlots(Count(dataList));
    for (int i = 0; i < Count(characterSlotList); ++i) {
        const Ref<UISquadCharacterSlot>& slot = characterSlotList[i];
        if (i < Count(dataList)) {
            slot->SetActive(true);
            slot->SetData(&dataList[i]);
        } else {
            slot->SetActive(false);
        }
    }
}

// One copy can exist at a time; further calls are ignored until RemoveClonedSlot. The copy stays
// out of characterSlotList, so SetData neither refills nor hides it, and its clicks are not passed
// on.
void UISquadCharacterSlotGroup::CloneSlot(int originalSiblingIndex, const UISquadCharacterSlotModel& data) {
    if (isCloningSlot)
        return;
    SetActiveContainer(false);
    isCloningSlot = true;
    clonedSlot = slotTemplate->Rent(container.Get());
    // Puts the copy at the given place among the container's children, which moves the slots from
    // there on one place back.
    clonedSlot->GetTransform()->SetSiblingIndex(originalSiblingIndex);
    clonedSlot->Initialize();
    clonedSlot->SetData(&data);
    clonedSlot->SetGrayscale();
    SetActiveContainer(true);
}

// Calling this without a copy does nothing. No handler has to be removed from the copy, because
// CloneSlot adds none of the group's.
void UISquadCharacterSlotGroup::RemoveClonedSlot() {
    if (!isCloningSlot)
        return;
    isCloningSlot = false;
    if (const Ref<UISquadCharacterSlot> slot = std::exchange(clonedSlot, nullptr)) {
        slot->Dispose();
        slot->Return();
    }
}

void UISquadCharacterSlotGroup::SetActiveContainer(bool isActive) {
    container->GetSceneObject()->SetActive(isActive);
}

// The group receives the drag and hands it to the scroll view. Begin, move and end are all
// forwarded, so the scroll view sees a complete gesture.
void UISquadCharacterSlotGroup::OnBeginDrag(PointerEventData& eventData) {
    scrollRect->OnBeginDrag(eventData);
}

void UISquadCharacterSlotGroup::OnDrag(PointerEventData& eventData) {
    scrollRect->OnDrag(eventData);
}

void UISquadCharacterSlotGroup::OnEndDrag(PointerEventData& eventData) {
    scrollRect->OnEndDrag(eventData);
}

REGISTER_COMPONENT(UISquadCharacterSlotGroup);

UISquadCharacterIcon::UISquadCharacterIcon() = default;
UISquadCharacterIcon::~UISquadCharacterIcon() = default;

void UISquadCharacterIcon::Describe(Fields& fields) {
    fields.Optional("cardDragEvent", cardDragEvent);
    fields("emptyCard", emptyCard);
    fields("deployCard", deployCard);
    fields("deployCardButton", deployCardButton);
    fields("emptySelectedBorder", emptySelectedBorder);
    fields("deploySelectedBorder", deploySelectedBorder);
    fields("elementIcon", elementIcon);
    fields("characterPortrait", characterPortrait);
    fields("roleIcon", roleIcon);
    fields("backgroundIcon", backgroundIcon);
    fields("frameIcon", frameIcon);
    fields("rarityStarGroup", rarityStarGroup);
    fields("levelText", levelText);
    fields.Optional("cardDroppableArea", cardDroppableArea);
    fields("characterBGVFXObject", characterBGVFXObject);
    fields.Optional("characterBGVFXImage", characterBGVFXImage);
}

void UISquadCharacterIcon::Initialize(int iconIndex) {
    index = iconIndex;
    // The drag part gets the same index, since that is what another icon's drop area reads when
    // this one is released over it.
    if (cardDragEvent)
        cardDragEvent->Initialize(iconIndex);
    rarityStarGroup->Init();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    ClearListener();
    AddListener();
}

void UISquadCharacterIcon::Dispose() {
    // Unsubscribes before the parts are disposed, so none of them can call back into an icon that
    // is being taken down.
    ClearListener();
    if (cardDragEvent)
        cardDragEvent->Dispose();
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    currentCharacterData.reset();
    for (const Ref<Image>* image : {&elementIcon, &roleIcon})
        if (*image)
            (*image)->SetSprite(nullptr);
}

// Mirrors AddListener: a subscription added there needs its removal here, or a second Initialize
// would double it.
void UISquadCharacterIcon::ClearListener() {
    if (deployCardButton)
        deployCardButton->ButtonClicked.Remove(this);
    if (cardDragEvent) {
        cardDragEvent->EventBeginDrag.Remove(this);
        cardDragEvent->EventEndDrag.Remove(this);
    }
    if (cardDroppableArea)
        cardDroppableArea->EventSwapCharacterCard.Remove(this);
}

void UISquadCharacterIcon::AddListener() {
    deployCardButton->ButtonClicked.Add(this, &UISquadCharacterIcon::OnDeployCardButtonClicked);
    if (cardDragEvent) {
        cardDragEvent->EventBeginDrag.Add(this, &UISquadCharacterIcon::OnBeginDrag);
        cardDragEvent->EventEndDrag.Add(this, &UISquadCharacterIcon::OnEndDrag);
    }
    if (cardDroppableArea)
        cardDroppableArea->EventSwapCharacterCard.Add(this, &UISquadCharacterIcon::OnDropped);
}

// The drag part takes a layer only while it has none, so a later call does not replace the first
// one.
void UISquadCharacterIcon::SetDragLayer(const Ref<Transform>& layer) {
    if (cardDragEvent)
        cardDragEvent->SetDragLayer(layer);
}

void UISquadCharacterIcon::LoadSprite(const Ref<Image>& image, std::string_view atlasName,
                                      std::string_view spriteName) {
    LoadInto(spriteLoader.Get(), image.Get(), atlasName, spriteName);
}

// Also sets whether the icon can be lifted, so it has to run again whenever the occupant changes.
// The selection borders are not updated here; ToggleCharacterNumber does that.
void UISquadCharacterIcon::SetData(const UISquadCharacterCardModel* data) {
    SetActiveCard(data != nullptr);
    // An empty place has nothing to lift, but still takes a card dropped on it.
    if (cardDragEvent)
        cardDragEvent->EnableDragEvent(isDragAllowed && data);
    // For an empty place the sprites, stars and level text are left untouched; only the card
    // objects were switched above.
    if (!data) {
        currentCharacterData.reset();
        return;
    }
    // A copy, so the caller's list may change or go away afterwards.
    currentCharacterData = *data;
    LoadSprite(characterPortrait, data->CharacterIconAtlasName, data->CharacterIconSpriteName);
    LoadSprite(roleIcon, data->CharacterRoleAtlasName, data->CharacterRoleSpriteName);
    LoadSprite(elementIcon, data->ElementIconAtlasName, data->ElementIconSpriteName);
    LoadSprite(frameIcon, data->RarityFrameIconAtlasName, data->RarityFrameIconSpriteName);
    LoadSprite(backgroundIcon, data->RarityBackgroundIconAtlasName, data->RarityBackgroundIconSpriteName);
    rarityStarGroup->SetRarity(data->Quality, data->RarityIconSpriteName, false, data->QualityVFXToShowAmount,
                               data->QualityVFXColor);
    levelText->SetText(std::to_string(data->Level));
    characterBGVFXObject->SetActive(data->IsShowBGVFX);
    if (characterBGVFXImage)
        characterBGVFXImage->SetColor(data->BGVFXColor);
}

// Exactly one of the two cards is on at a time.
void UISquadCharacterIcon::SetActiveCard(bool hasData) {
    emptyCard->SetActive(!hasData);
    deployCard->SetActive(hasData);
}

// Takes the selected index and compares it with the icon's own, so the same number can be sent to
// a whole row of icons. For an occupied icon with index 2, a 2 lights the deploy border and a 1
// turns both borders off. Call it after SetData, since the occupant decides which border is used.
void UISquadCharacterIcon::ToggleCharacterNumber(int characterIndex) {
    const bool isSelected = characterIndex == index;
    deploySelectedBorder->SetActive(currentCharacterData && isSelected);
    emptySelectedBorder->SetActive(!currentCharacterData && isSelected);
}

void UISquadCharacterIcon::EnableDragEvent(bool canDrag) {
    // Remembered even while the place is empty, so the next SetData with a model applies it.
    isDragAllowed = canDrag;
    if (cardDragEvent)
        cardDragEvent->EnableDragEvent(canDrag && currentCharacterData);
}

// Unlike UISquadCharacterCard, the icon arms its area when it is occupied too, so a drag can light
// any position that has one.
void UISquadCharacterIcon::SetCharacterCardShowAuraOnPointerEnter(bool isShow) {
    if (cardDroppableArea)
        cardDroppableArea->SetShowAuraOnPointerEnter(isShow);
}

REGISTER_COMPONENT(UISquadCharacterIcon);

} // namespace pellinor
