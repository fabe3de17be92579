/*
 * Builds and shows the arena's match list and the popup for a single match. In both, atlases are
 * preloaded under an id that the visualizer keeps until it gives it back, and the popup comes
 * through LoadPopup, whose callback converts the match data and fills the popup. The list numbers
 * its rows after sorting and keeps a map from row to match id, so that a click on a row can be
 * reported by id. Init must run before atlases are loaded or data is converted, because it creates
 * the converter both steps use; Dispose gives back the preloads and drops the converter.
 */
#include "game/modes/arena/history/arena_match_history_visualizer.h"

#include "game/backend/models/arena_models.h"
#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

namespace {

constexpr Logger LOG("[BasePopupVisualizer] | ");

// The result is stored from the attacker's side only, so the defender's win is read as the
// attacker's LOSE. With a stored LOSE this gives false for the offense and true for the defense; a
// result that is neither WIN nor LOSE is a win for neither side.
bool IsWin(const ArenaMatchHistoryModel& history, bool isOffense) {
    return isOffense ? history.OffenseGameplayResult == StageResultEnum::WIN
                     : history.OffenseGameplayResult == StageResultEnum::LOSE;
}

/// Newest first; matches of one moment by id.
ArenaMatchHistoryVisualizer::Histories Sorted(ArenaMatchHistoryVisualizer::Histories histories) {
    // Null entries have to go before the sort, because the comparison dereferences both of its
    // arguments.
    std::erase(histories, nullptr);
    std::ranges::stable_sort(histories, [](const auto& a, const auto& b) {
        return a->CreatedAt != b->CreatedAt ? a->CreatedAt > b->CreatedAt : a->Id < b->Id;
    });
    return histories;
}

} // namespace

// ---- List

void ArenaMatchHistoryVisualizer::Init() {
    // Clearing the lookup below only forgets the ids and releases no preload, so a visualizer that
    // is used again must go through Dispose before the next Init.
    BasePopupVisualizer::Init();
    arenaUIModelConverter.emplace();
    nodeIndexToHistoryIdMapper.clear();
    atlasesLoadIdLookup.clear();
}

// The preloads are given back while their ids are still known, and a hide in progress is stopped
// before the base class is torn down. The converter needs its own Dispose before it is reset; the
// check lets Dispose run when Init never did, or run twice.
void ArenaMatchHistoryVisualizer::Dispose() {
    UnloadAtlases();
    hideRoutine.Stop();
    if (arenaUIModelConverter)
        arenaUIModelConverter->Dispose();
    arenaUIModelConverter.reset();
    nodeIndexToHistoryIdMapper.clear();
    BasePopupVisualizer::Dispose();
}

// Keeps at most one preload per history type and covers only the first PRELOAD_HISTORY_COUNT
// entries in the order given. Nothing is sorted here, although the popup sorts its rows, so the
// caller must pass the newest matches first for the preload to cover the top rows.
void ArenaMatchHistoryVisualizer::LoadAtlases(const Histories& histories, ArenaHistoryTypeEnum historyType,
                                              Callback<> callback) {
    if (const auto held = atlasesLoadIdLookup.find(historyType); held != atlasesLoadIdLookup.end()) {
        LOG.Error("{0}: Atlas load Id for history type <{1}> should be empty, existing load Id will be unloaded.",
                  "LoadAtlases", historyType.Value());
        // The old id is released before its entry is replaced; once overwritten, it could no
        // longer be handed back.
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(held->second);
        atlasesLoadIdLookup.erase(historyType);
    }
    // The smaller of the two sizes keeps the end iterator inside the list: 25 matches give the
    // first 10, 4 matches give all 4, and an empty list gives none.
    const Histories first(histories.begin(),
                          histories.begin() + std::min<size_t>(histories.size(), PRELOAD_HISTORY_COUNT));
    atlasesLoadIdLookup[historyType] = UISimpleAtlasSpriteHelper::PreloadAtlases(
        arenaUIModelConverter->GetCharacterAtlasesNameFromHistory(first), callback);
}

// A type without a preload is left alone, so callers need not check HasAtlasPreload first.
void ArenaMatchHistoryVisualizer::UnloadAtlas(ArenaHistoryTypeEnum historyType) {
    if (const auto held = atlasesLoadIdLookup.find(historyType); held != atlasesLoadIdLookup.end()) {
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(held->second);
        atlasesLoadIdLookup.erase(historyType);
    }
}

