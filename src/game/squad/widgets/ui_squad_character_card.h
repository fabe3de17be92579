#pragma once

#include "engine/ui/pointer_events.h"
#include "game/squad/squad_ui_models.h"
#include "game/ui/widgets/base_ui_drag_home_event.h"
#include "game/ui/widgets/rarity_stars.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
class UISimpleAtlasSpriteLoader;

/// The drag part of a squad card: it lifts the card above the page, makes it follow the pointer and puts it back.
class UISquadCharacterCardDragEvent : public BaseUIDragHomeEvent {
public:
    void Describe(Fields& fields) override;
    void Initialize(int cardIndex);
    void Dispose();
    void EnableDragEvent(bool canDrag) { CanDrag = canDrag; }
    /// For a card kept in a template of its own, whose page names the layer it is drawn on while dragged.
    void SetDragLayer(Ref<Transform> layer) {
        if (!dragLayer)
            dragLayer = std::move(layer);
    }
    int Index() const { return index; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    bool CanDrag = true;

private:
    int index = 0;
};

/// The drop part of a squad card: it lights while a card is dragged over it, and reports which card was dropped.
class UISquadDroppableArea : public Component,
                             public IDropHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler {
public:
    /// The dropped card's index.
    Event<int> EventSwapCharacterCard;

    void Describe(Fields& fields) override;
    void SetShowAuraOnPointerEnter(bool isShow);
    void SetActiveAura(bool isActive) { auraObject->SetActive(isActive); }

    void OnDrop(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    Ref<SceneObject> emptyCardObject;
    Ref<SceneObject> auraObject;
    bool isShowAura = false;
};

/// The drawing of a character card: name, role and element, stars, level and the pact member tag.
class UISquadCharacterCardDisplay : public Component {
public:
    UISquadCharacterCardDisplay();
    ~UISquadCharacterCardDisplay() override;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetData(const UISquadCharacterCardModel* data);

private:
    Ref<Text> nameText;
    Ref<Image> portraitImage;
    Ref<Image> elementIcon;
    Ref<Image> roleIcon;
    Ref<Image> rarityFrameImage;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<Text> levelText;
    /// The level with its caption, hidden on a blank card.
    Ref<SceneObject> levelGroup;
    Ref<SceneObject> pactMemberTagObject;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// One squad position on a page: a card that can be dragged onto another and takes drops.
class UISquadCharacterCard : public Component {
public:
    Event<> EventBeginDragCharacterCard;
    Event<> EventEndDragCharacterCard;
    Event<int> EventDeployCardButtonClicked;
    /// This card's index, then the dropped card's.
    Event<int, int> EventSwapCharacterCard;

    void Describe(Fields& fields) override;
    void Initialize(int cardIndex);
    void Dispose();
    void SetData(const UISquadCharacterCardModel* data);
    void SetActiveCard(bool hasData);
    void EnableDragEvent(bool canDrag);
    /// Only empty positions light up while a card is dragged.
    void SetCharacterCardShowAuraOnPointerEnter(bool isShow);
    int Index() const { return index; }

private:
    void OnBeginDrag() { EventBeginDragCharacterCard(); }
    void OnEndDrag() { EventEndDragCharacterCard(); }
    void OnDropped(int droppedIndex) { EventSwapCharacterCard(index, droppedIndex); }
    void OnDeployCardButtonClicked() { EventDeployCardButtonClicked(index); }

    Ref<UISquadCharacterCardDragEvent> cardDragEvent;
    Ref<SceneObject> deployCard;
    Ref<ButtonWithEvent> deployCardButton;
    std::vector<Ref<UISquadCharacterCardDisplay>> characterCardDisplays;
    Ref<UISquadDroppableArea> cardDroppableArea;
    std::optional<UISquadCharacterCardModel> currentCharacterData;
    int index = 0;
    bool isDragAllowed = true;
    bool isSubscribed = false;
};

/// The tappable place behind a squad position, with its empty and lock marks.
class UISquadCharacterArea : public Component {
public:
    Event<int> EventCharacterAreaButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(int areaIndex);
    void Dispose();
    void EnableInteract(bool isEmpty);
    void DisableInteract(bool isEmpty);
    void TemporarySetActiveEmptyIcon(bool isShow);

private:
    void OnClicked() { EventCharacterAreaButtonClicked(index); }

    Ref<ButtonWithEvent> toSquadButton;
    Ref<SceneObject> emptyIcon;
    Ref<SceneObject> lockIcon;
    int index = 0;
    bool isShowEmpty = false;
};

} // namespace pellinor
