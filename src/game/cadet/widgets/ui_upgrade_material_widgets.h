#pragma once

#include "engine/ui/pointer_events.h"
#include "game/foundation/scene/pool.h"
#include "game/ui/pages/base_ui_page.h"

#include <variant>

namespace engine {
class CanvasGroup;
class Image;
class Material;
class Sprite;
class Text;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
class GameButton;
class UIMaterialFinder;
class UIMaterialFinderGroup;
class UISimpleAtlasSpriteLoader;
struct ActDataMaterialFinderModel;
struct MaterialFinderDropAreaModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;
/// Where a source row of the material finder leads; the inventory declares the same.
using MaterialFinderNavigationObject = std::variant<std::monostate, ActDataMaterialFinderModel,
                                                    RecipeDataMaterialFinderModel, ShopDataMaterialFinderModel>;

/// An item tile: icon, tier ground, the owned count, the count in use, and its selected and disabled grounds.
class BaseUIItemButton : public Component {
public:
    static constexpr std::string_view INVENTORY_COUNT_PREFIX = "x";

    void Describe(Fields& fields) override;
    /// The loader belongs to the panel, which disposes it.
    virtual void Init(UISimpleAtlasSpriteLoader* simpleAtlasSpriteLoader);
    virtual void Dispose();
    virtual void Clear();
    virtual void SetUsingCount(int usingCount);
    virtual void SetInteractable(bool isInteractable);
    void SetInventoryCount(int inventoryCount);
    void SetSelectedBGStatus(bool isActive);
    void SetItemIcon(Shared<Sprite> materialIcon);
    void SetItemBackground(std::string_view atlasName, std::string_view spriteName);
    /// The icon from its atlas, through the panel's loader.
    void LoadItemIcon(std::string_view atlasName, std::string_view spriteName);
    void Hide() { SetActive(false); }
    void Show() { SetActive(true); }
    const Ref<Image>& ItemImage() const { return itemImage; }

protected:
    Ref<SceneObject> selectedButtonBG;
    Ref<SceneObject> disableBG;
    Ref<Image> itemImage;
    Ref<Image> itemBGImage;
    Ref<Text> inventoryCountText;
    Ref<Text> usingCountText;
    Color inSufficientCountTextColor = Color::RED;
    Ref<GameButton> gameButton;
    UISimpleAtlasSpriteLoader* simpleAtlasSpriteLoader = nullptr;
    Color defaultTextColor = Color::WHITE;
};

/// The small decrease button on a material tile; it reports its pointer going down and up.
class UIDecreaseMaterialButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<> EventPointerDown;
    Event<> EventPointerUp;

    void Init() { hasSubscribed = true; }
    void Subscribe() { hasSubscribed = true; }
    void Dispose() { hasSubscribed = false; }
    void Unsubscribe() { hasSubscribed = false; }
    void SetActive(bool isActive) { GetSceneObject()->SetActive(isActive); }
    void OnPointerDown(PointerEventData& eventData) override { EventPointerDown(); }
    void OnPointerUp(PointerEventData& eventData) override { EventPointerUp(); }

private:
    bool hasSubscribed = false;
};