void ArenaMatchHistoryVisualizer::UnloadAtlases() {
    // The exchange empties the lookup before the first release, so each id is handed back once and
    // a second call finds nothing to do.
    for (const auto& [type, id] : std::exchange(atlasesLoadIdLookup, {}))
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

// The work happens in the LoadPopup callback, which captures the player code and the list by value
// because the reference parameters may be gone when it runs. The caller learns the outcome through
// its own callback: false if no popup came, true once the popup has been filled and shown.
void ArenaMatchHistoryVisualizer::ShowPopup(const std::string& playerCode, const Histories& histories,
                                            ArenaHistoryTypeEnum historyType,
                                            Callback<bool> showPopupCompleteCallback) {
    LoadPopup(Bind(this, [this, playerCode, histories, historyType,
                          showPopupCompleteCallback](const Ref<UIArenaMatchHistoryPopup>& popup) {
        if (!popup) {
            LOG.Error("ShowPopup: Fail to show popup.");
            showPopupCompleteCallback(false);
            return;
        }
        Map<int, std::string> mapper;
        const UIArenaMatchHistoryPopupModel model =
            ConvertToUIArenaMatchHistoryPopup(playerCode, histories, historyType, mapper);
        // The new map is in place before Populate, so a click on a new row cannot be looked up in
        // the rows of an earlier list.
        nodeIndexToHistoryIdMapper = std::move(mapper);
        popup->Init();
        popup->Populate(model);
        popup->Show();
        showPopupCompleteCallback(true);
        RaiseEventPopupSuccessed();
    }));
}

// Refills the popup that is already open, for example after a change of type, without a new Init
// or Show. Without a current popup it does nothing and leaves the row map as it was.
void ArenaMatchHistoryVisualizer::UpdatePopup(const std::string& playerCode, const Histories& histories,
                                              ArenaHistoryTypeEnum historyType) {
    const Ref<UIArenaMatchHistoryPopup> popup = CurrentPopup();
    if (!popup)
        return;
    Map<int, std::string> mapper;
    const UIArenaMatchHistoryPopupModel model =
        ConvertToUIArenaMatchHistoryPopup(playerCode, histories, historyType, mapper);
    nodeIndexToHistoryIdMapper = std::move(mapper);
    popup->Populate(model);
}

// Row numbers are positions in the sorted list, and the same loop fills the map and the row models
// so that the two agree. Matches a at time 10, c at time 20 and b at time 20 become 0 for b, 1 for
// c and 2 for a. The map should be passed in empty: an index it already holds is logged and its
// row left out.
UIArenaMatchHistoryPopupModel ArenaMatchHistoryVisualizer::ConvertToUIArenaMatchHistoryPopup(
    const std::string& playerCode, const Histories& histories, ArenaHistoryTypeEnum historyType,
    Map<int, std::string>& nodeIndexMapper) const {
    UIArenaMatchHistoryPopupModel model{.IsEnableOnScrollEvent = true, .IsOnButtonType = historyType};
    const Histories sorted = Sorted(histories);
    for (int index = 0; index < Count(sorted); ++index) {
        if (nodeIndexMapper.contains(index)) {
            LOG.Error("{0}: Failed to add history Id <{1}> to node index mapper at index <{2}>.",
                      "ConvertToUIArenaMatchHistoryPopup", sorted[index]->Id, index);
            continue;
        }
        nodeIndexMapper[index] = sorted[index]->Id;
        model.HistoryNodeModels.push_back(ConvertToUIArenaMatchHistoryNodeModel(playerCode, *sorted[index]));
    }
    // A reward text that can't be built leaves the footer empty and does not stop the list from
    // showing.
    model.LocalizedFooterText = arenaUIModelConverter->GetLocalizedDefenseRewardText().value_or("");
    return model;
}

// The player counts as the attacker when the offense code is theirs, and as the defender in every
// other case; the defense code is not compared. A missing profile or squad leaves that side's
// characters empty, and the row is still produced.
UIArenaMatchHistoryNodeModel
ArenaMatchHistoryVisualizer::ConvertToUIArenaMatchHistoryNodeModel(const std::string& playerCode,
                                                                   const ArenaMatchHistoryModel& history) const {
    const bool isAttacker = history.OffenseCode == playerCode;
    const Shared<ArenaMatchProfileHistoryModel> own = isAttacker ? history.OffenseProfile : history.DefenseProfile;
    const Shared<ArenaMatchProfileHistoryModel> opponent = isAttacker ? history.DefenseProfile : history.OffenseProfile;
    // Only the opponent goes through this helper, since it may be a bot. A bot's characters come
    // from the bot data of the match's campaign, a player's from the squad stored in the profile.
    const auto pairsOf = [&](const Shared<ArenaMatchProfileHistoryModel>& profile) {
        std::vector<std::optional<UIArenaPairCharacterGroupModel>> pairs;
        if (!profile)
            return pairs;
        if (profile->IsBot) {
            if (const auto bot = arenaUIModelConverter->ConvertToUIArenaBotPairCharacterGroupModels(
                    false, false, 0, history.CampaignId, false))
                pairs.assign(bot->begin(), bot->end());
        } else if (profile->Squad) {
            for (const UIArenaPairCharacterGroupModel& pair :
                 arenaUIModelConverter->ConvertToUIArenaPairCharacterGroupModels(profile->Squad->Characters, nullptr,
                                                                                 false, 0, false))
                pairs.push_back(pair);
        }
        return pairs;
    };
    UIArenaMatchHistoryNodeModel node;
    // The player's own side is always a player's squad.
    if (own && own->Squad)
        for (const UIArenaPairCharacterGroupModel& pair :
             arenaUIModelConverter->ConvertToUIArenaPairCharacterGroupModels(own->Squad->Characters, nullptr, false, 0,
                                                                             false))
            node.SelfSquadPairCharacterModels.push_back(pair);
    node.OpponentSquadPairCharacterModels = pairsOf(opponent);
    if (opponent)
        node.ProfileModel =
            arenaUIModelConverter->ConvertToUIArenaMatchHistoryNodeProfileModel(*opponent, history.CampaignId);
    node.MatchResultModel = ConvertToUIArenaMatchHistoryNodeResultModel(playerCode, history);
    return node;
}

// Compares the player's own rank before and after the match, whichever side they were on. Rank 0
// means unranked and is written as "-". Going from 0 to 50 shows "-" and "50" with AfterUp, going
// from 50 to 0 shows AfterDown, and a missing own profile gives "-" twice in the Default style.
UIArenaMatchHistoryNodeResultModel
ArenaMatchHistoryVisualizer::ConvertToUIArenaMatchHistoryNodeResultModel(const std::string& playerCode,
                                                                         const ArenaMatchHistoryModel& history) {
    const bool isAttacker = history.OffenseCode == playerCode;
    const Shared<ArenaMatchProfileHistoryModel> own = isAttacker ? history.OffenseProfile : history.DefenseProfile;
    const int before = own ? own->RankBefore : UNRANKED_PROFILE_NUMBER;
    const int after = own ? own->RankAfter : UNRANKED_PROFILE_NUMBER;
    // Without this swap, rank 0 would compare as better than rank 1; the largest int places
    // unranked behind every real rank.
    const auto comparing = [](int rank) { return rank == UNRANKED_PROFILE_NUMBER ? UNRANKED_COMPARING_NUMBER : rank; };
    const auto text = [](int rank) {
        return rank == UNRANKED_PROFILE_NUMBER ? std::string(UNRANKED_TEXT) : std::to_string(rank);
    };
    UIArenaMatchHistoryNodeResultModel result{.RankBeforeString = text(before), .RankAfterString = text(after)};
    if (comparing(before) == comparing(after)) {
        result.RankBeforeTextStyle = result.RankAfterTextStyle = RankTextStyleEnum::Default;
    } else {
        result.RankBeforeTextStyle = RankTextStyleEnum::Before;
        // A smaller number is the better rank, so 50 to 40 is AfterUp and 40 to 50 is AfterDown.
        result.RankAfterTextStyle =
            comparing(after) < comparing(before) ? RankTextStyleEnum::AfterUp : RankTextStyleEnum::AfterDown;
    }
    result.IsActiveBackgroundAttackType = isAttacker;
    result.IsActiveBackgroundWin = IsWin(history, isAttacker);
    return result;
}

// The popup reports a row by its index, which means nothing outside this class, so that event goes
// through OnNodeMoreInfo to become a match id. The background and type buttons are passed on
// unchanged, and the close button goes through the base class's own event.
void ArenaMatchHistoryVisualizer::SubscribePopupEvents(UIArenaMatchHistoryPopup& popup) {
    popup.EventBackgroundButtonClicked.Relay(this, EventBackgroundButtonClicked);
    subscriptions.Add(popup.EventCloseButtonClicked, this, [this] { RaiseEventCloseButtonClicked(); });
    popup.EventTypeButtonClicked.Relay(this, EventTypeButtonClicked);
    popup.EventNodeMoreInfoButtonClicked.Add(this, &ArenaMatchHistoryVisualizer::OnNodeMoreInfo);
}

void ArenaMatchHistoryVisualizer::OnNodeMoreInfo(int nodeIndex) {
    const auto found = nodeIndexToHistoryIdMapper.find(nodeIndex);
    if (found == nodeIndexToHistoryIdMapper.end()) {
        LOG.Error("{0}: Failed to get history Id for node index <{1}>.", "OnNodeMoreInfo", nodeIndex);
        return;
    }
    // The id is copied because a listener may refill or close the popup while handling the event,
    // which would replace the map that the found entry lives in.
    const std::string id = found->second;
    EventNodeMoreInfoButtonClicked(id);
}

// The hide runs as a routine in hideRoutine, which Dispose stops. With no current popup there is
// nothing to start.
void ArenaMatchHistoryVisualizer::HideMatchHistoryPopup() {
    if (const Ref<UIArenaMatchHistoryPopup> popup = CurrentPopup())
        hideRoutine.Restart(HideAndRelease(popup));
}

// ---- Detail

ArenaMatchHistoryDetailVisualizer::ArenaMatchHistoryDetailVisualizer()
    : DEFAULT_ATLASES_NAME_TO_LOAD{std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::RoleIconAtlas)->AtlasName),
                                   std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::ElementAtlas)->AtlasName)} {}

