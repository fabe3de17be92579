#pragma once

#include "game/foundation/animation/gi_base_animator.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
class UIAnimaGearButton;
class UISimpleAtlasSpriteLoader;

/// The badge of an enhancement's tier.
struct UIEnhancementTierModel {
    std::string AtlasName;
    std::string IconName;
    bool IsSelected = false;
    bool IsShowVFX = false; // the value has reached its statistic's maximum
};

/// One enhancement slot: empty, not yet unlocked by the character's quality, or filled.
struct UIEnhancementSlotModel {
    bool IsEmpty = true;
    bool IsSlotLocked = false;
    std::string DisplayTextLocalizationKey;
    std::optional<std::vector<std::string>> DisplayTextParams;
    std::optional<UIEnhancementTierModel> TierModel;
};

struct UILockableStatEnhancementSlotModel : UIEnhancementSlotModel {
    bool IsEnhancementLocked = false; // kept through the next enhance
};

struct UIEnhancementInfoSlotModel {
    std::string StatInfoLocalizationKey;
    std::vector<std::string> StatInfoParams;
    UIEnhancementTierModel TierModel;
};

struct UIEnhancementInfoPanelModel {
    /// One entry per slot index; an entry may be none.
    std::vector<std::optional<UIEnhancementInfoSlotModel>> UIEnhancementInfoSlotModels;
};

/// The enhance button: the first material's icon and amount over the label.
struct UIEnhancementPanelEnhanceButtonModel : UIGenericSecondaryButtonModel {
    UIEnhancementPanelEnhanceButtonModel() = default;
    UIEnhancementPanelEnhanceButtonModel(std::string materialIconAtlasName, std::string materialIconAssetName,
                                         std::string costText, const std::string& buttonTextKey, bool isButtonDisabled);

    std::string MaterialIconAtlasName;
    std::string MaterialIconAssetName;
    std::string CostText;
    /// The coins an enhance takes besides the material, grouped; empty when it takes none.
    std::string CoinCostText;
    /// The wallet holds fewer coins than that.
    bool IsCoinCostShort = false;
};

struct UIEnhancementPanelModel {
    bool IsEnhanceable = false;
    int UnlockLevel = 0;
    std::string InfoDisplayTextLocalizationKey;
    std::optional<std::vector<std::string>> InfoDisplayTextParams;
    std::vector<std::optional<UILockableStatEnhancementSlotModel>> UIEnhancementSlotModels;
    UIEnhancementPanelEnhanceButtonModel UIEnhanceButtonModel;
    UIGenericSecondaryButtonModel UISelectButtonModel;
};

struct UIMainEnhancementPanelModel {
    UIEnhancementInfoPanelModel UIEnhancementInfoPanelModel;
    std::optional<pellinor::UIEnhancementPanelModel> UIEnhancementPanelModel;
    bool IsHideDetailButton = false;
    bool IsShowDetailNotification = false;
};

/// An enhancement's tier badge, with its selection frame and the glow of a value at its maximum.
class UIEnhancementTier : public Component {
public:
    static constexpr std::string_view SELECTED_TRIGGET_HASH = "Show";

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIEnhancementTierModel& model);
    void Select();
    void DeSelect();
    void Depopulate();

    bool IsSelected() const;
    bool IsGlowShown() const;

private:
    Ref<SceneObject> selectedFrame;
    Ref<Animator> selectedFrameAnimator;
    Ref<Image> icon;
    Ref<SceneObject> vfxContainer;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isInitialized = false;
};

/// One enhancement slot: the empty or not-yet-unlocked look with its text, or the statistic with its tier badge. Its
/// animator plays the slot's part of an enhance result.
class UIEnhancementSlot : public GIBaseAnimator {
public:
    static constexpr std::string_view ENHANCE_INTRO_EFFECT_TRIGGER_HASH = "EmptyToShow";
    static constexpr std::string_view REENHANCE_INTRO_EFFECT_TRIGGER_HASH = "ReEnhance";
    static constexpr std::string_view ENHANCE_OUTTRO_EFFECT_TRIGGER_HASH = "Outro";
    static constexpr std::string_view ENHANCE_INTRO_STATE_HASH = "Anim_EnhancementEffect_Show";
    static constexpr std::string_view REENHANCE_INTRO_STATE_HASH = "Anim_EnhancementEffect_ReEnhance";
    static constexpr std::string_view ENHANCE_OUTRO_STATE_HASH = "Anim_EnhancementEffect_EnhanceOuttro";

    void Describe(Fields& fields) override;
    virtual void Init(int slotIndex);
    virtual void Dispose();
    void Populate(const UIEnhancementSlotModel& model);
    virtual void Depopulate();