/// The material tile of the upgrade panels: a material picked one by one, with the owned count and the number put
/// in, or a material consumed in a fixed amount, with the owned and required amounts. Its pointer events drive the
/// panels' press-and-hold, and its information button places the material finder beside it.
class UIUpgradeMaterialButton : public BaseUIItemButton, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr std::string_view REQUIRED_AND_OWNED_COUNT_STRING_FORMAT = "<color=#{0}>{1}</color>/{2}";

    Event<UIUpgradeMaterialButton*> EventPointerDown;
    Event<UIUpgradeMaterialButton*> EventPointerUp;
    Event<UIUpgradeMaterialButton*> EventDecreaseButtonPointerDown;
    Event<UIUpgradeMaterialButton*> EventDecreaseButtonPointerUp;
    Event<UIUpgradeMaterialButton*> EventInfoClicked;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaClicked;
    Event<> EventMaterialFinderBgClicked;

    void Describe(Fields& fields) override;
    void Init(UISimpleAtlasSpriteLoader* simpleAtlasSpriteLoader) override;
    void Dispose() override;
    void SetUsingCount(int usingCount) override;
    void SetInteractable(bool isInteractable) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    /// A material that the player picks one by one.
    void SetMaterialButton(Shared<Sprite> materialIcon, std::string_view bgAtlasName, std::string_view bgSpriteName,
                           int inventoryCount, bool isReachMaxLevel);
    /// A material that the upgrade consumes in a fixed amount.
    void SetMaterialButton(Shared<Sprite> materialIcon, std::string_view bgAtlasName, std::string_view bgSpriteName,
                           int inventoryCount, int requiredCount, bool decreaseButtonActive);
    void SetMaterialButton(Shared<Sprite> materialIcon, std::string_view bgAtlasName, std::string_view bgSpriteName,
                           int inventoryCount, int requiredCount, bool decreaseButtonActive,
                           const MaterialFinderDropAreaModel* materialFinderModel);
    /// An absent finder keeps the one assigned.
    void SetMaterialFinder(UIMaterialFinder* element);
    void SubscribeToAssignedMaterialFinder() { SubscribeToMaterialFinder(); }
    void ShowMaterialFinder();
    void HideMaterialFinder();

    const Ref<UIMaterialFinder>& MaterialFinder() const { return materialFinder; }
    const Ref<RectTransform>& ToolTipPosition() const { return toolTipPosition; }
    const Ref<UIDecreaseMaterialButton>& DecreaseButton() const { return decreaseButton; }
    const Ref<ButtonWithEvent>& InfoButton() const { return infoButton; }
    bool IsDisabledShown() const;
    bool IsSelectedShown() const;
    std::string UsingCountText() const;

private:
    void Subscribe();
    void Unsubscribe();
    void SubscribeToMaterialFinder();
    void UnsubscribeFromMaterialFinder();
    void OnInfoButtonClicked();
    void OnDecreaseButtonPointerDown() { EventDecreaseButtonPointerDown(this); }
    void OnDecreaseButtonPointerUp() { EventDecreaseButtonPointerUp(this); }
    void OnMaterialFinderDropAreaClicked(const MaterialFinderNavigationObject& navigation) {
        EventMaterialFinderDropAreaClicked(navigation);
    }
    void OnMaterialFinderBgClicked() { EventMaterialFinderBgClicked(); }
    void LogError(std::string_view message) const;

    Ref<UIDecreaseMaterialButton> decreaseButton;
    Ref<ButtonWithEvent> infoButton;
    Ref<UIMaterialFinder> materialFinder;
    Ref<RectTransform> toolTipPosition;
    bool hasSubscribed = false;
    bool hasSubscribedToMaterialFinder = false;
};

/// A pooled statistic row: icon, name, current value, the value after the upgrade or a maximum, a highlight look,
/// an alternating ground and an upgrade effect.
class UIStatInfoNode : public PoolObject<UIStatInfoNode> {
public:
    static constexpr std::string_view ANIM_HASH_TRIGGER_SHOW = "Show";

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { SetBackgroundAlpha(defaultBGAlpha); }
    void Clear() { SetBackgroundAlpha(defaultBGAlpha); }
    void SetBackgroundAlpha(float alpha);
    void SetStatInfo(const std::string& statName, Shared<Sprite> statIcon, float statValue, bool isPercent,
                     bool isHighlight, float nextStatValue, bool isScalePercentValue, int defaultDecimalPlace);
    void SetIcon(Shared<Sprite> statIcon);
    void SetStatValue(float value, bool isPercent, bool isScalePercentValue, int defaultDecimalPlace);
    void SetNextStatValue(float value, bool isPercent, bool isScalePercentValue, int defaultDecimalPlace);
    void SetStatName(const std::string& statName);
    void SetHighlightState(bool isHighlight);
    /// A value that is not a percentage shows `defaultDecimalPlace` places, none unless asked.
    void SetMaxStatValue(const std::string& statName, Shared<Sprite> statIcon, float statValue, bool isPercent,
                         int defaultDecimalPlace = 0);
    /// Writes the values set last in a unit through the format of `formatKey` ("{0} s"); an empty key leaves them.
    void SetValueUnit(std::string_view formatKey);
    /// The second, fourth, sixth ... rows lose their ground.
    static void FormatInfoListStyle(const std::vector<Ref<UIStatInfoNode>>& infoList);
    void PlayUpgradeEffect();
    void HideNextStat();
    /// Undoes `HideNextStat`.
    void ShowNextStat();

