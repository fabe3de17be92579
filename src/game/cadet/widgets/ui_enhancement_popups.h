/*
 * Declares the models and widgets of two enhancement popups: one explains each tier's chance and
 * each statistic's range, the other lets the player pick a slot and a statistic and confirm the
 * change. Data goes down as plain models through Populate, from a panel to its items. Clicks go up
 * as events: a slot reports its index, a statistic its text, and the selection panel has events
 * with the same payloads. The click handlers written here only raise events, so a listener decides
 * what a click changes. Panels receive their item counts in Init, apart from the models, so Init
 * belongs before the first Populate.
 */
#pragma once

#include "game/cadet/widgets/ui_enhancement_panels.h"
#include "game/ui/popups/popup.h"

namespace pellinor {

/// The tiers as the chance information shows them.
enum class UIEnhancementTierEnum { S = 0, A = 1, B = 2, C = 3, D = 4 };

std::string_view NameOf(UIEnhancementTierEnum tier);

struct UIEnhancementChanceInfoModel {
    UIEnhancementTierEnum Tier = UIEnhancementTierEnum::S;
    std::string TierNameKey;
    float Chance = 0; // in percent
};

struct UIEnhancementChanceTierModel {
    UIEnhancementTierEnum Tier = UIEnhancementTierEnum::S;
    std::string TierNameLocalizationKey;
};

struct UIEnhancementChanceStatNodeModel {
    UIEnhancementTierEnum Tier = UIEnhancementTierEnum::S;
    std::string StatText; // the range of values, written
};

struct UIEnhancementChanceStatModel {
    std::vector<UIEnhancementChanceStatNodeModel> StatNodeModels; // one per tier
    std::string StatNameLocalizationKey;
};

// Nothing in these types ties a heading in TierModels to the cells below it. Whoever builds the
// model must therefore list the tiers in the same order in TierModels and in the StatNodeModels of
// every row, or a range would stand under the wrong heading.
struct UIEnhancementChanceInfoPanelModel {
    std::vector<UIEnhancementChanceInfoModel> ChanceInfoModels;
    std::vector<UIEnhancementChanceTierModel> TierModels;
    std::vector<UIEnhancementChanceStatModel> StatModels;
};

/// The two colours of one tier in the chance information.
struct UIEnhancementConfig {
    void Describe(Fields& fields);

    // The stored number is cast straight to the enum, so it has to be one of the enumerators'
    // values: 0 gives S, 2 gives B, 4 gives D. Renumbering the enum would silently give existing
    // records another tier's colours.
    UIEnhancementTierEnum Tier() const { return UIEnhancementTierEnum(tier); }
    const Color& ChanceTierBGColor() const { return chanceTierBGColor; }
    const Color& ChanceTextBGColor() const { return chanceTextBGColor; }

    int tier = 0; // the display tier's number
    Color chanceTierBGColor;
    Color chanceTextBGColor;
};

/// The colour table of the chance information's tiers; a later record of a tier replaces an earlier one.
class UIEnhancementConfigs : public Component {
public:
    void Describe(Fields& fields) override;
    // Not const, so that the call may fill cacheLookup; code that holds only a const reference to
    // the table cannot look up a colour. The result is a pointer, so check it before use.
    [[nodiscard]] const UIEnhancementConfig* TryGetConfig(UIEnhancementTierEnum tier);

private:
    std::vector<UIEnhancementConfig> uiEnhancementConfigs;
    // Without a value until it is filled, which is a different state from a filled but empty map.
    // The map holds copies of the records, so a later change to uiEnhancementConfigs does not
    // reach a lookup that already exists; it would have to be reset.
    std::optional<Map<UIEnhancementTierEnum, UIEnhancementConfig>> cacheLookup;
};

/// One tier's chance.
class UIEnhancementChanceInfo : public Component {
public:
    // Only adds the sign. The model's Chance is already in percent, so 25 reads as "25%" and must
    // not be multiplied by 100 first.
    static constexpr std::string_view CHANCE_FORMAT = "{0}%";