    void PlayEnhanceIntroAnim() { PlayTrigger(ENHANCE_INTRO_EFFECT_TRIGGER_HASH); }
    void PlayReEnhanceIntroAnim() { PlayTrigger(REENHANCE_INTRO_EFFECT_TRIGGER_HASH); }
    void PlayEnhanceOutroAnim() { PlayTrigger(ENHANCE_OUTTRO_EFFECT_TRIGGER_HASH); }
    bool IsEnhanceIntroAnimPlaying() const { return IsAnimationPlaying(ENHANCE_INTRO_STATE_HASH); }
    bool IsReEnhanceIntroAnimPlaying() const { return IsAnimationPlaying(REENHANCE_INTRO_STATE_HASH); }
    bool IsEnhanceOutroAnimPlaying() const { return IsAnimationPlaying(ENHANCE_OUTRO_STATE_HASH); }
    bool IsEnhanceIntroAnimCompleted() const { return IsAnimStateCompleted(ENHANCE_INTRO_STATE_HASH); }
    bool IsReEnhanceIntroAnimCompleted() const { return IsAnimStateCompleted(REENHANCE_INTRO_STATE_HASH); }
    bool IsEnhanceOutroAnimCompleted() const { return IsAnimStateCompleted(ENHANCE_OUTRO_STATE_HASH); }

    int SlotIndex() const { return slotIndex; }
    const Ref<UIEnhancementTier>& Tier() const { return tier; }
    bool IsShowingStat() const;

protected:
    void OnDestroyed() override { Dispose(); }
    void PlayTrigger(std::string_view trigger);
    bool IsAnimStateCompleted(std::string_view state) const;
    static void SetAlpha(const Ref<CanvasGroup>& group, float alpha);

    Ref<Text> noEnhancementDisplayText;
    Ref<CanvasGroup> noEnhancementCanvasGroup;
    Ref<CanvasGroup> defaultBgCanvasGroup;
    Ref<CanvasGroup> statGroupCanvasGroup;
    Ref<CanvasGroup> enhanceEffectCanvasGroup;
    Ref<UIEnhancementTier> tier;
    Ref<Text> statInfoText;
    int slotIndex = -1;
    bool isInitialized = false;
};

/// A slot of the enhance view, with the button that keeps its enhancement through the next enhance.
class UILockableStatEnhancementSlot : public UIEnhancementSlot {
public:
    static constexpr std::string_view LOCK_ENHANCEMENT_TRIGGER_HASH = "Lock";
    static constexpr std::string_view UNLOCK_ENHANCEMENT_TRIGGET_HASH = "Unlock";

    Event<int> EventLockButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int slotIndex) override;
    void Dispose() override;
    void Populate(const UILockableStatEnhancementSlotModel& model);
    void Depopulate() override { UIEnhancementSlot::Depopulate(); }
    void Lock();
    void Unlock();

private:
    void OnLockButtonClicked() { EventLockButtonClicked(slotIndex); }

    Ref<CanvasGroup> lockBgCanvasGroup;
    Ref<ButtonWithEvent> lockButton;
};

/// One line of the info view: a statistic's bonus and its tier.
class UIEnhancementInfoSlot : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIEnhancementInfoSlotModel& model);
    void Depopulate();
    void Dispose();

private:
    void OnDestroyed() override { Dispose(); }

    Ref<UIEnhancementTier> tier;
    Ref<Text> text;
    bool isInitialized = false;
};

/// The info view: one line per enhancement of the active preset, or a text that there is none.
class UIEnhancementInfoPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int slotCount);
    void Populate(const UIEnhancementInfoPanelModel& model);
    void UpdateSlot(int slotIndex, const UIEnhancementInfoSlotModel& model);
    void Depopulate();
    void Dispose();
    /// What the no-enhancement text says: a set that the player can enhance points to the details, another does not.
    void SetNoEnhancementTextKey(std::string_view key);

    int ShownLineCount() const;

private:
    void OnDestroyed() override { Dispose(); }

    Ref<UIEnhancementInfoSlot> lineTemplate;
    Ref<Transform> container;
    Ref<SceneObject> noEnhancementText;
    std::vector<Ref<UIEnhancementInfoSlot>> slots;
    bool isInitialized = false;
};

/// The enhance view: the locked content until the character reaches the enhanceable level, then every slot with its
/// lock button, the footer text, the chance information, the enhance button with its price and the stat selection.
class UIEnhancementPanel : public Component {
public:
    Event<> EventInfoButtonClicked;
    Event<> EventEnhanceButtonClicked;
    Event<> EventEnhanceSelectionButtonClicked;
    Event<int> EventLockSlotButtonClicked;

    UIEnhancementPanel();
    ~UIEnhancementPanel() override;