    float BackgroundAlpha() const;
    bool IsHighlighted() const { return isHighlighted; }
    /// The value after the upgrade is on show, and not faded out.
    bool IsNextStatShown() const;
    /// A value after the upgrade is set, whether on show or not.
    bool HasNextStat() const;
    Shared<Sprite> Icon() const;

protected:
    void OnReturned() override;

private:
    Ref<Image> icon;
    /// Shown while the row is highlighted; a row may have none.
    Ref<SceneObject> highlightObject;
    bool isHighlighted = false;
    Ref<Text> statNameText;
    Ref<SceneObject> currentStat;
    Ref<Text> statValue;
    Ref<SceneObject> nextStat;
    Ref<Text> nextStatValue;
    Ref<SceneObject> nextStatIcon;
    std::vector<Ref<CanvasGroup>> nextStatCanvasGroups;
    Ref<Image> bgImage;
    Ref<Animator> animator;
    Color defaultTextColor = Color::WHITE;
    Color defaultIconColor = Color::WHITE;
    Color highlightTextColor = Color::WHITE;
    Color highlightIconColor = Color::WHITE;
    Ref<SceneObject> maxStat;
    Ref<Text> maxStatValue;
    float defaultBGAlpha = 1;
};

/// A pooled line of the gear tooltips: a name, a plus sign and a value.
class UIToolTipStatTextNode : public PoolObject<UIToolTipStatTextNode> {
public:
    static constexpr std::string_view STAT_STRING_FORMAT = "{0} +{1}";

    void Describe(Fields& fields) override;
    void Init() {}
    void Dispose();
    /// `statName` is already localized.
    void SetStatValue(const std::string& statName, float value, bool isPercent);

protected:
    void OnReturned() override;

private:
    Ref<Text> statText;
};

/// One material of a fixed requirement, with the finder's content for it.
struct UIUpgradeItemGroupModel {
    std::string MaterialId;
    std::string MaterialIconAtlasName;
    std::string MaterialIconSpriteName;
    std::string BgAtlasName;
    std::string BgSpriteName;
    int InventoryCount = 0;
    int RequiredCount = 0;
    bool DecreaseButtonActive = false;
    Shared<MaterialFinderDropAreaModel> MaterialFinderModel;
};

/// The material tiles of a fixed requirement, each with its own finder box; it relays the tiles' finder events.
class UICharacterUpgradeItemGroup : public Component {
public:
    Event<UIUpgradeMaterialButton*> EventInfoClicked;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaClicked;
    Event<> EventMaterialFinderBgClicked;

    void Describe(Fields& fields) override;
    void Init(UISimpleAtlasSpriteLoader* simpleLoader, UIMaterialFinderGroup* materialFinderGroup);
    void Dispose();
    /// Tiles beyond the models are hidden.
    void Populate(const std::vector<UIUpgradeItemGroupModel>& nodeInfos);
    void SetMaterialButton(UIUpgradeMaterialButton* button, const UIUpgradeItemGroupModel& info);
    void SubscribeToMaterialButton(UIUpgradeMaterialButton* button);
    void UnsubscribeToMaterialButton(UIUpgradeMaterialButton* button);
    static void ShowMaterialFinderForButton(UIUpgradeMaterialButton* button);
    static void HideMaterialFinderForButton(UIUpgradeMaterialButton* button);

    const std::vector<Ref<UIUpgradeMaterialButton>>& UpgradeMaterialButtons() const { return upgradeMaterialButtons; }

private:
    void OnInfoClicked(UIUpgradeMaterialButton* button) { EventInfoClicked(button); }
    void OnMaterialFinderDropAreaClicked(const MaterialFinderNavigationObject& navigation) {
        EventMaterialFinderDropAreaClicked(navigation);
    }
    void OnMaterialFinderBgClicked() { EventMaterialFinderBgClicked(); }

    std::vector<Ref<UIUpgradeMaterialButton>> upgradeMaterialButtons;
    std::vector<UIUpgradeMaterialButton*> subscribedButtons;
    UISimpleAtlasSpriteLoader* spriteLoader = nullptr;
};

} // namespace pellinor
