/*
 * Gives the steps of the squad screen their common ground: looked-up services, a confirm and a
 * toast popup, header bar wiring, and helpers that turn squad data into what the screens show. The
 * services are fetched in Initialize and dropped in Dispose, while the popups are made in
 * OnEnterState and given up in OnExitState. Entering a state does not connect the header bar; that
 * takes a call to SubscribeEventHeaderBar, which both exit and disposal undo. GetSquadInfos and
 * RestoreSquadInfos work as a pair: the first hands out clones of the presets, the second saves
 * such clones back through the squad manager.
 */
#include "game/squad/states/base_squad_menu_substate.h"

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/states/squad_menu_substate_controller.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr std::string_view SQUAD_TITLE = LocalizationKeys::Squad::TITLE;
constexpr std::string_view ELEMENT_BONUS_TOOLTIP = LocalizationKeys::Squad::ELEMENT_BONUS_UNIQUE_ELEMENT_COUNT;
constexpr std::string_view ARENA_ATTACK_TITLE = LocalizationKeys::MainMenu::Operation::Arena::Attack::HEADER;
constexpr std::string_view ARENA_DEFENSE_TITLE = LocalizationKeys::MainMenu::Operation::Arena::Defense::HEADER;

// Prints the shortest form that reads back as the same float, so 12.5 gives "12.5" where
// std::to_string would give "12.500000".
std::string GeneralNumber(float value) {
    return fmt::format("{}", value);
}

} // namespace

BaseSquadMenuSubstate::BaseSquadMenuSubstate(const SquadSubstateParam& param)
    : BaseStateWithParent<SquadMenuState>(param.EventHandler),
      squadMenuSubstateController(param.SquadSubstateController), squadMenuHandler(param.SquadMenuHandler),
      headerBarVisualizer(param.HeaderBarVisualizer), squadSceneVisualizer(param.SquadSceneVisualizer),
      canvasVisualizer(param.CanvasVisualizer) {
    // The handler's parameters are optional. Without them the mode and the type stay
    // default-constructed, which is why GetSquadInfos tests squadType before using it.
    if (param.SquadMenuHandlerParams) {
        gameMode = param.SquadMenuHandlerParams->GameMode;
        squadType = param.SquadMenuHandlerParams->SquadType;
    }
}

// Defined here because the header only forward-declares the popup types, which are complete in
// this place.
BaseSquadMenuSubstate::~BaseSquadMenuSubstate() = default;

void BaseSquadMenuSubstate::Initialize() {
    BaseStateWithParent<SquadMenuState>::Initialize();
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    // Without a game controller neither manager is set here; the methods below test both before
    // use.
    if (const Ref<GameController> gameController = SharedContext::Get<GameController>()) {
        squadManager = gameController->GetSquadManager().Get();
        gameEventServiceManager = gameController->GetGameEventServiceManager().Get();
    }
    isDisposed = false;
}

void BaseSquadMenuSubstate::Dispose() {
    // Covers a state disposed without having been exited. After a normal exit the subscription
    // flag is already down and this does nothing.
    UnsubscribeEventHeaderBar();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    squadManager = nullptr;
    gameEventServiceManager = nullptr;
    isDisposed = true;
    BaseStateWithParent<SquadMenuState>::Dispose();
}

void BaseSquadMenuSubstate::OnEnterState() {
    BaseStateWithParent<SquadMenuState>::OnEnterState();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
    currentConfirmPopupType = ConfirmPopupType::None;
    // The pointer names a virtual method, so a derived state's override runs on confirm. Cancel
    // and close share one private handler that only forgets the pending question.
    confirmPopupVisualizer->EventConfirmButtonClicked.Add(this,
                                                          &BaseSquadMenuSubstate::OnConfirmPopupConfirmButtonClicked);
    confirmPopupVisualizer->EventCancelButtonClicked.Add(this, &BaseSquadMenuSubstate::OnConfirmPopupClosed);
    confirmPopupVisualizer->EventCloseButtonClicked.Add(this, &BaseSquadMenuSubstate::OnConfirmPopupClosed);
}

void BaseSquadMenuSubstate::OnExitState() {
    UnsubscribeEventHeaderBar();
    if (confirmPopupVisualizer) {
        confirmPopupVisualizer->EventConfirmButtonClicked.Remove(this);
        confirmPopupVisualizer->EventCancelButtonClicked.Remove(this);
        confirmPopupVisualizer->EventCloseButtonClicked.Remove(this);
        // The member is emptied before the popup is disposed, so code reached during the disposal
        // finds no popup instead of one half torn down.
        std::exchange(confirmPopupVisualizer, nullptr)->Dispose();
    }
    if (toastPopupVisualizer)
        std::exchange(toastPopupVisualizer, nullptr)->Dispose();
    currentConfirmPopupType = ConfirmPopupType::None;
    BaseStateWithParent<SquadMenuState>::OnExitState();
}