    void Describe(Fields& fields) override;
    void Init(int slotCount);
    void Populate(const UIEnhancementPanelModel* model);
    void UpdateEnhanceButton(const UIEnhancementPanelEnhanceButtonModel& model);
    void UpdateSelectButton(const UIGenericSecondaryButtonModel& model);
    void UpdateSlots(const std::vector<std::optional<UILockableStatEnhancementSlotModel>>* models);
    void UpdateSlot(int slotIndex, const UILockableStatEnhancementSlotModel* model);
    void Lock(int slotIndex);
    void Unlock(int slotIndex);
    void PlayEnhanceIntroAnim(int slotIndex);
    void PlayReEnhanceIntroAnim(int slotIndex);
    void PlayEnhanceOutroAnim(int slotIndex);
    bool IsEnhanceIntroAnimPlaying(int slotIndex) const;
    bool IsReEnhanceIntroAnimPlaying(int slotIndex) const;
    bool IsEnhanceOutroAnimPlaying(int slotIndex) const;
    bool IsEnhanceIntroAnimCompleted(int slotIndex) const;
    bool IsReEnhanceIntroAnimCompleted(int slotIndex) const;
    bool IsEnhanceOutroAnimCompleted(int slotIndex) const;
    void Depopulate();
    void Dispose();

    const std::vector<Ref<UILockableStatEnhancementSlot>>& Slots() const { return slots; }

private:
    void OnDestroyed() override { Dispose(); }
    /// None, logged, for an index beyond the slots.
    UILockableStatEnhancementSlot* TryGetSlot(std::string_view operation, int slotIndex) const;
    void LogError(std::string_view message) const;

    Ref<SceneObject> lockContent;
    Ref<SceneObject> unlockContent;
    Ref<Text> unlockLevelText;
    Ref<UILockableStatEnhancementSlot> slotTemplate;
    Ref<Transform> slotContainer;
    Ref<ButtonWithEvent> infoButton;
    Ref<UIGenericSecondaryButton> enhanceButton;
    Ref<UIGenericSecondaryButton> enhanceSelectionButton;
    Ref<Image> defaultEnhanceItemIcon;
    Ref<Text> defaultEnhanceCostText;
    Ref<Image> disableEnhanceItemIcon;
    Ref<Text> disableEnhanceCostText;
    Ref<Text> infoText;
    /// Where the page shows the coins an enhance takes, when it has the place.
    Ref<SceneObject> coinCostGroup;
    Ref<Text> coinCostText;
    Color sufficientCoinCostColor = Color::WHITE;
    Color insufficientCoinCostColor = Color::FromHex(0xF2606B);
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::vector<Ref<UILockableStatEnhancementSlot>> slots;
    bool isInitialized = false;
};

/// The enhancement tab's page: the info view and the enhance view, and the details button between them.
class UIMainEnhancementPanel : public BaseUIPage {
public:
    enum class UIEnhancementStateEnum { Info = 0, Enhance = 1 };

    static constexpr std::string_view TO_ENHANCE_STATE_HASH = "ToAnimaGearUpgrade";
    static constexpr std::string_view EXIT_ENHANCE_STATE_HASH = "ExitAnimaGearUpgrade";

    Event<> EventDetailsButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int slotCount);
    void Dispose();
    void Populate(const UIMainEnhancementPanelModel& model);
    void UpdateInfoPanel(const UIEnhancementInfoPanelModel& model) { infoPanel->Populate(model); }
    void UpdateEnhancePanel(const UIEnhancementPanelModel& model) { enhancePanel->Populate(&model); }
    void UpdateInfoPanelSlot(int slotIndex, const UIEnhancementInfoSlotModel& model);
    void UpdateEnhancePanelSlot(int slotIndex, const UILockableStatEnhancementSlotModel& model);
    void UpdateDetailButton(bool isShowNotification);
    void SetHighlightDetailsButtonStatus(bool status);
    void Depopulate() { infoPanel->Depopulate(); }
    void GoToEnhanceState();
    void GoToInfoState();

    UIEnhancementStateEnum CurrentState() const { return currentState; }
    const Ref<UIEnhancementPanel>& EnhancePanel() const { return enhancePanel; }
    const Ref<UIEnhancementInfoPanel>& InfoPanel() const { return infoPanel; }

private:
    void OnDestroyed() override { Dispose(); }
    void OnDetailsButtonPressed();

    Ref<Animator> animator;
    Ref<UIEnhancementInfoPanel> infoPanel;
    Ref<UIEnhancementPanel> enhancePanel;
    Ref<UIAnimaGearButton> detailsButton;
    UIEnhancementStateEnum currentState = UIEnhancementStateEnum::Info;
    bool isInitialized = false;
};

} // namespace pellinor
