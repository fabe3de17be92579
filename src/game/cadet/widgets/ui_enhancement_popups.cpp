/*
 * Fills two popups from model structs: the enhancement chance information and the stat selection.
 * Both panels follow the same path: Init clones the row templates into their containers and hooks
 * up the buttons, Populate pairs models with those clones by index, and Dispose unhooks and
 * destroys what the lists still hold. Init has to come first, because Populate creates no items
 * and simply stops at the shorter of the two lists. Tier colours come from a shared config
 * component through a lookup that logs a missing record and lets the text be filled anyway. In the
 * selection panel, clicks on slots and stats are relayed to the panel's own events, and selection
 * changes come back in through its methods.
 */
#include "game/cadet/widgets/ui_enhancement_popups.h"

#include "engine/ui/ui_component.h"
#include "game/foundation/logging.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

// Turns the tier's number into its letter for log messages: 0 gives "S" and 4 gives "D". A value
// outside 0 to 4, such as a bad cast from data, gives "?" instead of reading past the array.
std::string_view NameOf(UIEnhancementTierEnum tier) {
    static constexpr std::string_view NAMES[] = {"S", "A", "B", "C", "D"};
    const int index = int(tier);
    return index >= 0 && index < 5 ? NAMES[index] : std::string_view("?");
}

namespace {

// Shows a localized text without parameters. An empty key clears the text instead of being looked
// up, which is how the Depopulate methods blank their labels; a null text is ignored.
void SetKey(Text* text, const std::string& key) {
    if (!text)
        return;
    if (key.empty())
        LocalizationHelper::ClearLocalizedTextValues(text);
    else
        LocalizationHelper::SetLocalizedText(text, key, std::vector<std::string>{});
}

/// The colours of a tier, logged by the asking item when its record is missing.
const UIEnhancementConfig* ConfigOf(const Ref<UIEnhancementConfigs>& configs, UIEnhancementTierEnum tier,
                                    std::string_view owner) {
    // An unassigned config component and a tier without a record end the same way: one error in
    // the log and a null result. Callers must check for null before reading a colour.
    const UIEnhancementConfig* config = configs ? configs->TryGetConfig(tier) : nullptr;
    if (!config)
        Logger("{0}: ", owner)
            .On(LogChannel::All)
            .Error("Enhancement config for tier:{0} could not be found", NameOf(tier));
    return config;
}

// Tears down a list of cloned items. Dispose runs before Destroy so that an item can release its
// handlers and children while it still exists, and the whole scene object goes, not just the
// component. Null entries are skipped. The list ends up empty, so a second call does nothing.
template <class T>
void DestroyAll(std::vector<Ref<T>>& items) {
    for (const Ref<T>& item : items)
        if (item) {
            item->Dispose();
            Destroy(item->GetSceneObject());
        }
    items.clear();
}

} // namespace

// ---- chance information

void UIEnhancementConfig::Describe(Fields& fields) {
    fields("tier", tier);
    fields("chanceTierBGColor", chanceTierBGColor);
    fields("chanceTextBGColor", chanceTextBGColor);
}

void UIEnhancementConfigs::Describe(Fields& fields) {
    fields("uiEnhancementConfigs", uiEnhancementConfigs);
}

// Finds a tier's colours through a map built from the list on the first call. Later changes to the
// list are not picked up, because the map is never rebuilt here. If two records carry the same
// tier, the later one wins. The returned pointer refers to the copy inside the map, so it must not
// be kept beyond the life of this component.
const UIEnhancementConfig* UIEnhancementConfigs::TryGetConfig(UIEnhancementTierEnum tier) {
    if (!cacheLookup) {
        cacheLookup.emplace();
        for (const UIEnhancementConfig& config : uiEnhancementConfigs)
            (*cacheLookup)[config.Tier()] = config;
    }
    const auto found = cacheLookup->find(tier);
    return found == cacheLookup->end() ? nullptr : &found->second;
}

REGISTER_COMPONENT(UIEnhancementConfigs);

void UIEnhancementChanceInfo::Describe(Fields& fields) {
    fields("tierBg", tierBg);
    fields("chanceBg", chanceBg);
    fields("tierName", tierName);
    fields("chanceText", chanceText);
    fields("configs", configs);
}

