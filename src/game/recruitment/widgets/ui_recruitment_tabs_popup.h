#pragma once

#include "engine/ui/scroll_view.h"
#include "game/ui/widgets/rarity_stars.h"

#include "game/backend/enums/character_enums.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class GameButton;
class GameToggle;

/// One character that a campaign can give, with its own chance.
struct UIRecruitmentChanceNodeModel {
    std::string CharacterBGAtlas;
    std::string CharacterBGSprite;
    std::string CharacterFrameAtlas;
    std::string CharacterFrameSprite;
    std::string CharacterElementBGAtlas;
    std::string CharacterElementBGSprite;
    std::string CharacterIconAtlas;
    std::string CharacterIconSprite;
    std::string CharacterElementAtlas;
    std::string CharacterElementSprite;
    std::string CharacterRoleIconAtlas;
    std::string CharacterRoleIconSprite;
    std::string NameKey;
    std::string PercentKey;
    std::string PercentParam;
    std::string CharacterID;
};

/// The characters of one rarity, with the chance of drawing that rarity at all.
struct UIRecruitmentChanceGroupModel {
    int StarsCount = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor;
    std::string RarityIconSpriteName;
    std::string PercentKey;
    std::vector<std::string> PercentParams;
    std::vector<UIRecruitmentChanceNodeModel> Nodes;
};

struct UIRecruitmentTabsChanceModel {
    std::vector<UIRecruitmentChanceGroupModel> Groups;
};

struct UIRecruitmentTabsDetailsModel {
    std::string HeaderTextKey;
    std::vector<std::string> DetailTextKeyList;
};

struct UIRecruitmentHistoryRowModel {
    std::string NameKey;
    std::string TypeKey;
    std::string TimeKey;
    std::vector<std::string> TimeParams;
    CharacterRarityEnum CharacterRarity;
};

struct UIRecruitmentTabsHistoryModel {
    std::string CurrentPageKey;
    std::vector<std::string> CurrentPageParams;
    std::vector<UIRecruitmentHistoryRowModel> HistoryRows;
    bool IsPreviousPageButtonActive = false;
    bool IsNextPageButtonActive = false;
};

/// A character of the chance tab: its portrait in the rarity's frame, element and role, its name and chance. A tap
/// opens its preview.
class UIRecruitmentChanceNode : public Component {
public:
    Event<const std::string&> EventIconButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { spriteLoader.Dispose(); }
    void Populate(const UIRecruitmentChanceNodeModel& model);
    void Depopulate() { spriteLoader.UnloadAll(); }
    const std::string& CharacterID() const { return characterId; }
    std::string PercentText() const;

private:
    void OnClicked() { EventIconButtonClicked(characterId); }

    Ref<GameButton> iconButton;
    Ref<Image> backgroundImage;
    Ref<Image> frameImage;
    Ref<Image> iconImage;
    Ref<Image> elementBackgroundImage;
    Ref<Image> elementImage;
    Ref<Image> roleImage;
    Ref<Text> nameText;
    Ref<Text> percentText;
    UISimpleAtlasSpriteLoader spriteLoader;
    std::string characterId;
};

/// A rarity of the chance tab: its stars, its chance and its characters.
class UIRecruitmentChanceGroup : public Component {
public:
    Event<const std::string&> EventIconButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIRecruitmentChanceGroupModel& model);
    std::string PercentText() const;
    const RowList<UIRecruitmentChanceNode>& Nodes() const { return nodes; }
    const Ref<UIRarityStarGroup>& StarsGroup() const { return starsGroup; }

private:
    Ref<UIRarityStarGroup> starsGroup;
    Ref<Text> percentText;
    RowList<UIRecruitmentChanceNode> nodes;
};

class UIRecruitmentTabsChance : public Component {
public:
    Event<const std::string&> EventIconButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { groups.Dispose(); }
    /// Fills the groups and opens the list at its top.
    void Populate(const UIRecruitmentTabsChanceModel& model);
    const RowList<UIRecruitmentChanceGroup>& Groups() const { return groups; }
    const Ref<ScrollView>& ScrollRect() const { return scrollRect; }

private:
    Ref<ScrollView> scrollRect;
    RowList<UIRecruitmentChanceGroup> groups;
};

/// One written paragraph of the details tab.
class UIRecruitmentDetailLine : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const std::string& key);
    const Ref<Text>& Label() const { return text; }