void ArenaMatchHistoryDetailVisualizer::Init() {
    BasePopupVisualizer::Init();
    arenaUIModelConverter.emplace();
}

// Follows the same order as the list: the preload goes back first, then the hide is stopped, then
// the converter is disposed and reset, and the base class comes last.
void ArenaMatchHistoryDetailVisualizer::Dispose() {
    UnloadAtlases();
    hideRoutine.Stop();
    if (arenaUIModelConverter)
        arenaUIModelConverter->Dispose();
    arenaUIModelConverter.reset();
    BasePopupVisualizer::Dispose();
}

// Only one preload is held at a time, so opening another match without UnloadAtlases logs an error
// and releases the earlier one. The set is made of the atlases of both sides' characters plus the
// role and element atlases.
void ArenaMatchHistoryDetailVisualizer::LoadAtlases(const ArenaMatchHistoryModel& history, Callback<> callback) {
    if (!atlasesLoadId.IsEmpty()) {
        LOG.Error("LoadAtlases: Atlas load Id should be empty, existing load Id will be unloaded.");
        UnloadAtlases();
    }
    // The converter takes a list of shared matches, so the single match is copied into a temporary
    // one.
    std::vector<std::string> names =
        arenaUIModelConverter->GetCharacterAtlasesNameFromHistory({MakeShared<ArenaMatchHistoryModel>(history)});
    // A default atlas that the characters already brought in is not requested a second time.
    for (const std::string& name : DEFAULT_ATLASES_NAME_TO_LOAD)
        if (std::ranges::find(names, name) == names.end())
            names.push_back(name);
    atlasesLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(names, callback);
}