void UIEnhancementChanceInfo::Populate(const UIEnhancementChanceInfoModel& model) {
    // Without a config the two backgrounds keep the colours they had, while the name and the
    // chance below are still written.
    if (const UIEnhancementConfig* config = ConfigOf(configs, model.Tier, "UIEnhancementChanceInfo")) {
        tierBg->SetColor(config->ChanceTierBGColor());
        chanceBg->SetColor(config->ChanceTextBGColor());
    }
    SetKey(tierName.Get(), model.TierNameKey);
    // The number is shown as it comes, with no scaling: a Chance of 25 reads "25%", so the model
    // has to hold percent and not a fraction.
    chanceText->SetText(fmt::format("{}%", model.Chance));
}

void UIEnhancementChanceInfo::Depopulate() {
    // Back to white, so that a tier colour from an earlier Populate does not linger if the next
    // one finds no config.
    tierBg->SetColor(Color::WHITE);
    chanceBg->SetColor(Color::WHITE);
    SetKey(tierName.Get(), "");
    chanceText->SetText("");
}

REGISTER_COMPONENT(UIEnhancementChanceInfo);

void UIEnhancementChanceTier::Describe(Fields& fields) {
    fields("bg", bg);
    fields("tierName", tierName);
    fields("configs", configs);
}

void UIEnhancementChanceTier::Populate(const UIEnhancementChanceTierModel& model) {
    // Uses the tier colour, the same one as the tier badge in UIEnhancementChanceInfo, so both
    // parts of the popup match.
    if (const UIEnhancementConfig* config = ConfigOf(configs, model.Tier, "UIEnhancementChanceTier"))
        bg->SetColor(config->ChanceTierBGColor());
    SetKey(tierName.Get(), model.TierNameLocalizationKey);
}

void UIEnhancementChanceTier::Depopulate() {
    bg->SetColor(Color::WHITE);
    SetKey(tierName.Get(), "");
}

REGISTER_COMPONENT(UIEnhancementChanceTier);

void UIEnhancementChanceStatNode::Describe(Fields& fields) {
    fields("bg", bg);
    fields("stat", stat);
    fields("configs", configs);
}

void UIEnhancementChanceStatNode::Populate(const UIEnhancementChanceStatNodeModel& model) {
    // Uses the text background colour here and not the tier colour, matching the chance field of
    // UIEnhancementChanceInfo.
    if (const UIEnhancementConfig* config = ConfigOf(configs, model.Tier, "UIEnhancementChanceStatNode"))
        bg->SetColor(config->ChanceTextBGColor());
    // StatText is written as it stands, without localization, so it must arrive ready to display.
    stat->SetText(model.StatText);
}

void UIEnhancementChanceStatNode::Depopulate() {
    bg->SetColor(Color::WHITE);
    stat->SetText("");
}

REGISTER_COMPONENT(UIEnhancementChanceStatNode);

void UIEnhancementChanceStat::Describe(Fields& fields) {
    fields("nodeTemplate", nodeTemplate);
    fields("nodeContainer", nodeContainer);
    fields("statName", statName);
}

// Clones one node per expected value and switches it on, so that an inactive template still yields
// visible nodes. Nodes are appended without clearing the list, so a second Init without a Dispose
// between them would double the row.
void UIEnhancementChanceStat::Init(int nodeCount) {
    for (int i = 0; i < nodeCount; ++i) {
        const Ref<UIEnhancementChanceStatNode> node = Instantiate(nodeTemplate.Get(), nodeContainer.Get());
        node->SetActive(true);
        node->Init();
        nodes.push_back(node);
    }
    isInitialized = true;
}

void UIEnhancementChanceStat::Dispose() {
    // Makes a repeated call harmless, and also a call on a row that was never initialized.
    if (!isInitialized)
        return;
    isInitialized = false;
    DestroyAll(nodes);
}

void UIEnhancementChanceStat::Populate(const UIEnhancementChanceStatModel& model) {
    // Stops at the shorter list. With 5 nodes and 3 models, nodes 3 and 4 keep whatever they
    // showed before; they are neither cleared nor hidden.
    for (size_t i = 0; i < nodes.size() && i < model.StatNodeModels.size(); ++i)
        nodes[i]->Populate(model.StatNodeModels[i]);
    SetKey(statName.Get(), model.StatNameLocalizationKey);
}