private:
    Ref<Text> text;
};

class UIRecruitmentTabsDetails : public Component {
public:
    void Describe(Fields& fields) override;
    void Dispose() { lines.Dispose(); }
    /// Fills the header and the paragraphs and opens them at their top.
    void Populate(const UIRecruitmentTabsDetailsModel& model);
    const RowList<UIRecruitmentDetailLine>& Lines() const { return lines; }
    const Ref<ScrollView>& ScrollRect() const { return scrollRect; }

private:
    Ref<ScrollView> scrollRect;
    Ref<Text> headerText;
    RowList<UIRecruitmentDetailLine> lines;
};

/// One draw of the history: who came, from which campaign and when, the row tinted and the name coloured by the
/// cadet's rarity.
class UIRecruitmentHistoryRow : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentHistoryRowModel& model);
    std::string NameText() const;
    Color NameColor() const { return nameText->GetColor(); }
    Color BackgroundColor() const { return backgroundImage->GetColor(); }

private:
    Ref<Text> nameText;
    Ref<Text> typeText;
    Ref<Text> timeText;
    Ref<Image> backgroundImage;
    /// The page's colours, for a row reused by a draw without a rarity.
    std::optional<Color> defaultNameColor;
    std::optional<Color> defaultBackgroundColor;
};

class UIRecruitmentTabsHistory : public Component {
public:
    Event<> EventPreviousPageButtonClicked;
    Event<> EventNextPageButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// An empty page until the first answer arrives.
    void Populate() { SetHistoryRecordDisplay({}); }
    void SetHistoryRecordDisplay(const UIRecruitmentTabsHistoryModel& model);
    void SetPreviousButtonInteractable(bool isInteractable) { previousPageButton->SetInteractable(isInteractable); }
    void SetNextButtonInteractable(bool isInteractable) { nextPageButton->SetInteractable(isInteractable); }
    const RowList<UIRecruitmentHistoryRow>& Rows() const { return rows; }
    std::string PageText() const;

private:
    void OnPreviousClicked() { EventPreviousPageButtonClicked(); }
    void OnNextClicked() { EventNextPageButtonClicked(); }

    RowList<UIRecruitmentHistoryRow> rows;
    Ref<Text> pageText;
    Ref<SceneObject> tableContent;
    Ref<SceneObject> noRecordGroup;
    Ref<GameButton> previousPageButton;
    Ref<GameButton> nextPageButton;
};

/// The information popup of a campaign: the chance, details and history tabs under their toggles, and the close
/// button.
class UIRecruitmentTabsPopup : public BaseUICanvas {
public:
    /// The toggles in their order on the page.
    enum class TabNameEnum { Chance = 0, Detail = 1, History = 2 };

    Event<> EventCloseButtonClicked;
    Event<bool, TabNameEnum> EventTabToggled;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Turns the tab's toggle on without notifying and shows only that tab.
    void SwitchToTab(TabNameEnum tab);
    void SetActiveDetailToggle(bool isActive);
    void SetActiveHistoryToggle(bool isActive);
    void SetCloseButtonInteractable(bool isInteractable);
    TabNameEnum CurrentTab() const { return currentTab; }

    const Ref<UIRecruitmentTabsChance>& TabsChance() const { return tabsChance; }
    const Ref<UIRecruitmentTabsDetails>& TabsDetails() const { return tabsDetails; }
    const Ref<UIRecruitmentTabsHistory>& TabsHistory() const { return tabsHistory; }

private:
    void OnCloseClicked() { EventCloseButtonClicked(); }
    const Ref<GameToggle>& ToggleOf(TabNameEnum tab) const;
    void ColorTabLabel(const Ref<GameToggle>& toggle, bool isOn) const;

    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    Ref<GameToggle> chanceToggle;
    Ref<GameToggle> detailToggle;
    Ref<GameToggle> historyToggle;
    Ref<UIRecruitmentTabsChance> tabsChance;
    Ref<UIRecruitmentTabsDetails> tabsDetails;
    Ref<UIRecruitmentTabsHistory> tabsHistory;
    TabNameEnum currentTab = TabNameEnum::Chance;
    Color tabOnColor = Color::WHITE;
    Color tabOffColor = Color::WHITE;
    bool isInitialized = false;
};

} // namespace pellinor