    void Describe(Fields& fields) override;
    // Init and Dispose only flip the flag: they take no resources and add no handlers, so calling
    // either one twice does no harm.
    void Init() { isInitialized = true; }
    void Dispose() { isInitialized = false; }
    void Populate(const UIEnhancementChanceInfoModel& model);
    void Depopulate();

private:
    Ref<Image> tierBg;
    Ref<Image> chanceBg;
    Ref<Text> tierName;
    Ref<Text> chanceText;
    Ref<UIEnhancementConfigs> configs;
    bool isInitialized = false;
};

/// One tier's column heading.
class UIEnhancementChanceTier : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { isInitialized = true; }
    void Dispose() { isInitialized = false; }
    void Populate(const UIEnhancementChanceTierModel& model);
    void Depopulate();

private:
    Ref<Image> bg;
    Ref<Text> tierName;
    Ref<UIEnhancementConfigs> configs;
    bool isInitialized = false;
};

/// One cell of a statistic's row: the range of one tier.
class UIEnhancementChanceStatNode : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { isInitialized = true; }
    void Dispose() { isInitialized = false; }
    void Populate(const UIEnhancementChanceStatNodeModel& model);
    void Depopulate();

private:
    Ref<Image> bg;
    Ref<Text> stat;
    Ref<UIEnhancementConfigs> configs;
    bool isInitialized = false;
};

/// One statistic's row: its name and a cell per tier.
class UIEnhancementChanceStat : public Component {
public:
    void Describe(Fields& fields) override;
    // The number of cells is given here and not taken from a model, so it has to agree with the
    // number of StatNodeModels that Populate will be handed later.
    void Init(int nodeCount);
    void Dispose();
    void Populate(const UIEnhancementChanceStatModel& model);
    void Depopulate();

    const std::vector<Ref<UIEnhancementChanceStatNode>>& Nodes() const { return nodes; }

private:
    Ref<UIEnhancementChanceStatNode> nodeTemplate;
    Ref<Transform> nodeContainer;
    Ref<Text> statName;
    std::vector<Ref<UIEnhancementChanceStatNode>> nodes;
    bool isInitialized = false;
};

/// The popup of enhancement's chances: each tier's chance, and each statistic's range in each tier.
class UIEnhancementChanceInfoPanel : public Popup {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    // The first three counts size the panel's own item lists, while statNodeCount is about the
    // cells inside one statistic's row.
    void Init(int chanceInfoCount, int tierCount, int statCount, int statNodeCount);
    void Populate(const UIEnhancementChanceInfoPanelModel& model);
    void Depopulate();
    void Dispose();

    int ChanceInfoCount() const { return Count(chanceInfoItems); }
    int TierCount() const { return Count(tierItems); }
    const std::vector<Ref<UIEnhancementChanceStat>>& StatItems() const { return statItems; }

private:
    void OnDestroyed() override;
    // Closing is left to the listener: the click raises the event and does nothing else to the
    // popup.
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }

    Ref<UIEnhancementChanceInfo> chanceInfoTemplate;
    Ref<Transform> chanceInfoContainer;
    Ref<UIEnhancementChanceTier> tierTemplate;
    Ref<Transform> tierContainer;
    Ref<UIEnhancementChanceStat> statTemplate;
    Ref<Transform> statContainer;
    Ref<ButtonWithEvent> closeButton;
    std::vector<Ref<UIEnhancementChanceInfo>> chanceInfoItems;
    std::vector<Ref<UIEnhancementChanceTier>> tierItems;
    std::vector<Ref<UIEnhancementChanceStat>> statItems;
    bool isInitialized = false;
};

// Adds the two selection flags to the plain slot model. Keep it by value or reference as this
// type, because copying it into a UIEnhancementSlotModel would cut both flags off.
struct UISelectableEnhancementSlotModel : UIEnhancementSlotModel {
    bool IsSelected = false;
    bool IsSelectable = false;
};

struct UIEnhancementSelectionStatModel {
    std::string BonusStatType; // the statistic's text
    std::string StatNameLocalizationKey;
    std::string StatValue;
    bool IsSelected = false;
};

struct UIEnhancementSelectionPanelModel {
    std::vector<UISelectableEnhancementSlotModel> SlotModels;
    std::vector<UIEnhancementSelectionStatModel> StatModels;
    UIGenericSecondaryButtonModel ButtonModel;
};

/// A slot of the stat selection, which the player may choose when it holds an enhancement.
class UISelectableEnhancementSlot : public UIEnhancementSlot {
public:
    Event<int> EventSelectButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int slotIndex) override;
    void Dispose() override;
    void Populate(const UISelectableEnhancementSlotModel& model);
    // Select and DeSelect change nothing but the alpha of the selected background, 1 or 0. They
    // raise no event, so code may call them in answer to EventSelectButtonClicked without starting
    // a loop.
    void Select() { SetAlpha(selectedBgCanvasGroup, 1); }
    void DeSelect() { SetAlpha(selectedBgCanvasGroup, 0); }

    bool IsSelected() const;
    bool IsSelectable() const;