void UIEnhancementChanceStat::Depopulate() {
    for (const Ref<UIEnhancementChanceStatNode>& node : nodes)
        node->Depopulate();
    SetKey(statName.Get(), "");
}

REGISTER_COMPONENT(UIEnhancementChanceStat);

void UIEnhancementChanceInfoPanel::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("chanceInfoTemplate", chanceInfoTemplate);
    fields("chanceInfoContainer", chanceInfoContainer);
    fields("tierTemplate", tierTemplate);
    fields("tierContainer", tierContainer);
    fields("statTemplate", statTemplate);
    fields("statContainer", statContainer);
    fields("closeButton", closeButton);
}

// Builds the three groups of the popup. statNodeCount applies to every stat row, so 4 stats with 5
// nodes make 20 nodes. The counts should cover the models given to Populate later, since surplus
// models are dropped without a message.
void UIEnhancementChanceInfoPanel::Init(int chanceInfoCount, int tierCount, int statCount, int statNodeCount) {
    for (int i = 0; i < chanceInfoCount; ++i) {
        chanceInfoItems.push_back(Instantiate(chanceInfoTemplate.Get(), chanceInfoContainer.Get()));
        chanceInfoItems.back()->SetActive(true);
        chanceInfoItems.back()->Init();
    }
    for (int i = 0; i < tierCount; ++i) {
        tierItems.push_back(Instantiate(tierTemplate.Get(), tierContainer.Get()));
        tierItems.back()->SetActive(true);
        tierItems.back()->Init();
    }
    for (int i = 0; i < statCount; ++i) {
        statItems.push_back(Instantiate(statTemplate.Get(), statContainer.Get()));
        statItems.back()->SetActive(true);
        statItems.back()->Init(statNodeCount);
    }
    closeButton->ButtonClicked.Add(this, &UIEnhancementChanceInfoPanel::OnCloseButtonClicked);
    isInitialized = true;
}

void UIEnhancementChanceInfoPanel::Populate(const UIEnhancementChanceInfoPanelModel& model) {
    // The three lists are matched by position only, so the order of the models decides the order
    // on screen. Items beyond the end of their model list are left untouched.
    for (size_t i = 0; i < chanceInfoItems.size() && i < model.ChanceInfoModels.size(); ++i)
        chanceInfoItems[i]->Populate(model.ChanceInfoModels[i]);
    for (size_t i = 0; i < tierItems.size() && i < model.TierModels.size(); ++i)
        tierItems[i]->Populate(model.TierModels[i]);
    for (size_t i = 0; i < statItems.size() && i < model.StatModels.size(); ++i)
        statItems[i]->Populate(model.StatModels[i]);
}

void UIEnhancementChanceInfoPanel::Depopulate() {
    for (const Ref<UIEnhancementChanceInfo>& item : chanceInfoItems)
        item->Depopulate();
    for (const Ref<UIEnhancementChanceTier>& item : tierItems)
        item->Depopulate();
    for (const Ref<UIEnhancementChanceStat>& item : statItems)
        item->Depopulate();
    chanceInfoItems.clear();
    tierItems.clear();
    statItems.clear();
}

void UIEnhancementChanceInfoPanel::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    // Init needs the close button to be set, but teardown tolerates one that is missing.
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    DestroyAll(chanceInfoItems);
    DestroyAll(tierItems);
    DestroyAll(statItems);
}

// Releases the panel's own items and handler before the base popup finishes. If the owner has
// already called Dispose, the flag turns this call into a no-op.
void UIEnhancementChanceInfoPanel::OnDestroyed() {
    Dispose();
    Popup::OnDestroyed();
}

REGISTER_COMPONENT(UIEnhancementChanceInfoPanel);

// ---- stat selection

void UISelectableEnhancementSlot::Describe(Fields& fields) {
    // The inherited slot fields have to be described too, since the base methods used below work
    // on them.
    UIEnhancementSlot::Describe(fields);
    fields("selectButton", selectButton);
    fields("selectedBgCanvasGroup", selectedBgCanvasGroup);
}

