/*
 * Declares the data models and scene components of a character bond page. Data goes down through
 * Populate calls: the page hands one model to the partner list and another to the stat panel, and
 * these two hold smaller parts such as nodes, rows and level groups. Clicks go the other way as
 * events, a partner node reporting its index, which the list panel can raise again under its own
 * event. The models own their strings and vectors, while the components hold references to scene
 * objects. The stat panel is filled by one call and opened by another, so the caller decides the
 * order.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/pages/base_ui_page.h"

namespace engine {
// Names are enough here because these types appear only inside Ref members and returned
// references. Code that calls into them has to include their own headers.
class Animator;
class Image;
class Text;
} // namespace engine

namespace pellinor {

class CurveLayoutGroup;
class CurveLayoutScroll;
class GameButton;
class GameDropdown;
class UISimpleAtlasSpriteLoader;

// The two flags are independent, so the type allows both, either or neither. The defaulted
// comparison covers both of them, and a flag added later joins it without further work.
struct UINodeSelectedModel {
    bool IsShowFriendSelectedEffect = false;
    bool IsShowRivalSelectedEffect = false;
    // The type is still incomplete at this point, so the constant can only be declared here and
    // needs one definition in a source file. Static initialisers elsewhere must not count on it
    // being built already.
    static const UINodeSelectedModel Empty;
    bool operator==(const UINodeSelectedModel&) const = default;
};

struct UIBondCharacterSelectionNodeModel {
    std::string CharacterId;
    float BondXP = 0;
    std::string CharacterIconAtlasName;
    std::string CharacterIconSpriteName;
    // A number, unlike the Localized members of the other models, which hold finished text.
    int LocalizedBondLevel = 0;
    bool IsShowFriendBackgroundImage = false;
    bool IsShowRivalBackgroundImage = false;
    bool IsMaxLevel = false;
    UINodeSelectedModel NodeSelectedModel;
    Color DefaultBondLevelColor;
    Color MaxBondLevelColor;
};

struct UIBondPartnerSelectionPanelModel {
    std::vector<std::string> LocalizedDropdownItems;
    // A position in LocalizedDropdownItems. The default of 0 means the first entry, and with an
    // empty list it points at nothing.
    int DefaultDropdownItemIndex = 0;
    bool IsSortAscending = false;
    std::vector<UIBondCharacterSelectionNodeModel> NodeModels;
    /// The items' keys, which the dropdown follows through changes of language.
    std::vector<std::string> DropdownItemKeys;
};

struct UIPlayerCharacterBondInfoPanelModel {
    UIBondPartnerSelectionPanelModel PartnerSelectionPanelModel;
};

struct UIBondStatNodeModel {
    std::string StatIconAtlasName;
    std::string StatIconSpriteName;
    std::string LocalizedStatNameText;
    std::string LocalizedStatValueText;
    // An absent colour differs from every real one, including fully transparent black, so a row
    // without its own background colour can be told apart.
    std::optional<Color> NodeBackgroundColor;
};

struct UIBondStatCharacterInfoModel {
    std::string LocalizedLeftCharacterName;
    std::string LocalizedRightCharacterName;
    bool IsShowFriendBondObject = false;
    bool IsShowRivalBondObject = false;
};

struct UIBondStatPartnerNodeModel {
    std::string LocalizedNodeText;
    std::string LocalizedTooltipText;
    // The stat panel's model holds this type by value, so a pair without partner text is expressed
    // by a value such as this one, and the comparison of both strings recognises it.
    static const UIBondStatPartnerNodeModel Empty;
    bool operator==(const UIBondStatPartnerNodeModel&) const = default;
};

struct UIBondCurrentLevelGroupModel {
    std::string LocalizedLevelText;
    float XPBarFillAmount = 0;
    Color XPBarFillColor;
    std::string LocalizedXPValueText;
};

struct UIBondNextLevelGroupModel {
    std::string LocalizedHeaderText;
    std::vector<UIBondStatNodeModel> StatNodeModels;
};

struct UIBondStatPanelModel {
    std::optional<UIBondStatCharacterInfoModel> CharacterInfoModel;
    // There are two kinds of nothing here: no list at all, and a list with no rows.
    // PopulateStatNodes takes a pointer, which lets a caller keep the two apart.
    std::optional<std::vector<UIBondStatNodeModel>> StatNodeModels;
    // The one part that is not optional. Its Populate method takes a reference, so there is a
    // value to show on every call.
    UIBondStatPartnerNodeModel StatPartnerNodeModel;
    std::optional<UIBondCurrentLevelGroupModel> BondCurrentLevelGroupModel;
    std::optional<UIBondNextLevelGroupModel> BondNextLevelGroupModel;
};

/// One partner in the bond list: the partner's icon, the bond level and the friend or rival look.
class UIBondCharacterSelectionNode : public Component {
public:
    static constexpr float SELECTED_LEVEL_SIZE_MULTIPLE = 1.5f;

    // Carries the index that the node holds at the moment of the click, not the one it held when
    // the listener was added.
    Event<int> EventNodeClicked;

    // The sprite loader is only a forward-declared name in this header, and destroying it needs
    // the full type. Keep the bodies of the constructor and destructor where that type is
    // included.
    UIBondCharacterSelectionNode();
    ~UIBondCharacterSelectionNode() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    // Only stores the number. A node reused for another position reports its old index until this
    // is called again.
    void SetNodeIndex(int index) { nodeIndex = index; }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void Populate(const UIBondCharacterSelectionNodeModel* model);
    void SetSelectedEffect(const UINodeSelectedModel* model);
    void SetSelected();
    void SetDeselected();
    void Depopulate();
    static void SetActiveObject(SceneObject* object, bool isActive);

    int NodeIndex() const { return nodeIndex; }
    const Ref<Text>& BondLevelText() const { return bondLevelText; }
    bool IsSelected() const;
    bool IsFriendEffectShown() const;

private:
    void OnButtonClicked() { EventNodeClicked(nodeIndex); }

    Ref<Transform> nodeTransform;
    Ref<GameButton> nodeButton;
    Ref<Image> characterIconImage;
    Ref<Text> bondLevelText;
    std::vector<Ref<SceneObject>> bondMaxLevelAuras;
    Ref<SceneObject> selectedAura;
    Ref<SceneObject> friendBackgroundImage;
    Ref<SceneObject> rivalBackgroundImage;
    Ref<SceneObject> friendSelectedEffectObject;
    Ref<SceneObject> rivalSelectedEffectObject;
    Ref<Transform> LevelGroupRectTransform;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // Stays at -1 until SetNodeIndex is called. As -1 is no position in a list, a click before
    // then cannot be mistaken for the first partner.
    int nodeIndex = -1;
};

/// The sort controls and the list of partners.
class UIBondPartnerSelectionPanel : public Component {
public:
    Event<int> EventDropdownValueChanged;
    Event<> EventSortButtonClicked;
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIBondPartnerSelectionPanelModel* model);
    // The default for itemKeys is a temporary that lives only until the call ends, so the keys
    // must be copied if they are needed afterwards.
    void PopulateDropdown(const std::vector<std::string>* items, int defaultItemIndex,
                          const std::vector<std::string>& itemKeys = {});
    void SetSortButton(bool isAscending);
    void PopulateSelectionNodes(const std::vector<UIBondCharacterSelectionNodeModel>* models);
    void SetSelectedNodeAtIndex(int nodeIndex, const UINodeSelectedModel& model, bool isSetCurveLayout, bool isScroll);
    // The answer comes in two parts: the returned flag, and the position written through the
    // reference. Test the flag before using the position.
    bool TryGetCharacterSelectionNodeWorldPositionByIndex(int index, Vector3& worldPosition) const;
    void SetIsDisableDragging(bool isDisable);
    void ResetPartnerSelectionSize();
    void Depopulate();
    void DepopulateDropdown();

    // Gives out the panel's own vector, not a copy. Later changes show through the reference, and
    // iterators taken from it do not survive a reallocation.
    const std::vector<Ref<UIBondCharacterSelectionNode>>& CharacterSelectionNodes() const {
        return characterSelectionNodes;
    }
    const Ref<CurveLayoutGroup>& CurveLayout() const { return curveLayoutGroup; }

private:
    void PrepareNodes(int count);
    void OnDropdownValueChanged(int index) { EventDropdownValueChanged(index); }
    void OnSortButtonClicked() { EventSortButtonClicked(); }
    // Passes the node's index on unchanged, so listeners need only this panel and not the nodes,
    // whose number can vary.
    void OnNodeClicked(int index) { EventNodeClicked(index); }

    Ref<GameDropdown> dropdown;
    Ref<GameButton> sortButton;
    Ref<SceneObject> sortAscendingIcon;
    Ref<SceneObject> sortDescendingIcon;
    Ref<UIBondCharacterSelectionNode> nodeTemplate;
    Ref<Transform> nodeContainer;
    Ref<CurveLayoutGroup> curveLayoutGroup;
    Ref<CurveLayoutScroll> curveLayoutScroll;
    std::vector<Ref<UIBondCharacterSelectionNode>> characterSelectionNodes;
};

/// One bonus row: the stat's icon, name and value.
class UIBondStatNode : public PoolObject<UIBondStatNode> {
public:
    UIBondStatNode();
    ~UIBondStatNode() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void Populate(const UIBondStatNodeModel* model);
    void Depopulate();

private:
    Ref<Image> statIconImage;
    Ref<Text> statNameText;
    Ref<Text> statValueText;
    Ref<Image> statNodeBackgroundImage;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The pair's partner node with its tooltip.
class UIBondStatPartnerNode : public Component {
public:
    Event<> EventInfoButtonClicked;
    Event<> EventTooltipBackgroundButtonClicked;

    void Describe(Fields& fields) override;
    // Setting up and tearing down consist of the subscriptions alone. Both halves are public too,
    // so the buttons can be disconnected without disposing of the node.
    void Init() { Subscribe(); }
    void Dispose() { Unsubscribe(); }
    void Subscribe();
    void Unsubscribe();
    // Takes a reference where the sibling components take a pointer, so there is no null case and
    // clearing is left to Depopulate.
    void Populate(const UIBondStatPartnerNodeModel& model);
    void Depopulate();
    void ShowTooltipObject();
    void HideTooltipObject();

private:
    Ref<Text> nodeText;
    Ref<GameButton> infoButton;
    Ref<Text> tooltipText;
    Ref<SceneObject> tooltipObject;
    Ref<GameButton> tooltipBackgroundButton;
};

/// The bond level with its experience bar.
class UIBondCurrentLevelGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIBondCurrentLevelGroupModel* model);
    void Depopulate();

    const Ref<Text>& BondLevelText() const { return bondLevelText; }
    const Ref<Image>& XPBarFillImage() const { return xpBarFillImage; }

private:
    Ref<Text> bondLevelText;
    Ref<Image> xpBarFillImage;
    Ref<Text> xpValueText;
};

/// The bonus that the next bond level brings.
class UIBondNextLevelGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIBondNextLevelGroupModel* model);
    void Depopulate();

    const Ref<Text>& HeaderText() const { return headerText; }
    int ShownRowCount() const;

private:
    Ref<Text> headerText;
    Ref<Transform> uiBondStatContainer;
    Ref<UIBondStatNode> templateRow;
    // The stat panel uses the same row type but keeps its own template and list, so the rows of
    // the two are counted and filled separately.
    std::vector<Ref<UIBondStatNode>> uiBondStatNodes;
};

/// The chosen pair's details: names and bond mark, the bonus rows, the level and the next level's bonus.
class UIBondStatPanel : public Component {
public:
    Event<> EventStatPartnerInfoButtonClicked;
    Event<> EventTooltipBackgroundButtonClicked;

    UIBondStatPanel();
    ~UIBondStatPanel() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIBondStatPanelModel* model);
    // Goes straight through the reference, so the partner node must be bound before this or
    // HideStatPartnerTooltip is called.
    void ShowStatPartnerTooltip() { uiBondStatPartnerNode->ShowTooltipObject(); }
    void HideStatPartnerTooltip() { uiBondStatPartnerNode->HideTooltipObject(); }
    void Depopulate();

    const Ref<Text>& LeftCharacterNameText() const { return leftCharacterNameText; }
    const Ref<UIBondCurrentLevelGroup>& CurrentLevelGroup() const { return uiBondCurrentLevelGroup; }
    const Ref<UIBondNextLevelGroup>& NextLevelGroup() const { return uiBondNextLevelGroup; }
    int ShownRowCount() const;
    bool IsEmptyShown() const;

private:
    void PopulateCharacterInfo(const UIBondStatCharacterInfoModel* model);
    void PopulateStatNodes(const std::vector<UIBondStatNodeModel>* models);
    void PrepareStatNodes(int count);

    Ref<Text> leftCharacterNameText;
    Ref<Text> rightCharacterNameText;
    Ref<SceneObject> friendBondObject;
    Ref<SceneObject> rivalBondObject;
    Ref<UIBondStatNode> statRowTemplate;
    Ref<Transform> statRowContainer;
    Ref<SceneObject> uiBondStatEmptyObject;
    Ref<UIBondStatPartnerNode> uiBondStatPartnerNode;
    Ref<UIBondCurrentLevelGroup> uiBondCurrentLevelGroup;
    Ref<UIBondNextLevelGroup> uiBondNextLevelGroup;
    std::vector<Ref<UIBondStatNode>> uiBondStatNodes;
};

/// The bond page: the partner list and the stat panel, which two animator triggers open and close.
class UIPlayerCharacterBondInfoPanel : public BaseUIPage {
public:
    // Both names are handed to the animator as they stand, so they must match its triggers letter
    // for letter. Rename them on both sides together.
    static constexpr std::string_view TRIGGER_OPEN_BOND_STAT_PANEL = "ToBondInfo";
    static constexpr std::string_view TRIGGER_CLOSE_BOND_STAT_PANEL = "ExitBondInfo";

    // The first three events have counterparts in the partner list and the last two in the stat
    // panel. Note the change of name: the list calls its click event EventNodeClicked.
    Event<int> EventDropdownValueChanged;
    Event<> EventSortButtonClicked;
    Event<int> EventCharacterNodeClicked;
    Event<> EventStatPartnerInfoButtonClicked;
    Event<> EventTooltipBackgroundButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateBondPanel(const UIPlayerCharacterBondInfoPanelModel* model);
    // Fills the panel but does not open it. Call this before OpenStatInfoPanel, or the panel opens
    // with whatever it held before.
    void PopulateStatPanel(const UIBondStatPanelModel* model) { statPanel->Populate(model); }
    // The two flags at the end have the same type, so the compiler will not notice if they are
    // swapped: the curve layout comes first, scrolling second.
    void SetSelectedNodeAtIndex(int nodeIndex, const UINodeSelectedModel& model, bool isSetCurveLayout, bool isScroll) {
        partnerSelectionPanel->SetSelectedNodeAtIndex(nodeIndex, model, isSetCurveLayout, isScroll);
    }
    bool TryGetCharacterSelectionNodeWorldPositionByIndex(int index, Vector3& worldPos) const {
        return partnerSelectionPanel->TryGetCharacterSelectionNodeWorldPositionByIndex(index, worldPos);
    }
    void SetIsDisableDragging(bool isDisable) { partnerSelectionPanel->SetIsDisableDragging(isDisable); }
    void ResetPartnerSelectionSize() { partnerSelectionPanel->ResetPartnerSelectionSize(); }
    void OpenStatInfoPanel() { ResetAndSetTrigger(TRIGGER_OPEN_BOND_STAT_PANEL); }
    // Sets the trigger and does nothing else. The panel's contents stay until DepopulateStatPanel
    // is called or another model is filled in.
    void CloseStatInfoPanel() { ResetAndSetTrigger(TRIGGER_CLOSE_BOND_STAT_PANEL); }
    void ShowStatPartnerTooltip() { statPanel->ShowStatPartnerTooltip(); }
    void HideStatPartnerTooltip() { statPanel->HideStatPartnerTooltip(); }
    void Depopulate();
    void DepopulateStatPanel() { statPanel->Depopulate(); }

    const Ref<UIBondPartnerSelectionPanel>& PartnerSelectionPanel() const { return partnerSelectionPanel; }
    const Ref<UIBondStatPanel>& StatPanel() const { return statPanel; }
    const Ref<Animator>& GetAnimator() const { return animator; }

private:
    // Inside this class the name hides the free function ResetAndSetTrigger that takes an
    // animator, so a call to that one must be qualified with its namespace.
    void ResetAndSetTrigger(std::string_view trigger);

    Ref<Animator> animator;
    Ref<UIBondPartnerSelectionPanel> partnerSelectionPanel;
    Ref<UIBondStatPanel> statPanel;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
