/*
 * Shows another player's two blitz squads in a popup. The visualizer asks its base class to load
 * the popup, and the load callback has the converter turn the leaderboard record into a model,
 * which is then shown or, when there is none, leads to the popup's release. The converter works
 * downwards from the record to squads, pairs and character slots, and reads bonds, icons and names
 * from the game data. It exists from the visualizer's Init to its Dispose, so a callback that
 * finds no converter does nothing.
 */
#include "game/modes/blitz/leaderboard/blitz_leaderboard_squad_info_visualizer.h"

#include "engine/core/format.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/character_models.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("[BlitzLeaderboardSquadInfoUIModelConverter]| ").On(LogChannel::All);
constexpr Logger POPUP_LOG("[BasePopupVisualizer] | ");

std::string AtlasOf(UISpriteAtlasEnum atlas) {
    return std::string(atlas->AtlasName);
}

} // namespace

BlitzLeaderboardSquadInfoUIModelConverter::BlitzLeaderboardSquadInfoUIModelConverter(GameDataManager* gameData,
                                                                                     CharacterManager* characters)
    : gameDataManager(gameData), characterManager(characters) {}

void BlitzLeaderboardSquadInfoUIModelConverter::Dispose() {
    gameDataManager = nullptr;
}

// The first and the last entry of the latest record supply the two squads. Only a missing record
// fails the whole model; a squad that can't be built leaves its own field empty and the rest is
// still returned.
std::optional<UIBlitzLeaderboardPlayerInfoPopupModel>
BlitzLeaderboardSquadInfoUIModelConverter::GetUIBlitzLeaderboardPlayerInfoPopupModel(
    const std::string& playerNameText, const std::string& playerTitleText, const std::string& totalScoreText,
    const BlitzLeaderboardRecordModel& recordModel) const {
    const BlitzRecordTable& rooms = recordModel.LatestRecord;
    // An empty table is turned into null before begin or prev is used, because neither may be
    // dereferenced on an empty container. The check below then handles an empty table and a null
    // entry alike.
    const Shared<BlitzRecordModel> first = rooms.empty() ? nullptr : rooms.begin()->second;
    const Shared<BlitzRecordModel> last = rooms.empty() ? nullptr : std::prev(rooms.end())->second;
    if (!first || !last) {
        LOG.Error("GetUIBlitzLeaderboardPlayerInfoPopupModel: can't get ui model due to missing room record");
        return std::nullopt;
    }
    // Equal damage marks the second squad.
    const bool isFirstMVP = first->MvpPairDamage > last->MvpPairDamage;
    // The MVP mark goes to exactly one of the two squads, since the second call gets the negated
    // flag. Which pair inside that squad carries it is decided from the record's MvpPairIndex.
    return UIBlitzLeaderboardPlayerInfoPopupModel{
        .PlayerName = playerNameText,
        .TotalScoreString = totalScoreText,
        .PlayerTitle = playerTitleText,
        .FirstSquadModel = GetUIBlitzLeaderboardSquadInfoModel(
            *first, isFirstMVP,
            LocalizationHelper::GetLocalizedString(LocalizationKeys::MainMenu::Operation::Blitz::SQUAD_1)),
        .SecondSquadModel = GetUIBlitzLeaderboardSquadInfoModel(
            *last, !isFirstMVP,
            LocalizationHelper::GetLocalizedString(LocalizationKeys::MainMenu::Operation::Blitz::SQUAD_2))};
}

// Builds both pairs from the record's flat character list. The isContainMVP flag says whether this
// squad holds the run's MVP pair.
std::optional<UIBlitzLeaderboardSquadInfoModel>
BlitzLeaderboardSquadInfoUIModelConverter::GetUIBlitzLeaderboardSquadInfoModel(const BlitzRecordModel& recordModel,
                                                                               bool isContainMVP,
                                                                               const std::string& squadName) const {
    // A list shorter than four characters is valid: an index past its end gives null just like a
    // null entry, and both end up as an empty slot.
    const auto at = [&](int index) -> const BlitzSquadCharacterDataModel* {
        return index < Count(recordModel.Characters) ? recordModel.Characters[index].Get() : nullptr;
    };
    const auto idOf = [&](int index) { return at(index) ? at(index)->Id : std::string(); };
    UIBlitzLeaderboardSquadInfoModel squad{.SquadName = squadName,
                                           .TimeLeft = GetTimeLeftString(recordModel.TimeLeftSec)};
    for (const int pairIndex : {FIRST_PAIR_INDEX, SECOND_PAIR_INDEX}) {
        // Pair 0 takes characters 0 and 1, pair 1 takes characters 2 and 3, so the order of the
        // list decides who is paired with whom.
        const int firstIndex = pairIndex * 2, secondIndex = pairIndex * 2 + 1;
        const std::string first = idOf(firstIndex), second = idOf(secondIndex);
        const bool isContainEmpty = first.empty() || second.empty();
        // The bond stays null for a pair with a gap, since there are no two characters to look up.
        // IsFriendBondType is then false, and IsContainEmpty tells this case from a pair with
        // another bond.
        BondTypeEnum bond;
        if (!isContainEmpty) {
            bond = gameDataManager->TryGetCharacterBond(first, second);
            if (!bond) {
                LOG.Error("GetUIBlitzLeaderboardSquadInfoModel: game data can't get bondtype between {} and {}", first,
                          second);
                // One unresolved bond gives up the whole squad, even when the other pair was
                // already built.
                return std::nullopt;
            }
        }
        // A character whose data can't be found leaves only its own slot model empty here; the
        // pair and the squad are still built.
        UIBlitzLeaderboardPairInfoModel pair{.IsFriendBondType = bond == BondTypeEnum::Friend,
                                             .IsMVP = isContainMVP && recordModel.MvpPairIndex == pairIndex,
                                             .IsContainEmpty = isContainEmpty,
                                             .FirstCharacterModel = GetUIBlitzLeaderboardCharacterSlotModel(
                                                 at(firstIndex), recordModel.RentedCharacterId),
                                             .SecondCharacterModel = GetUIBlitzLeaderboardCharacterSlotModel(
                                                 at(secondIndex), recordModel.RentedCharacterId)};
        (pairIndex == FIRST_PAIR_INDEX ? squad.FirstPairModel : squad.SecondPairModel) = std::move(pair);
    }
    return squad;
}