private:
    // Sends the index this slot was set up with, so one handler can serve all the slots.
    void OnSelectButtonClicked() { EventSelectButtonClicked(slotIndex); }

    Ref<ButtonWithEvent> selectButton;
    Ref<CanvasGroup> selectedBgCanvasGroup;
};

/// A statistic of the stat selection, with the value it would give.
class UIEnhancementSelectionStat : public Component {
public:
    Event<std::string> EventSelectButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIEnhancementSelectionStatModel& model);
    void Select();
    void DeSelect();
    void Depopulate();

    bool IsSelected() const { return isSelected; }
    const std::string& BonusStatType() const { return bonusStatType; }

private:
    // Destruction runs Dispose as well, so Dispose has to cope with a second call after an
    // explicit one, and with an item that was never initialized.
    void OnDestroyed() override { Dispose(); }
    // Sends the text held at the moment of the click, so an item that is populated again reports
    // its new statistic without a new subscription.
    void OnSelectButtonClicked() { EventSelectButtonClicked(bonusStatType); }

    Ref<Text> statName;
    Ref<Text> statValue;
    Ref<SceneObject> selectedContainer;
    Ref<ButtonWithEvent> selectButton;
    std::string bonusStatType;
    bool isSelected = false;
    bool isInitialized = false;
};

/// The popup that replaces one slot's enhancement with a statistic the player chooses.
class UIEnhancementSelectionPanel : public Popup {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<int> EventSlotSelected;
    Event<std::string> EventStatSelected;

    void Describe(Fields& fields) override;
    void Init(int slotCount, int statCount);
    void Populate(const UIEnhancementSelectionPanelModel& model);
    void UpdateSlot(int slotIndex, const UISelectableEnhancementSlotModel& model);
    // Uses confirmButton without a check, so the reference must be bound before this is called.
    // Only the button is refreshed; slots and statistics keep their state.
    void UpdateConfirmButton(const UIGenericSecondaryButtonModel& model) { confirmButton->Populate(model); }
    // Slots are addressed by their index and statistics by their text, the same values that
    // EventSlotSelected and EventStatSelected carry, so a handler can pass on what it received.
    void SelectSlot(int slotIndex);
    void DeSelectSlot(int slotIndex);
    void SelectStat(const std::string& bonusStatValue);
    void DeSelectStat(const std::string& bonusStatValue);
    void PlayReEnhanceIntroAnim(int slotIndex);
    void PlayEnhanceOutroAnim(int slotIndex);
    bool IsReEnhanceIntroAnimPlaying(int slotIndex) const;
    bool IsEnhanceOutroAnimPlaying(int slotIndex) const;
    bool IsReEnhanceIntroAnimCompleted(int slotIndex) const;
    bool IsEnhanceOutroAnimCompleted(int slotIndex) const;
    void Depopulate();
    void Dispose();

    const std::vector<Ref<UISelectableEnhancementSlot>>& Slots() const { return slots; }
    const std::vector<Ref<UIEnhancementSelectionStat>>& StatItems() const { return statItems; }
    const Ref<UIGenericSecondaryButton>& ConfirmButton() const { return confirmButton; }

private:
    void OnDestroyed() override;
    UISelectableEnhancementSlot* TryGetSlot(std::string_view operation, int slotIndex) const;
    UIEnhancementSelectionStat* TryGetStat(const std::string& bonusStatValue) const;
    void LogError(std::string_view message) const;
    void OnConfirmButtonClicked() { EventConfirmButtonClicked(); }
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }

    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<ButtonWithEvent> closeButton;
    Ref<UISelectableEnhancementSlot> slotTemplate;
    Ref<Transform> slotContainer;
    Ref<UIEnhancementSelectionStat> statTemplate;
    Ref<Transform> statContainer;
    std::vector<Ref<UISelectableEnhancementSlot>> slots;
    std::vector<Ref<UIEnhancementSelectionStat>> statItems;
    // Finds an item by its statistic's text. A map keeps one entry per key, so two items with the
    // same text could not both be reached through it; the texts in one model should differ.
    Map<std::string, Ref<UIEnhancementSelectionStat>> statItemLookUp;
    bool isInitialized = false;
};

} // namespace pellinor
