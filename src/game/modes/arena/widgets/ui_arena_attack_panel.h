#pragma once

#include "game/modes/arena/widgets/ui_arena_main_panel.h"
#include "game/ui/popups/popup.h"

namespace pellinor {

class UIGenericSecondaryButton;
class UIPlayerTitle;

/// One opponent on the attack page: avatar, name, level, title, rank, squad, and the button that picks them.
class UIArenaOpponentInfo : public Component {
public:
    Event<int> EventSelectButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int entryIndex);
    void Dispose();
    void Populate(const UIArenaOpponentInfoModel& model);
    void Depopulate();
    void Show() { parentObject->SetActive(true); }
    void Hide() {
        if (parentObject)
            parentObject->SetActive(false);
    }

private:
    void OnSelectClicked() { EventSelectButtonClicked(index); }

    Ref<Image> profileIcon;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> titleText;
    Ref<Text> rankText;
    std::vector<Ref<UIArenaPairCharacterGroup>> squadPairingGroups;
    Ref<GameButton> selectButton;
    Ref<SceneObject> parentObject;
    UISimpleAtlasSpriteLoader spriteLoader;
    int index = 0;
};

/// The arena's attack page: the season timer, the modifiers, the player's rank and the three opponents. The page's
/// show animation brings the entries in, one after the other.
class UIArenaAttackPanel : public BaseUIPageWithAnimation {
public:
    Event<> EventRefreshButtonClicked;
    Event<int> EventSelectOppenentButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateMainPanel(const UIArenaAttackPanelModel& model);
    void SetOpponentInfos(const std::vector<UIArenaOpponentInfoModel>& models);
    void PopulateRefreshButton(bool isOnCooldown, const std::string& cooldownString);
    void PopulateSeasonTimer(const UIArenaSeasonTimerModel& model) { seasonTimer->SetModel(model); }
    void Depopulate();
    void HideOpponentInfos();
    void SetStageBonus(const UIArenaStageBonusModel& model) { stageBonus->Populate(model); }
    void SetRankText(const std::string& text) { seasonRankText->SetText(text); }
    void Show() override;

private:
    void OnRefreshClicked() { EventRefreshButtonClicked(); }
    void OnSelectClicked(int entryIndex) { EventSelectOppenentButtonClicked(entryIndex); }
    Routine ShowEntriesRoutine();

    Ref<UIArenaSeasonTimer> seasonTimer;
    Ref<UIArenaStageBonus> stageBonus;
    Ref<UIGenericSecondaryButton> refreshButton;
    Ref<Text> refreshCooldownText;
    std::vector<Ref<UIArenaOpponentInfo>> arenaOpponentInfos;
    Ref<Text> seasonRankText;
    int populatedCount = 0;
    RoutineSlot showEntriesRoutine;
};

/// One of the previous season's best players.
class UIArenaSeasonTopRankNode : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() {}
    void Dispose() { spriteLoader.Dispose(); }
    void Populate(const UIArenaSeasonTopRankNodeModel& model);

private:
    Ref<Text> nameText;
    Ref<UIPlayerTitle> title;
    Ref<Image> profileIcon;
    UISimpleAtlasSpriteLoader spriteLoader;
};

/// The top of the season that has just ended, and the player's own final rank when it is not among them.
class UIArenaSeasonRankPopup : public Popup {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIArenaSeasonRankPopupModel& model);
    void PopulateTopRankNodes(const std::vector<std::optional<UIArenaSeasonTopRankNodeModel>>& models);

private:
    void OnCloseClicked() { EventCloseButtonClicked(); }

    std::vector<Ref<UIArenaSeasonTopRankNode>> topRankNodes;
    Ref<SceneObject> previousSeasonRankGroup;
    Ref<Text> previousRankText;
    Ref<GameButton> closeButton;
};

} // namespace pellinor
