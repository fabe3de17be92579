#pragma once

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

/// What one item node shows.
struct UIAlchemyItemNodeModel {
    std::string BGAtlas;
    std::string BGSprite;
    std::string ItemTypeIconAtlas;
    std::string ItemTypeIconSprite;
    std::string ItemIconSpriteSheet;
    std::string ItemIconSprite;
    bool IsDisabled = false;
    bool IsSelected = false;
    int Tier = 0;
    /// Hidden when empty.
    std::optional<int> ItemCount;
    bool IsShowStars = true;
    bool IsFullSizeIcon = false;
};

struct UIItemNodeClickedCallbackModel {
    int NodeIndex = -1;
    Ref<Transform> TooltipReferencePoint;
};

/// The picture of one item as the alchemy, inventory and material finder screens show it: a tier plate, a type icon,
/// the item, greyed and selected overlays, tier stars and a count.
class UIAlchemyItemNode : public Component {
public:
    static constexpr char FADE_IN_STATE[] = "Anim_AlchemyItemNodeFadeIn";

    Event<const UIItemNodeClickedCallbackModel&> EventNodeClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;

    void Populate(const UIAlchemyItemNodeModel& model);
    void SetNodeIndex(int index) { nodeIndex = index; }
    int NodeIndex() const { return nodeIndex; }
    void SetDisabled(bool isDisabled);
    virtual void SetSelected(bool isSelected);
    void SetTierStars(int tier);
    void DisableTierStars();
    virtual void SetItemCount(std::optional<int> count);
    virtual void DePopulate();
    RectTransform& ThisRectTransform() const { return *thisRectTransform; }

protected:
    Ref<Text> itemCountText;

private:
    void OnButtonClicked();
    void Load(const Ref<Image>& image, const std::string& atlas, const std::string& sprite);

    Ref<RectTransform> thisRectTransform;
    Ref<Image> bg;
    Ref<Image> itemTypeIcon;
    Ref<Image> itemIcon;
    Ref<Image> itemIconFullSize;
    Ref<SceneObject> itemDisabled;
    Ref<SceneObject> itemSelected;
    Ref<GameButton> button;
    Ref<SceneObject> itemCountUnderline;
    std::vector<Ref<SceneObject>> tierStars;
    Ref<Transform> tooltipReferencePoint;
    Ref<Animator> Anim;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    int nodeIndex = -1;
};

} // namespace pellinor