void BaseSquadMenuSubstate::LogEnterState() {
    Log(fmt::format("SquadMenuSubstateController: Entered {} state", Name()));
}

void BaseSquadMenuSubstate::LogExitState() {
    Log(fmt::format("SquadMenuSubstateController: Exit {} state", Name()));
}

// Answers false when there is no controller to ask, the same as for a refused change.
bool BaseSquadMenuSubstate::SetState(int state) {
    return squadMenuSubstateController && squadMenuSubstateController->ChangeState(state);
}

void BaseSquadMenuSubstate::SubscribeEventHeaderBar() {
    // The flag makes repeated calls harmless: without it a second call would add the handlers
    // again.
    if (isSubscribedHeaderBar || !headerBarVisualizer)
        return;
    isSubscribedHeaderBar = true;
    headerBarVisualizer->EventBackButtonClicked.Add(this, &BaseSquadMenuSubstate::OnBackButtonClicked);
    headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &BaseSquadMenuSubstate::OnMainMenuButtonClicked);
}

void BaseSquadMenuSubstate::UnsubscribeEventHeaderBar() {
    if (!isSubscribedHeaderBar)
        return;
    // Cleared before the header bar is tested, so the state counts as unsubscribed even when the
    // bar is gone, and a later subscription is not blocked.
    isSubscribedHeaderBar = false;
    if (!headerBarVisualizer)
        return;
    headerBarVisualizer->EventBackButtonClicked.Remove(this);
    headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
}

// Both header buttons end in the same handler call; the argument alone tells them apart, false for
// back and true for the main menu.
void BaseSquadMenuSubstate::OnBackButtonClicked() {
    if (squadMenuHandler)
        squadMenuHandler->OnBackButtonClicked(false);
}

void BaseSquadMenuSubstate::OnMainMenuButtonClicked() {
    if (squadMenuHandler)
        squadMenuHandler->OnBackButtonClicked(true);
}

// Both lists get one entry per slot, null ones included, so index i means slot i in either.
// Characters {"a", "", "b"} give two lists of three whose middle entries are null; callers must
// test each entry.
BaseSquadMenuSubstate::CharacterDatas BaseSquadMenuSubstate::GetCharacterDatas(const SquadInfo& squadInfo) const {
    CharacterDatas datas;
    for (const std::string& characterId : squadInfo.Characters) {
        Shared<PlayerCharacterModel> player;
        Shared<PlayableCharacterData> playable;
        if (!characterId.empty()) {
            // A rented character is built from the squad's own record and not looked up among the
            // player's unlocked ones. The test comes first, so the rented version wins if the
            // player owns the same character. Fields not set here keep their defaults.
            if (squadInfo.RentedCharacter && squadInfo.RentedCharacter->Id == characterId) {
                player = MakeShared<PlayerCharacterModel>();
                player->CharacterID = characterId;
                player->XP = squadInfo.RentedCharacter->XP;
                player->Quality = squadInfo.RentedCharacter->Quality;
                player->LimitBreak = squadInfo.RentedCharacter->LimitBreak;
            } else if (userDataManager) {
                player = userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
            }
            if (gameDataManager)
                playable = gameDataManager->TryGetPlayableCharacterData(characterId);
        }
        datas.PlayerCharacters.push_back(std::move(player));
        datas.PlayableCharacters.push_back(std::move(playable));
    }
    return datas;
}

// Swapping a place with itself moves nothing and is not refused, and without a rented character
// the fourth place is as free as the others.
bool BaseSquadMenuSubstate::IsSwapMovingPactMember(const SquadInfo& squad, int characterIndex1, int characterIndex2) {
    return squad.RentedCharacter && characterIndex1 != characterIndex2 &&
           (characterIndex1 == SquadManager::PACT_MEMBER_CHARACTER_INDEX ||
            characterIndex2 == SquadManager::PACT_MEMBER_CHARACTER_INDEX);
}

void BaseSquadMenuSubstate::OpenBonusElementTooltip(
    int count, std::string_view stateName, std::function<void(std::string_view, std::string, std::string)> open,
    std::function<void()> close) {
    const Shared<SquadBonusElementData> data =
        gameDataManager ? gameDataManager->TryGetSquadBonusElementData(count) : nullptr;
    if (!data) {
        Logger().Error("{0} : {1} - No bonus element data for number {2}!!.", stateName, "OnBonusElementButtonClicked",
                       count);
        return;
    }
    open(ELEMENT_BONUS_TOOLTIP, std::to_string(count), GetBonusElementText(*data));
    // Raised before the routine starts, because its loop runs only while the flag is set;
    // otherwise it would go straight on to close the tooltip.
    isShowBonusElementTooltip = true;
    tooltipRoutine.Restart(WaitForTouchToCloseBonusElementTooltipRoutine(std::move(close)));
}