void UISelectableEnhancementSlot::Init(int index) {
    UIEnhancementSlot::Init(index);
    selectButton->ButtonClicked.Add(this, &UISelectableEnhancementSlot::OnSelectButtonClicked);
}

void UISelectableEnhancementSlot::Dispose() {
    // The flag is declared in UIEnhancementSlot and this class only reads it, so the check and the
    // removal of the handler come before the base Dispose.
    if (!isInitialized)
        return;
    if (selectButton)
        selectButton->ButtonClicked.Remove(this);
    UIEnhancementSlot::Dispose();
}

// Shows a slot in one of two ways. An empty or locked slot gets no selection look, no clicks and a
// disabled animator, whatever IsSelected and IsSelectable say. A filled slot swaps its two
// backgrounds by the selection and takes clicks as the model allows.
void UISelectableEnhancementSlot::Populate(const UISelectableEnhancementSlotModel& model) {
    const bool isEmptyOrLocked = model.IsEmpty || model.IsSlotLocked;
    if (animator)
        animator->SetEnabled(!isEmptyOrLocked);
    UIEnhancementSlot::Populate(model);
    if (isEmptyOrLocked) {
        SetAlpha(selectedBgCanvasGroup, 0);
        selectButton->SetInteractable(false);
        return;
    }
    // The two backgrounds are exclusive: a selected slot has default 0 and selected 1, an
    // unselected one the reverse. They are written after the base Populate, so these are the last
    // values set in this call.
    SetAlpha(defaultBgCanvasGroup, model.IsSelected ? 0 : 1);
    SetAlpha(selectedBgCanvasGroup, model.IsSelected ? 1 : 0);
    selectButton->SetInteractable(model.IsSelectable);
}

// The alpha of the selected background serves as the state; there is no separate flag to consult.
// Code that fades this group therefore also changes the answer, and any alpha above 0 counts as
// selected.
bool UISelectableEnhancementSlot::IsSelected() const {
    return selectedBgCanvasGroup && selectedBgCanvasGroup->Alpha() > 0;
}

bool UISelectableEnhancementSlot::IsSelectable() const {
    return selectButton && selectButton->Interactable();
}

REGISTER_COMPONENT(UISelectableEnhancementSlot);

void UIEnhancementSelectionStat::Describe(Fields& fields) {
    fields("statName", statName);
    fields("statValue", statValue);
    fields("selectedContainer", selectedContainer);
    fields("selectButton", selectButton);
}

void UIEnhancementSelectionStat::Init() {
    selectButton->ButtonClicked.Add(this, &UIEnhancementSelectionStat::OnSelectButtonClicked);
    isInitialized = true;
}

void UIEnhancementSelectionStat::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (selectButton)
        selectButton->ButtonClicked.Remove(this);
}

void UIEnhancementSelectionStat::Populate(const UIEnhancementSelectionStatModel& model) {
    bonusStatType = model.BonusStatType;
    SetKey(statName.Get(), model.StatNameLocalizationKey);
    statValue->SetText(model.StatValue);
    // isSelected and the visibility of selectedContainer must stay equal. Select and DeSelect
    // write both as well, so change them together.
    isSelected = model.IsSelected;
    selectedContainer->SetActive(isSelected);
}

// Changes this entry alone and raises no event. Deselecting the previously chosen stat is up to
// the caller.
void UIEnhancementSelectionStat::Select() {
    selectedContainer->SetActive(true);
    isSelected = true;
}

void UIEnhancementSelectionStat::DeSelect() {
    selectedContainer->SetActive(false);
    isSelected = false;
}

void UIEnhancementSelectionStat::Depopulate() {
    bonusStatType.clear();
    SetKey(statName.Get(), "");
    statValue->SetText("");
    DeSelect();
}

REGISTER_COMPONENT(UIEnhancementSelectionStat);

void UIEnhancementSelectionPanel::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("confirmButton", confirmButton);
    fields("closeButton", closeButton);
    fields("slotTemplate", slotTemplate);
    fields("slotContainer", slotContainer);
    fields("statTemplate", statTemplate);
    fields("statContainer", statContainer);
}

