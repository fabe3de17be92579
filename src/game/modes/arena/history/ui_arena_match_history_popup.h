#pragma once

#include "game/modes/arena/history/ui_arena_match_history_models.h"
#include "game/ui/popups/popup.h"
#include "game/ui/text_style_assets.h"
#include "game/ui/widgets/base_ui_pooling_scroll_rect.h"

namespace pellinor {

class UIArenaPairCharacterGroup;
class UIPlayerTitle;
class UIToggleableButton;

/// The colour that a rank text takes in one look.
struct UIArenaMatchHistoryNodeRankTextConfig {
    void Describe(Fields& fields);
    RankTextStyleEnum Style() const { return style; }
    Color GetColor() const { return color; }

    RankTextStyleEnum style = RankTextStyleEnum::None;
    Color color = Color::WHITE;
    /// The outline of the style's font; without one the text keeps the outline it has.
    std::optional<TextOutlineStyle> MaterialPreset;
};

/// One match of the history: both squads, the opponent, the player's rank before and after, and the way to its detail.
class UIArenaMatchHistoryNode : public PoolObject<UIArenaMatchHistoryNode> {
public:
    static constexpr int SQUAD_PAIR_LENGTH = 2;
    static constexpr int SQUAD_PAIR_FIRST_INDEX = 0;
    static constexpr int SQUAD_PAIR_SECOND_INDEX = 1;

    Event<int> EventMoreInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIArenaMatchHistoryNodeModel& model, int index);
    void Depopulate();
    void Dispose();

    int NodeIndex() const { return nodeIndex; }
    /// The background on show: attack or defence, won or lost.
    std::string ShownBackground() const;
    const Text& RankAfterText() const { return *rankAfterText; }

private:
    void SetRankText(Text* text, const std::string& value, RankTextStyleEnum style);
    void OnMoreInfoClicked() { EventMoreInfoButtonClicked(nodeIndex); }

    Ref<UIArenaPairCharacterGroup> selfSquadPairCharacter1, selfSquadPairCharacter2;
    Ref<UIArenaPairCharacterGroup> opponentSquadPairCharacter1, opponentSquadPairCharacter2;
    Ref<Image> profileAvatarImage;
    Ref<Text> profileNameText, profileLevelText;
    Ref<UIPlayerTitle> profileTitle;
    Ref<Text> rankBeforeText, rankAfterText;
    std::vector<UIArenaMatchHistoryNodeRankTextConfig> rankTextConfigArrays;
    Ref<SceneObject> defendLoseBackgroundObject, defendWinBackgroundObject;
    Ref<SceneObject> attackLoseBackgroundObject, attackWinBackgroundObject;
    Ref<GameButton> moreInfoButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    Map<RankTextStyleEnum, UIArenaMatchHistoryNodeRankTextConfig> rankTextConfigLookup;
    int nodeIndex = -1;
};

/// The history's recycling list: a page of rows rebound to other matches while it scrolls.
class UIArenaMatchHistoryNodeScrollRect : public BaseUIPoolingScrollRect<UIArenaMatchHistoryNode> {
public:
    Event<int> EventNodeMoreInfoButtonClicked;

    void Init() override;
    void Dispose() override;
    void Depopulate() override;
    void Populate(const std::vector<UIArenaMatchHistoryNodeModel>& models, bool isEnableOnScrollEvent);

protected:
    void DepopulateItems() override;
    void OnRented(int index, const Ref<UIArenaMatchHistoryNode>& item) override;
    void OnReturned(int index, const Ref<UIArenaMatchHistoryNode>& item) override;

private:
    std::optional<std::vector<UIArenaMatchHistoryNodeModel>> historyNodeModels;
};

/// The player's recent arena matches, filtered by all, attacks or defences.
class UIArenaMatchHistoryPopup : public Popup {
public:
    Event<> EventBackgroundButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<ArenaHistoryTypeEnum> EventTypeButtonClicked;
    Event<int> EventNodeMoreInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIArenaMatchHistoryPopupModel& model);
    void Depopulate();
    void Dispose();

    bool IsEmptyShown() const { return emptyContentObject->IsActiveSelf(); }
    const Ref<UIArenaMatchHistoryNodeScrollRect>& NodeScrollRect() const { return nodeScrollRect; }

private:
    Ref<GameButton> backgroundButton, closeButton;
    Ref<UIToggleableButton> typeAllButton, typeAttackButton, typeDefendButton;
    Ref<Text> footerText;
    Ref<UIArenaMatchHistoryNodeScrollRect> nodeScrollRect;
    Ref<SceneObject> emptyContentObject;
    Map<ArenaHistoryTypeEnum, Ref<UIToggleableButton>> typeButtonLookup;
};

/// One side of a match in its detail: its squad, and its result or the time it took.
class UIArenaMatchHistoryDetailProfileNode : public Component {
public:
    static constexpr int SQUAD_PAIR_LENGTH = 2;
    static constexpr int SQUAD_PAIR_FIRST_INDEX = 0;
    static constexpr int SQUAD_PAIR_SECOND_INDEX = 1;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIArenaMatchHistoryDetailProfileNodeModel& model);
    void Depopulate();
    void Dispose();

    bool IsTimeLeftShown() const { return timeLeftText->IsActiveSelf(); }
    bool IsResultShown() const { return gameplayResultText->IsActiveSelf(); }

private:
    static void SetText(Text* text, const std::optional<std::string>& value);

    Ref<Text> timeLeftText, gameplayResultText;
    Ref<SceneObject> offenseWinBackgroundObject, defenseWinBackgroundObject, loseBackgroundObject;
    Ref<UIArenaPairCharacterGroup> squadPairCharacter1, squadPairCharacter2;
};

/// One match in full: the opponent with their rank now, and both sides.
class UIArenaMatchHistoryDetailPopup : public Popup {
public:
    Event<> EventBackgroundButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventConfirmButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIArenaMatchHistoryDetailPopupModel& model);
    void Depopulate();
    void Dispose();

    const Ref<UIArenaMatchHistoryDetailProfileNode>& SelfProfileNode() const { return selfProfileNode; }
    const Ref<UIArenaMatchHistoryDetailProfileNode>& OpponentProfileNode() const { return opponentProfileNode; }

private:
    Ref<Text> headerText;
    Ref<GameButton> backgroundButton, closeButton, confirmButton;
    Ref<Text> profileNameText, profileTitleText, currentSeasonRankText;
    Ref<UIArenaMatchHistoryDetailProfileNode> selfProfileNode, opponentProfileNode;
};

} // namespace pellinor