void ArenaMatchHistoryDetailVisualizer::UnloadAtlases() {
    if (atlasesLoadId.IsEmpty())
        return;
    UISimpleAtlasSpriteHelper::UnPreloadAtlases(atlasesLoadId);
    // The empty id marks that nothing is held, which makes a repeated call return early and keeps
    // LoadAtlases from reporting a leftover.
    atlasesLoadId = Guid::Empty();
}

// The callback holds the match by shared pointer, which keeps it alive until the popup has loaded.
// The opponent's rank is fixed at the time of the call, so it must be known before this is called.
void ArenaMatchHistoryDetailVisualizer::ShowPopup(Shared<ArenaMatchHistoryModel> historyModel, bool isOffense,
                                                  int opponentRank, Callback<bool> showPopupCompleteCallback) {
    LoadPopup(Bind(this, [this, historyModel, isOffense, opponentRank,
                          showPopupCompleteCallback](const Ref<UIArenaMatchHistoryDetailPopup>& popup) {
        if (!popup) {
            LOG.Error("ShowPopup: Fail to show popup.");
            RaiseEventPopupFailed();
            showPopupCompleteCallback(false);
            return;
        }
        const std::optional<UIArenaMatchHistoryDetailPopupModel> model =
            ConvertToUIArenaMatchHistoryDetailPopupModel(historyModel.Get(), isOffense, opponentRank);
        popup->Init();
        if (model)
            popup->Populate(*model);
        popup->Show();
        RaiseEventPopupSuccessed();
        showPopupCompleteCallback(true);
    }));
}