void UIEnhancementSelectionPanel::LogError(std::string_view message) const {
    // The message is passed as an argument and not as the format string, so braces inside it, for
    // example from a stat type, are not taken for placeholders.
    Logger("{0}", "UIEnhancementSelectionPanel:").Error("{}", message);
}

// Creates the slots and stat entries and forwards their clicks. Each slot is initialized with its
// position in the list, the same index that UpdateSlot, SelectSlot and the animation methods
// expect.
void UIEnhancementSelectionPanel::Init(int slotCount, int statCount) {
    for (int i = 0; i < slotCount; ++i) {
        const Ref<UISelectableEnhancementSlot> slot = Instantiate(slotTemplate.Get(), slotContainer.Get());
        slot->SetActive(true);
        slot->Init(i);
        // The relay is registered under this panel, which is what lets Dispose take it off again
        // with Remove(this).
        slot->EventSelectButtonClicked.Relay(this, EventSlotSelected);
        slots.push_back(slot);
    }
    for (int i = 0; i < statCount; ++i) {
        const Ref<UIEnhancementSelectionStat> item = Instantiate(statTemplate.Get(), statContainer.Get());
        item->SetActive(true);
        item->Init();
        item->EventSelectButtonClicked.Relay(this, EventStatSelected);
        statItems.push_back(item);
    }
    confirmButton->EventButtonClicked.Add(this, &UIEnhancementSelectionPanel::OnConfirmButtonClicked);
    closeButton->ButtonClicked.Add(this, &UIEnhancementSelectionPanel::OnCloseButtonClicked);
    isInitialized = true;
}

void UIEnhancementSelectionPanel::Populate(const UIEnhancementSelectionPanelModel& model) {
    for (size_t i = 0; i < model.SlotModels.size() && i < slots.size(); ++i)
        UpdateSlot(int(i), model.SlotModels[i]);
    // Starts over so that stat types from an earlier Populate can no longer be found. Entries
    // without a model in this round are left out of the lookup, even though they still exist in
    // statItems.
    statItemLookUp = {};
    for (size_t i = 0; i < model.StatModels.size() && i < statItems.size(); ++i) {
        statItems[i]->Populate(model.StatModels[i]);
        // The type must be unique among the models. If it occurs twice, both entries are filled
        // but the lookup keeps the later one, and SelectStat cannot reach the first.
        statItemLookUp[model.StatModels[i].BonusStatType] = statItems[i];
    }
    confirmButton->Populate(model.ButtonModel);
}

void UIEnhancementSelectionPanel::UpdateSlot(int slotIndex, const UISelectableEnhancementSlotModel& model) {
    if (!isInitialized)
        return LogError("Missing initialization");
    // With 3 slots, indices 0 to 2 pass, while -1 and 3 are logged and change nothing. Ruling out
    // negatives here is also what makes the cast to size_t below valid.
    if (slotIndex < 0 || slotIndex >= Count(slots))
        return LogError(fmt::format("Invalid slot index:{0}, total slot count:{1}", slotIndex, Count(slots)));
    slots[size_t(slotIndex)]->Populate(model);
}

// Shared bounds check for the methods that address a slot by index. The operation name goes into
// the log so that a bad index can be traced to its caller. Before Init the list is empty, so every
// index gives null.
UISelectableEnhancementSlot* UIEnhancementSelectionPanel::TryGetSlot(std::string_view operation, int slotIndex) const {
    if (slotIndex >= 0 && slotIndex < Count(slots))
        return slots[size_t(slotIndex)].Get();
    LogError(fmt::format("{0}: Index slot:{1} doesn't exist", operation, slotIndex));
    return nullptr;
}

// Finds an entry by the stat type given in the last Populate, not by its position or displayed
// name. An unknown type is logged and gives null, which turns SelectStat and DeSelectStat into
// no-ops.
UIEnhancementSelectionStat* UIEnhancementSelectionPanel::TryGetStat(const std::string& bonusStatValue) const {
    const auto found = statItemLookUp.find(bonusStatValue);
    if (found != statItemLookUp.end() && found->second)
        return found->second.Get();
    LogError("Stat type:" + bonusStatValue + " could not be found");
    return nullptr;
}

