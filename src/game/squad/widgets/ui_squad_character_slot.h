#pragma once

#include "engine/ui/pointer_events.h"
#include "game/foundation/scene/pool.h"
#include "game/squad/squad_ui_models.h"

namespace engine {
class Image;
class ScrollView;
class Text;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
class UIRarityStarGroup;
class UISimpleAtlasSpriteLoader;
class UISquadCharacterCardDragEvent;
class UISquadDroppableArea;

/// A character as a small tile in the squad lists: portrait in its rarity background and frame, role and element,
/// level, stars, the high-quality glow, the pact member tag and a highlight with a short text. A tap raises its id.
class UISquadCharacterSlot : public PoolObject<UISquadCharacterSlot> {
public:
    Event<std::string> EventCharacterSlotButtonClicked;

    UISquadCharacterSlot();
    ~UISquadCharacterSlot() override;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetData(const UISquadCharacterSlotModel* data);
    /// Frames and the glow keep their last look.
    void ResetData();
    /// The look of a placeholder copy.
    void SetGrayscale();
    void ClearListener();
    void AddListener();

    const std::string& Id() const { return id; }

private:
    void OnButtonClicked() { EventCharacterSlotButtonClicked(id); }
    void SetHighlight(bool isHighlight, const std::optional<std::string>& highlightText,
                      const std::string& highlightTextKey = {});
    void LoadSprite(const Ref<engine::Image>& image, std::string_view atlasName, std::string_view spriteName);
    void UnloadSprite(const Ref<engine::Image>& image);

    Ref<ButtonWithEvent> button;
    Ref<SceneObject> auraObject;
    Ref<SceneObject> highlightObject;
    Ref<engine::Text> highlightSlotText;
    Ref<SceneObject> pactMemberTagObject;
    Ref<engine::Image> characterBG;
    Ref<engine::Image> elementIcon;
    Ref<engine::Image> characterPortrait;
    Ref<engine::Image> roleIcon;
    Ref<engine::Text> levelNumberText;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<engine::Image> characterFrameIcon;
    Ref<engine::Image> highlightCharacterFrameIcon;
    Ref<SceneObject> characterBGVFXObject;
    Ref<engine::Image> characterBGVFXImage;
    std::string id;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// A scrollable list of character slots. It grows as needed and never shrinks; the slots past the shown list are
/// switched off and keep what they showed until they are used again.
class UISquadCharacterSlotGroup : public Component {
public:
    Event<std::string> EventCharacterSlotButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetData(const std::vector<UISquadCharacterSlotModel>& dataList);
    void GenerateCharacterSlots(int count);
    /// A greyed copy at a sibling position; its taps go nowhere. One at a time.
    void CloneSlot(int originalSiblingIndex, const UISquadCharacterSlotModel& data);
    void RemoveClonedSlot();
    void SetActiveContainer(bool isActive);
    void OnBeginDrag(PointerEventData& eventData);
    void OnDrag(PointerEventData& eventData);
    void OnEndDrag(PointerEventData& eventData);

    bool IsCloningSlot() const { return isCloningSlot; }
    /// Every slot made so far, in display order, also those switched off.
    const std::vector<Ref<UISquadCharacterSlot>>& CharacterSlotList() const { return characterSlotList; }
    const Ref<UISquadCharacterSlot>& ClonedSlot() const { return clonedSlot; }

private:
    Ref<Transform> container;
    Ref<engine::ScrollView> scrollRect;
    Ref<UISquadCharacterSlot> slotTemplate;
    std::vector<Ref<UISquadCharacterSlot>> characterSlotList;
    Ref<UISquadCharacterSlot> clonedSlot;
    bool isCloningSlot = false;
};

/// One numbered place of a squad pair on the draft page: an empty card or the character's card, a selection border,
/// and a tap that reports the place.
class UISquadCharacterIcon : public Component {
public:
    Event<> EventBeginDragCharacterCard;
    Event<> EventEndDragCharacterCard;
    Event<int, int> EventSwapCharacterCard;
    Event<int, std::string> EventCharacterAddByDrag;
    Event<int> EventDeployCardButtonClicked;

    UISquadCharacterIcon();
    ~UISquadCharacterIcon() override;

    void Describe(Fields& fields) override;
    void Initialize(int index);
    void Dispose();
    void SetData(const UISquadCharacterCardModel* data);
    void SetActiveCard(bool hasData);
    /// Only the icon at `characterIndex` shows its border.
    void ToggleCharacterNumber(int characterIndex);
    void EnableDragEvent(bool canDrag);
    void SetCharacterCardShowAuraOnPointerEnter(bool isShow);
    void SetDragLayer(const Ref<Transform>& layer);
    void ClearListener();
    void AddListener();

    int Index() const { return index; }

private:
    void OnDeployCardButtonClicked() { EventDeployCardButtonClicked(index); }
    void OnBeginDrag() { EventBeginDragCharacterCard(); }
    void OnEndDrag() { EventEndDragCharacterCard(); }
    /// This place first, then the place of the card dropped on it.
    void OnDropped(int droppedIndex) { EventSwapCharacterCard(index, droppedIndex); }
    void LoadSprite(const Ref<engine::Image>& image, std::string_view atlasName, std::string_view spriteName);

    Ref<UISquadCharacterCardDragEvent> cardDragEvent;
    Ref<SceneObject> emptyCard;
    Ref<SceneObject> deployCard;
    Ref<ButtonWithEvent> deployCardButton;
    Ref<SceneObject> emptySelectedBorder;
    Ref<SceneObject> deploySelectedBorder;
    Ref<engine::Image> elementIcon;
    Ref<engine::Image> characterPortrait;
    Ref<engine::Image> roleIcon;
    Ref<engine::Image> backgroundIcon;
    Ref<engine::Image> frameIcon;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<engine::Text> levelText;
    Ref<UISquadDroppableArea> cardDroppableArea;
    Ref<SceneObject> characterBGVFXObject;
    Ref<engine::Image> characterBGVFXImage;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::optional<UISquadCharacterCardModel> currentCharacterData;
    int index = 0;
    bool isDragAllowed = true;
};

} // namespace pellinor
