/*
 * Declares the blocks of the arena's main page and the page that holds them. The page hands out
 * its blocks through const accessors, and its owner fills each one directly and subscribes to its
 * events, so no data passes through the page itself. The team, stage bonus and rank blocks depend
 * on the page's Init and Dispose, whereas the ticket and defence reward blocks hook their buttons
 * in OnCreated.
 */
#pragma once

#include "game/modes/arena/widgets/ui_arena_character_slot.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

class GameButton;

/// The attack or the defence block of the arena's main screen: its button with the title, the two pairs, and the
/// locked look outside a season.
class UIArenaSetTeam : public Component {
public:
    // Carries no argument: the attack and defence blocks are the same type, so a listener tells
    // them apart by which instance it subscribed to.
    Event<> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIArenaSetTeamModel& model);
    // Takes a localization key, not display text; an empty key clears the title.
    void SetText(const std::string& key);
    // Passes on to both pairs only; the title and the season look stay as they were.
    void Depopulate();
    void SetDuringSeason(bool isDuringSeason);
    // Index 0 gives the first pair and any other value the second, so Group(1) and Group(2) return
    // the same one.
    const Ref<UIArenaPairCharacterGroup>& Group(int index) const {
        return index == 0 ? characterGroup1 : characterGroup2;
    }

private:
    void OnButtonClicked() { EventButtonClicked(); }

    Ref<SceneObject> defaultGroup;
    Ref<SceneObject> lockedGroup;
    Ref<GameButton> button;
    Ref<Text> defaultButtonText;
    Ref<Text> lockedButtonText;
    Ref<UIArenaPairCharacterGroup> characterGroup1;
    Ref<UIArenaPairCharacterGroup> characterGroup2;
};

/// The season's modifiers: up to two icons with their texts, or the line that says there is none.
class UIArenaStageBonus : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() {}
    // Called by the page's Dispose, as the loader belongs to this block and not to the page.
    void Dispose() { loader.Dispose(); }
    void Populate(const UIArenaStageBonusModel& model);
    // Unloads the icon sprites but changes neither the texts nor which objects are visible.
    void Depopulate() { loader.UnloadAll(); }
    void SetEnabled(bool isEnabled);

private:
    void SetModifierIcons(const std::vector<std::pair<std::string, std::string>>& infos);
    void SetModifierTexts(const std::vector<std::string>& texts);

    Ref<SceneObject> bonusGroup;
    Ref<SceneObject> bonus;
    // The length of this list, set by the layout, limits how many modifier lines can be shown. It
    // is separate from the length of modifierIcons.
    std::vector<Ref<Text>> bonusModifierTexts;
    Ref<SceneObject> noBonus;
    std::vector<Ref<Image>> modifierIcons;
    UISimpleAtlasSpriteLoader loader;
};

/// The player's season rank, with the leaderboard and its rewards.
class UIArenaSeasonRank : public Component {
public:
    // Raised by two buttons, the group button and the leaderboard button.
    Event<> EventLeaderboardButtonClicked;
    Event<> EventRewardsButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    // Applies the whole model at once, including both button looks; the two setters below change a
    // single button's look without touching the rank text or the notification.
    void Set(const UIArenaSeasonRankModel& model);
    void SetLeaderboardButton(bool isDuringSeason);
    void SetRewardsButton(bool isDuringSeason);

private:
    void OnLeaderboardClicked() { EventLeaderboardButtonClicked(); }
    void OnRewardsClicked() { EventRewardsButtonClicked(); }

    Ref<GameButton> groupButton;
    Ref<GameButton> leaderboardButton;
    // Two looks of one button, of which SetLeaderboardButton keeps exactly one active. They are
    // only visuals: the click comes from leaderboardButton in either state.
    Ref<SceneObject> leaderboardButtonDuringSeason;
    Ref<SceneObject> leaderboardButtonOffSeason;
    Ref<GameButton> rewardsButton;
    Ref<SceneObject> rewardsButtonDuringSeason;
    Ref<SceneObject> rewardsButtonOffSeason;
    Ref<SceneObject> rewardsButtonNotification;
    Ref<Text> seasonRankText;
};