// Marks one slot without touching the others, so moving a selection takes a DeSelectSlot for the
// old index as well.
void UIEnhancementSelectionPanel::SelectSlot(int slotIndex) {
    if (auto* slot = TryGetSlot("SelectSlot", slotIndex))
        slot->Select();
}

void UIEnhancementSelectionPanel::DeSelectSlot(int slotIndex) {
    if (auto* slot = TryGetSlot("DeSelectSlot", slotIndex))
        slot->DeSelect();
}

void UIEnhancementSelectionPanel::SelectStat(const std::string& bonusStatValue) {
    if (auto* item = TryGetStat(bonusStatValue))
        item->Select();
}

void UIEnhancementSelectionPanel::DeSelectStat(const std::string& bonusStatValue) {
    if (auto* item = TryGetStat(bonusStatValue))
        item->DeSelect();
}

void UIEnhancementSelectionPanel::PlayReEnhanceIntroAnim(int slotIndex) {
    if (auto* slot = TryGetSlot("PlayReEnhanceIntroAnim", slotIndex))
        slot->PlayReEnhanceIntroAnim();
}

void UIEnhancementSelectionPanel::PlayEnhanceOutroAnim(int slotIndex) {
    if (auto* slot = TryGetSlot("PlayEnhanceOutroAnim", slotIndex))
        slot->PlayEnhanceOutroAnim();
}

// A missing slot answers true, so that a waiting slot animation ends at once.
bool UIEnhancementSelectionPanel::IsReEnhanceIntroAnimPlaying(int slotIndex) const {
    // An invalid index is logged on every call, so polling with one fills the log until the caller
    // stops.
    const auto* slot = TryGetSlot("IsReEnhanceIntroAnimPlaying", slotIndex);
    return !slot || slot->IsReEnhanceIntroAnimPlaying();
}

bool UIEnhancementSelectionPanel::IsEnhanceOutroAnimPlaying(int slotIndex) const {
    const auto* slot = TryGetSlot("IsEnhanceOutroAnimPlaying", slotIndex);
    return !slot || slot->IsEnhanceOutroAnimPlaying();
}

bool UIEnhancementSelectionPanel::IsReEnhanceIntroAnimCompleted(int slotIndex) const {
    const auto* slot = TryGetSlot("IsReEnhanceIntroAnimCompleted", slotIndex);
    return !slot || slot->IsReEnhanceIntroAnimCompleted();
}

bool UIEnhancementSelectionPanel::IsEnhanceOutroAnimCompleted(int slotIndex) const {
    const auto* slot = TryGetSlot("IsEnhanceOutroAnimCompleted", slotIndex);
    return !slot || slot->IsEnhanceOutroAnimCompleted();
}

void UIEnhancementSelectionPanel::Depopulate() {
    for (const Ref<UISelectableEnhancementSlot>& slot : slots)
        slot->Depopulate();
    for (const Ref<UIEnhancementSelectionStat>& item : statItems)
        item->Depopulate();
    slots.clear();
    statItems.clear();
    statItemLookUp = {};
    confirmButton->Depopulate();
}

void UIEnhancementSelectionPanel::Dispose() {
    if (!isInitialized)
        return;
    // Lowered before any teardown work, so that a call arriving in the middle of it returns at
    // once.
    isInitialized = false;
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    // The relays into the panel's events are removed before the items are destroyed below, while
    // the items can still be reached through the lists.
    for (const Ref<UISelectableEnhancementSlot>& slot : slots)
        if (slot)
            slot->EventSelectButtonClicked.Remove(this);
    for (const Ref<UIEnhancementSelectionStat>& item : statItems)
        if (item)
            item->EventSelectButtonClicked.Remove(this);
    DestroyAll(slots);
    DestroyAll(statItems);
    // The lookup holds its own references to the stat entries, so it has to be emptied along with
    // the list.
    statItemLookUp = {};
}

void UIEnhancementSelectionPanel::OnDestroyed() {
    Dispose();
    Popup::OnDestroyed();
}

REGISTER_COMPONENT(UIEnhancementSelectionPanel);

} // namespace pellinor