// Gives nothing only for a null match; a missing opponent profile just leaves the profile part
// unset. The rank shown as current is the one passed in, not one read from the stored match.
std::optional<UIArenaMatchHistoryDetailPopupModel>
ArenaMatchHistoryDetailVisualizer::ConvertToUIArenaMatchHistoryDetailPopupModel(const ArenaMatchHistoryModel* history,
                                                                                bool isPlayerOffense,
                                                                                int opponentRank) const {
    if (!history)
        return std::nullopt;
    UIArenaMatchHistoryDetailPopupModel model;
    model.LocalizedHeaderString = LocalizationHelper::GetLocalizedString(
        isPlayerOffense ? LocalizationKeys::MainMenu::Operation::Arena::History::ATTACK_HEADER
                        : LocalizationKeys::MainMenu::Operation::Arena::History::DEFENSE_HEADER);
    if (const Shared<ArenaMatchProfileHistoryModel> opponent =
            isPlayerOffense ? history->DefenseProfile : history->OffenseProfile)
        model.ProfileModel =
            arenaUIModelConverter->ConvertToUIArenaMatchHistoryNodeProfileModel(*opponent, history->CampaignId);
    model.CurrentRankText = opponentRank == UNRANKED_PROFILE_NUMBER ? UNRANKED_TEXT : std::to_string(opponentRank);
    // Each side gets the text the other lacks: the player's node carries the win or lose text, the
    // opponent's the time left. The first flag names the side the node stands for and is flipped
    // for the opponent, while the second describes the player in both, so a player who attacked
    // gives true, true and then false, true.
    model.SelfNodeModel =
        ConvertToUIArenaMatchHistoryDetailProfileNodeModel(*history, isPlayerOffense, isPlayerOffense, false, true);
    model.OpponentNodeModel =
        ConvertToUIArenaMatchHistoryDetailProfileNodeModel(*history, !isPlayerOffense, isPlayerOffense, true, false);
    return model;
}

UIArenaMatchHistoryDetailProfileNodeModel
ArenaMatchHistoryDetailVisualizer::ConvertToUIArenaMatchHistoryDetailProfileNodeModel(
    const ArenaMatchHistoryModel& history, bool isOffense, bool isPlayerOffense, bool isShowTimeLeft,
    bool isShowGameplayResult) const {
    // Judged for the side this node stands for, so the two nodes of a decided match get opposite
    // backgrounds.
    const bool isWin = IsWin(history, isOffense);
    UIArenaMatchHistoryDetailProfileNodeModel node{.IsWinBackgroundActive = isWin, .IsPlayerOffense = isPlayerOffense};
    if (isShowTimeLeft)
        node.LocalizedTimeLeftString = arenaUIModelConverter->GetHistoryMatchTimeLeftString(history.GameplayClearTime);
    if (isShowGameplayResult)
        node.LocalizedGameplayResultString = LocalizationHelper::GetLocalizedString(
            isWin ? LocalizationKeys::Generic::STAGE_RESULT_WIN : LocalizationKeys::Generic::STAGE_RESULT_LOSE);
    const Shared<ArenaMatchProfileHistoryModel> profile = isOffense ? history.OffenseProfile : history.DefenseProfile;
    // The result and time texts are already set here, so a side without a profile still shows
    // them, with no characters.
    if (!profile)
        return node;
    if (profile->IsBot) {
        if (const auto bot = arenaUIModelConverter->ConvertToUIArenaBotPairCharacterGroupModels(
                true, false, 0, history.CampaignId, true))
            node.SquadPairCharacterModels.assign(bot->begin(), bot->end());
    } else if (profile->Squad) {
        for (const UIArenaPairCharacterGroupModel& pair :
             arenaUIModelConverter->ConvertToUIArenaPairCharacterGroupModels(profile->Squad->Characters,
                                                                             profile->Squad.Get(), false, 0, true))
            node.SquadPairCharacterModels.push_back(pair);
    }
    return node;
}

// Close and confirm are raised through the base class, while the background click is relayed to
// this class's own event.
void ArenaMatchHistoryDetailVisualizer::SubscribePopupEvents(UIArenaMatchHistoryDetailPopup& popup) {
    popup.EventBackgroundButtonClicked.Relay(this, EventBackgroundButtonClicked);
    subscriptions.Add(popup.EventCloseButtonClicked, this, [this] { RaiseEventCloseButtonClicked(); });
    subscriptions.Add(popup.EventConfirmButtonClicked, this, [this] { RaiseEventConfirmButtonClicked(); });
}

void ArenaMatchHistoryDetailVisualizer::HideMatchHistoryDetailPopup() {
    if (const Ref<UIArenaMatchHistoryDetailPopup> popup = CurrentPopup())
        hideRoutine.Restart(HideAndRelease(popup));
}

} // namespace pellinor