/// The time left in the season, or before the next one.
class UIArenaSeasonTimer : public Component {
public:
    void Describe(Fields& fields) override;
    void SetModel(const UIArenaSeasonTimerModel& model);
    // Public so that the header can change without a new countdown text; an empty key clears it.
    void SetHeaderText(const std::string& key);

private:
    Ref<SceneObject> seasonTimerGroup;
    Ref<Text> headerText;
    Ref<Text> countDownText;
};

/// The two ticket counts.
class UIArenaTicket : public Component {
public:
    Event<> EventPrimeTicketButtonClicked;

    void Describe(Fields& fields) override;
    // Takes finished text, so any number formatting is up to the caller. The standard count has no
    // button, unlike the prime one.
    void SetStandardTicketText(const std::string& text) { standardTicketCountText->SetText(text); }
    void SetPrimeTicketText(const std::string& text) { primeTicketCountText->SetText(text); }

protected:
    void OnCreated() override;

private:
    void OnPrimeTicketClicked() { EventPrimeTicketButtonClicked(); }

    Ref<Text> standardTicketCountText;
    Ref<Text> primeTicketCountText;
    Ref<GameButton> primeTicketButton;
};

/// The button that claims the rewards of defences won while the player was away.
class UIArenaDefenseReward : public Component {
public:
    Event<> EventButtonClicked;

    void Describe(Fields& fields) override;
    // The two flags are independent: (false, true) gives the disabled look with the notification
    // still visible.
    void SetStatus(bool isInteractable, bool hasNotification);

protected:
    void OnCreated() override;

private:
    void OnClicked() { EventButtonClicked(); }

    Ref<GameButton> button;
    Ref<SceneObject> notification;
    // SetStatus activates this for an interactable button and disableState otherwise, never both.
    Ref<SceneObject> defaultState;
    Ref<SceneObject> disableState;
};

/// The arena's main page.
class UIArenaMainPanel : public BaseUIPageWithAnimation {
public:
    Event<> EventShopButtonClicked;
    Event<> EventHistoryButtonClicked;

    void Describe(Fields& fields) override;
    // Call before use and pair with Dispose, which removes the listeners added here and disposes
    // the same four blocks.
    void Init();
    void Dispose();

    // Returned by const reference: the caller can work with the block but cannot make the page
    // point to another one.
    const Ref<UIArenaSetTeam>& AttackTeam() const { return attackTeam; }
    const Ref<UIArenaSetTeam>& DefenseTeam() const { return defenseTeam; }
    const Ref<UIArenaStageBonus>& StageBonus() const { return stageBonus; }
    const Ref<UIArenaTicket>& Ticket() const { return ticket; }
    const Ref<UIArenaDefenseReward>& DefenseReward() const { return defenseReward; }
    const Ref<UIArenaSeasonRank>& SeasonRank() const { return seasonRank; }
    const Ref<UIArenaSeasonTimer>& SeasonTimer() const { return seasonTimer; }

private:
    void OnShopClicked() { EventShopButtonClicked(); }
    void OnHistoryClicked() { EventHistoryButtonClicked(); }

    Ref<UIArenaSetTeam> attackTeam;
    Ref<UIArenaSetTeam> defenseTeam;
    Ref<UIArenaStageBonus> stageBonus;
    Ref<UIArenaTicket> ticket;
    Ref<UIArenaDefenseReward> defenseReward;
    Ref<UIArenaSeasonRank> seasonRank;
    Ref<UIArenaSeasonTimer> seasonTimer;
    Ref<GameButton> shopButton;
    Ref<GameButton> historyButton;
};

} // namespace pellinor