std::optional<UIBlitzLeaderboardCharacterSlotModel>
BlitzLeaderboardSquadInfoUIModelConverter::GetUIBlitzLeaderboardCharacterSlotModel(
    const BlitzSquadCharacterDataModel* character, const std::string& rentedCharacterId) const {
    // A free slot is a valid model with IsEmpty set, whereas the empty optional returned further
    // down means that game data is missing for a character that is present.
    if (!character || character->Id.empty())
        return UIBlitzLeaderboardCharacterSlotModel{.IsEmpty = true};
    const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(character->Id);
    if (!data) {
        LOG.Error("GetUIBlitzLeaderboardCharacterSlotModel: game data doesn't contain character data for id {}",
                  character->Id);
        return std::nullopt;
    }
    // Character data supplies rarity, role and elements, and the asset data supplies the icon. The
    // slot needs both, so either one missing ends the method with a log line naming the id.
    const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(character->Id);
    if (!asset) {
        LOG.Error("GetUIBlitzLeaderboardCharacterSlotModel: game data doesn't contain character asset data for id {}",
                  character->Id);
        return std::nullopt;
    }
    const CharacterRarityEnum rarity = data->CharacterRarity;
    const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(rarity, character->Quality);
    // The level is worked out from the recorded XP and limit break of the other player's
    // character. Without a character manager, or without an answer from it, the level text stays
    // empty and the slot is still built.
    const std::optional<LevelInfo> level =
        characterManager ? characterManager->GetPlayerCharacterLevelInfo(character->XP, character->LimitBreak)
                         : std::nullopt;
    // White stands in both when the character has no rarity and when its rarity defines no colour
    // for high stars.
    const Color highStar = rarity ? rarity->TryGetHighStarQualityVFXColor().value_or(Color::WHITE) : Color::WHITE;
    // Rarity, role and element may each be absent, and their icon names are then empty strings.
    // The id is known to be non-empty at this point, so a record with an empty rented id marks no
    // character as a friend's.
    return UIBlitzLeaderboardCharacterSlotModel{
        .IsEmpty = false,
        .CharacterAtlasName = asset->CharacterIconAtlas,
        .CharacterIconName = asset->CharacterIconName,
        .CharacterRarityBGAtlasName = AtlasOf(UISpriteAtlasEnum::CharacterRarityBGAtlas),
        .CharacterRarityBGIconName = rarity ? std::string(rarity->BackgroundIconName) : std::string(),
        .CharacterRarityFrameAtlasName = AtlasOf(UISpriteAtlasEnum::CharacterRarityAtlas),
        .CharacterRarityFrameIconName = rarity ? std::string(rarity->CharacterFrameIconName) : std::string(),
        .ElementAtlasName = AtlasOf(UISpriteAtlasEnum::ElementAtlas),
        .ElementIconName = data->ElementTypes.empty() ? std::string() : std::string(data->ElementTypes.front()->BgName),
        .RoleAtlasName = AtlasOf(UISpriteAtlasEnum::RoleIconAtlas),
        .RoleIconName = data->Role ? std::string(data->Role->IconName) : std::string(),
        .LevelString = level ? std::to_string(level->Level) : std::string(),
        .Quality = character->Quality,
        .RarityIconSpriteName = rarity ? std::string(rarity->StarIconName) : std::string(),
        .QualityVFXToShowAmount = vfxAmount,
        .QualityVFXColor = vfxColor,
        .IsFriendCharacter = character->Id == rentedCharacterId,
        .IsShowBGVFX = CharacterHelper::IsHighQuality(character->Quality),
        .BGVFXColor = highStar};
}