// The callback is taken by value so that the coroutine keeps its own copy across the frames it
// waits.
Routine BaseSquadMenuSubstate::WaitForTouchToCloseBonusElementTooltipRoutine(std::function<void()> close) {
    // Lets the frame of the opening tap pass first, since that same press could otherwise be read
    // as the closing one.
    co_await NextFrame();
    while (isShowBonusElementTooltip) {
        if (Service<Input>().PrimaryPressBegan())
            isShowBonusElementTooltip = false;
        else
            co_await NextFrame();
    }
    close();
}

void BaseSquadMenuSubstate::StopBonusElementTooltip() {
    // The routine is stopped before the flag drops. If it were left running, it would see the
    // lowered flag, leave its loop and call close.
    tooltipRoutine.Stop();
    isShowBonusElementTooltip = false;
}

// Fills the description's parameters in pairs, name then value: bonus i has its name at position
// 2i and its value at 2i + 1. Two bonuses of 12.5 and 7.5 give name, "12.5", name, "7.5". Lists of
// different length cannot be paired and yield an empty text.
std::string BaseSquadMenuSubstate::GetBonusElementText(const SquadBonusElementData& data) const {
    if (data.BonusTypes.size() != data.BonusValues.size()) {
        Logger("{0}| {1}: ", Name()).Error("Bonus type and value length does not match, check game data!");
        return {};
    }
    std::vector<std::string> parameters;
    for (size_t i = 0; i < data.BonusTypes.size(); ++i) {
        const BonusStatTypeEnum type = data.BonusTypes[i];
        // An unset type still adds an empty name, so the positions of the later parameters do not
        // shift.
        parameters.push_back(
            type ? LocalizationHelper::GetLocalizedString(type->AffectedCharacterStatType->LocalizationKey)
                 : std::string());
        parameters.push_back(GeneralNumber(data.BonusValues[i]));
    }
    return LocalizationHelper::GetLocalizedString(data.LocalizationDesc, parameters);
}

BaseSquadMenuSubstate::HeaderBarSettings BaseSquadMenuSubstate::GetHeaderBarSettings() const {
    const std::vector<std::string> arenaCurrencies = {"ArenaCurrency", "StandardArenaTicket", "PrimeArenaTicket"};
    if (squadType == SquadTypeEnum::ArenaOffense)
        return {std::string(ARENA_ATTACK_TITLE), false, arenaCurrencies};
    if (squadType == SquadTypeEnum::ArenaDefense)
        return {std::string(ARENA_DEFENSE_TITLE), false, arenaCurrencies};
    // The currency list is present but empty here, which a reader of the optional can tell from no
    // list at all.
    return {std::string(SQUAD_TITLE), true, std::vector<std::string>()};
}

// An empty result stands for missing services, an unset type or a failed lookup; passing it to
// RestoreSquadInfos changes nothing.
std::vector<Shared<SquadInfo>> BaseSquadMenuSubstate::GetSquadInfos() const {
    std::vector<Shared<SquadInfo>> copies;
    if (!squadManager || !squadType)
        return copies;
    if (squadType->IsAllowSameCharacterAmongSquads) {
        const Shared<SquadInfo> active = squadManager->TryGetActiveSquadInfo(squadType);
        if (!active) {
            MethodLog().Error("Fail to get active squad of type <{}>.", squadType.Value());
            return copies;
        }
        copies.push_back(active->Clone());
        return copies;
    }
    const Shared<SquadTypeInfo> typeInfo = squadManager->TryGetSquadTypeInfo(squadType);
    if (!typeInfo) {
        MethodLog().Error("Fail to get squad type info of type <{}>.", squadType.Value());
        return copies;
    }
    // Null presets are skipped, so a position in the result need not be the squad's index: {A,
    // null, C} gives two copies with C at position 1.
    for (const Shared<SquadInfo>& squad : typeInfo->Squads)
        if (squad)
            copies.push_back(squad->Clone());
    return copies;
}

// Uses each copy's own SquadIndex and not its position in the list. The squads are saved one by
// one, and a failure is logged without stopping or undoing the others.
void BaseSquadMenuSubstate::RestoreSquadInfos(const std::vector<Shared<SquadInfo>>& squads) const {
    if (!squadManager)
        return;
    for (const Shared<SquadInfo>& copy : squads)
        if (copy && !squadManager->TrySaveSquad(squadType, copy->SquadIndex, copy.Get()))
            MethodLog().Error("Fail to restore squads of type <{}>.", squadType.Value());
}

// The result is null when the manager or the module is absent, so callers must test it even though
// the error is already logged.
Ref<BaseGameEventServiceModule> BaseSquadMenuSubstate::FindSquadEventModule() const {
    const Ref<BaseGameEventServiceModule> module =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(SQUAD_EVENT_MODULE_ID) : nullptr;
    if (!module)
        Logger("{0}: ", Name()).Error("Event module {} doesn't exist.", SQUAD_EVENT_MODULE_ID);
    return module;
}

} // namespace pellinor