std::string BlitzLeaderboardSquadInfoUIModelConverter::GetTimeLeftString(float timeLeft) {
    // Rounding to whole milliseconds comes before the split, so a carry reaches the seconds and
    // minutes: 59.9996 seconds become 60000 ms and show as 1 minute and 0 seconds. A plain value
    // such as 83.456 becomes 83456 ms, split into 1, 23 and 456.
    const TimeSpan span = TimeSpan::FromMilliseconds(RoundHalfAway(double(timeLeft) * 1000.0));
    return LocalizationHelper::GetLocalizedString(LocalizationKeys::MainMenu::Operation::Blitz::TIME_LEFT_FORMAT,
                                                  {std::to_string(span.Minutes()),
                                                   ToText(span.Seconds(), SECOND_FORMAT),
                                                   ToText(span.Milliseconds(), MILLISECOND_F0RMAT)});
}

// ---- Visualizer

void BlitzLeaderboardSquadInfoVisualizer::Init() {
    BasePopupVisualizer::Init();
    // The managers are fetched from the shared context here and not in a constructor, so both have
    // to be available there by the time Init runs.
    modelConverter.emplace(SharedContext::Get<GameDataManager>().Get(), SharedContext::Get<CharacterManager>().Get());
}

void BlitzLeaderboardSquadInfoVisualizer::Dispose() {
    // The hide routine works on the current popup, so it is stopped before that popup is disposed.
    hideRoutine.Stop();
    if (const Ref<UIBlitzLeaderboardPlayerInfoPopup> popup = CurrentPopup())
        popup->Dispose();
    if (modelConverter)
        modelConverter->Dispose();
    // Emptying the optional is what makes the load callback in ShowPopup return early from now on.
    // The base class goes last because CurrentPopup is still needed above.
    modelConverter.reset();
    BasePopupVisualizer::Dispose();
}

// Shows the squads of one leaderboard row. The work happens in the load callback, so the arguments
// are taken by value and moved into it, where they live until it runs.
void BlitzLeaderboardSquadInfoVisualizer::ShowPopup(std::string playerNameText, std::string playerTitleText,
                                                    std::string totalScoreText,
                                                    Shared<BlitzLeaderboardRecordModel> recordModel) {
    LoadPopup(Bind(this, [this, name = std::move(playerNameText), title = std::move(playerTitleText),
                          score = std::move(totalScoreText),
                          record = std::move(recordModel)](const Ref<UIBlitzLeaderboardPlayerInfoPopup>& popup) {
        if (!popup || !modelConverter)
            return;
        // A null record is treated like a record that can't be converted: both leave the model
        // empty and take the release path below.
        const std::optional<UIBlitzLeaderboardPlayerInfoPopupModel> model =
            record ? modelConverter->GetUIBlitzLeaderboardPlayerInfoPopupModel(name, title, score, *record)
                   : std::nullopt;
        if (!model) {
            POPUP_LOG.Error("ShowPopup: can't show popup cause populating model is null");
            // Released at once: a popup held unseen would refuse every other row's squads for the rest of the visit.
            CleanupPopup(popup.Get());
            return;
        }
        // The popup is initialised and filled before it is shown, so it never appears without its
        // content. The success event comes last and is not raised on either of the early returns.
        popup->Init();
        popup->Populate(*model);
        popup->Show();
        RaiseEventPopupSuccessed();
    }));
}

// Close and done share one handler, so both buttons hide the popup in the same way and lead to the
// same close event.
void BlitzLeaderboardSquadInfoVisualizer::SubscribePopupEvents(UIBlitzLeaderboardPlayerInfoPopup& popup) {
    subscriptions.Add(popup.EventCloseButtonClicked, this, [this] { HideSquadInfoPopup(); });
    subscriptions.Add(popup.EventDoneButtonClicked, this, [this] { HideSquadInfoPopup(); });
}

void BlitzLeaderboardSquadInfoVisualizer::HideSquadInfoPopup() {
    // A second click while the popup is already hiding is ignored; without the check it would
    // restart the routine. The event member handed over is the close one, whichever button was
    // clicked.
    if (const Ref<UIBlitzLeaderboardPlayerInfoPopup> popup = CurrentPopup(); popup && !hideRoutine.IsRunning())
        hideRoutine.Restart(HideAndRelease(popup, &PopupVisualizerCore::RaiseEventCloseButtonClicked));
}

// Clears the content only: the popup is neither hidden nor released, and without a current popup
// nothing happens.
void BlitzLeaderboardSquadInfoVisualizer::DepopulateBlitzLeaderboardPopup() {
    if (const Ref<UIBlitzLeaderboardPlayerInfoPopup> popup = CurrentPopup())
        popup->Depopulate();
}

} // namespace pellinor
