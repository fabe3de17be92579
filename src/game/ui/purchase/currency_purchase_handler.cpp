/*
 * Turns the popup's button events into a purchase count and hands each new count to the subclass:
 * a step, a min or a max ends in SetPurchaseData, which prices the count and redraws the popup.
 * Initialize has to run before anything else, because the handlers use the popups it creates, and
 * Dispose takes them down again. A held button runs one of two coroutines, and starting one stops
 * the other. Close and confirm stop both and put the count back to 1, so an override that needs
 * the chosen count has to read it before it calls the base method.
 */
#include "game/ui/purchase/currency_purchase_handler.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/currency_insufficient_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG;
constexpr auto SHOP_MENU_STATE = "ShopMenuState";
using SoundConfigKeys::UISFX::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID;
using SoundConfigKeys::UISFX::Button::PLUS_BUTTON_CLICK_SFX_SOUND_ID;

} // namespace

// Constructor and destructor are defined here, where the owned visualizers are complete types; the
// header only forward-declares four of the five.
CurrencyPurchaseHandler::CurrencyPurchaseHandler() = default;
CurrencyPurchaseHandler::~CurrencyPurchaseHandler() = default;

// The order matters: SetupVariables may read the managers, and SubscribeEvent dereferences the
// popups without a check, so both come last. Both are virtual, so a subclass's overrides run
// inside this call, before the rest of its own Initialize.
void CurrencyPurchaseHandler::Initialize() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    gameDataSoundManager = SharedContext::Get<GameDataSoundManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    pelAnalyticsHandler = SharedContext::Get<PelAnalyticsHandler>();
    if (gameDataSoundManager)
        soundUsage = gameDataSoundManager->LoadSoundId(
            Set<std::string>{PLUS_BUTTON_CLICK_SFX_SOUND_ID, MINUS_BUTTON_CLICK_SFX_SOUND_ID});

    currencyPurchasePopupVisualizer = MakeOwned<CurrencyPurchasePopupVisualizer>();
    currencyPurchasePopupVisualizer->Init();
    purchasePopupRef = currencyPurchasePopupVisualizer.Get();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    currencyInsufficientPopupVisualizer = MakeOwned<CurrencyInsufficientPopupVisualizer>();
    currencyInsufficientPopupVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();

    SetupVariables();
    SubscribeEvent();
}

// Handlers are removed while the popups and managers still exist, and UnsubscribeEvent and
// StopCoroutines are virtual, so subclass overrides can still use userDataManager here. A subclass
// that clears its own managers should do so after this call if its coroutines read them.
void CurrencyPurchaseHandler::Dispose() {
    UnsubscribeEvent();
    StopCoroutines();
    pelAnalyticsHandler = nullptr;
    if (gameDataSoundManager && !soundUsage.IsEmpty())
        gameDataSoundManager->UnloadSoundId(soundUsage);
    soundUsage = {};
    // The exchange empties the member before the visualizer is disposed, so code that runs during
    // that Dispose finds null and not a half-closed popup. The other popups below follow the same
    // pattern.
    if (currencyPurchasePopupVisualizer)
        std::exchange(currencyPurchasePopupVisualizer, nullptr)->Dispose();
    purchasePopupRef = nullptr;
    if (rewardPopupVisualizer)
        std::exchange(rewardPopupVisualizer, nullptr)->Dispose();
    if (currencyInsufficientPopupVisualizer)
        std::exchange(currencyInsufficientPopupVisualizer, nullptr)->Dispose();
    if (loadingVisualizer)
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    if (confirmPopupVisualizer)
        std::exchange(confirmPopupVisualizer, nullptr)->Dispose();
    gameDataManager = nullptr;
    gameDataSoundManager = nullptr;
    userDataManager = nullptr;
    currentPurchaseCount = 0;
    selectedPurchaseCurrency = CurrencyId::None;
    availablePurchaseLeft = 0;
    maxPurchaseAmount = 0;
}

// The flag lets a repeated call pass without adding the base handlers twice. Confirm, close and
// cancel go to virtual methods, so a subclass's override answers the click; close and cancel share
// one handler. Each handler is added under this object as its key, which is what UnsubscribeEvent
// removes by.
void CurrencyPurchaseHandler::SubscribeEvent() {
    if (std::exchange(isSubscribed, true))
        return;
    CurrencyPurchasePopupVisualizer& popup = *currencyPurchasePopupVisualizer;
    popup.EventConfirmButtonClicked.Add(this, [this] { OnCurrencyPurchaseConfirmButtonClicked(); });
    popup.EventCloseButtonClicked.Add(this, [this] { OnCurrencyPurchaseCloseButtonClicked(); });
    popup.EventCancelButtonClicked.Add(this, [this] { OnCurrencyPurchaseCloseButtonClicked(); });
    popup.EventMinButtonClicked.Add(this, &CurrencyPurchaseHandler::OnMinButtonClicked);
    popup.EventMaxButtonClicked.Add(this, &CurrencyPurchaseHandler::OnMaxButtonClicked);
    popup.EventDecreasePointerDown.Add(this, &CurrencyPurchaseHandler::OnDecreasePurchasePointerDown);
    popup.EventDecreasePointerUp.Add(this, &CurrencyPurchaseHandler::OnDecreasePurchasePointerUp);
    popup.EventIncreasePointerDown.Add(this, &CurrencyPurchaseHandler::OnIncreasePurchasePointerDown);
    popup.EventIncreasePointerUp.Add(this, &CurrencyPurchaseHandler::OnIncreasePurchasePointerUp);
    rewardPopupVisualizer->EventRewardPopupClosed.Add(this, &CurrencyPurchaseHandler::OnRewardPopupClosed);
    currencyInsufficientPopupVisualizer->EventConfirmButtonClicked.Add(
        this, [this] { OnCurrencyInsufficientPopupConfirmButtonClicked(); });
}

// Mirrors SubscribeEvent: an event added there needs an entry here too, or its handler stays
// behind. The null checks cover popups that are already gone, and the flag makes a second call do
// nothing.
void CurrencyPurchaseHandler::UnsubscribeEvent() {
    if (!std::exchange(isSubscribed, false))
        return;
    if (currencyPurchasePopupVisualizer) {
        CurrencyPurchasePopupVisualizer& popup = *currencyPurchasePopupVisualizer;
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &popup.EventConfirmButtonClicked, &popup.EventCloseButtonClicked, &popup.EventCancelButtonClicked,
                 &popup.EventMinButtonClicked, &popup.EventMaxButtonClicked, &popup.EventDecreasePointerDown,
                 &popup.EventDecreasePointerUp, &popup.EventIncreasePointerDown, &popup.EventIncreasePointerUp})
            event->Remove(this);
    }
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->EventRewardPopupClosed.Remove(this);
    if (currencyInsufficientPopupVisualizer)
        currencyInsufficientPopupVisualizer->EventConfirmButtonClicked.Remove(this);
}

// Any count above the least can go down, the highest one included.
bool CurrencyPurchaseHandler::IsDecreasePurchaseButtonAvailable() {
    return currentPurchaseCount > MINIMUM_PURCHASE_COUNT;
}

void CurrencyPurchaseHandler::StopCoroutines() {
    increaseRoutine.Stop();
    decreaseRoutine.Stop();
}

// The popup shows a single currency. A cost with several is logged and the first entry is still
// shown, while an empty cost is logged and shows nothing, because there is no first entry to read.
// With 120 owned and a cost of 300, the popup receives 120 and 300; without user data the owned
// amount counts as 0.
void CurrencyPurchaseHandler::ShowCurrencyInsufficientPopup(const Map<CurrencyId, int>& purchaseCost) {
    if (purchaseCost.size() > 1)
        LogError("CurrencyPurchaseHandler| ShowCurrencyInsufficientPopup: pop doesn't support multiple currencyId");
    if (purchaseCost.empty()) {
        LogError("CurrencyPurchaseHandler| ShowCurrencyInsufficientPopup: can't show currency insufficient popup "
                 "cause requiredCurrency is null");
        return;
    }
    const auto& [currency, required] = *purchaseCost.begin();
    const int owned = userDataManager ? userDataManager->UserData().GetPlayerWallet().GetPlayerCurrency(currency) : 0;
    currencyInsufficientPopupVisualizer->ShowPopup(currency, owned, required, true);
}

void CurrencyPurchaseHandler::ShowRewardPopup(const RewardList& rewardModels, bool isGroupedAndSummed,
                                              Callback<> onLoadCompleted) {
    rewardPopupVisualizer->ShowRewards(rewardModels, isGroupedAndSummed, std::move(onLoadCompleted));
    EventRewardPopupOpened();
}

void CurrencyPurchaseHandler::ShowRewardPopup(const Map<std::string, int>& rewards) {
    rewardPopupVisualizer->ShowRewards(rewards);
    EventRewardPopupOpened();
}

// The popup is hidden before EventCloseButtonClicked fires, so a listener finds the flow already
// closed and the count back at 1.
void CurrencyPurchaseHandler::OnCurrencyPurchaseCloseButtonClicked() {
    // A hold that is still running would step a count that nobody sees.
    StopCoroutines();
    currentPurchaseCount = 1;
    currencyPurchasePopupVisualizer->HidePopup();
    EventCloseButtonClicked();
}

// Leaves the purchase popup open: a subclass decides when to hide it. The count is already 1 when
// listeners hear of the confirm.
void CurrencyPurchaseHandler::OnCurrencyPurchaseConfirmButtonClicked() {
    StopCoroutines();
    currentPurchaseCount = 1;
    EventConfirmButtonClicked();
}

// Closes the purchase flow first, which also fires EventCloseButtonClicked, and only then moves to
// the shop. The close goes through the virtual method, so a subclass's own cleanup runs as well.
void CurrencyPurchaseHandler::OnCurrencyInsufficientPopupConfirmButtonClicked() {
    OnCurrencyPurchaseCloseButtonClicked();
    StateNavigationHelper::NavigateWithFetchBacktrackData(SHOP_MENU_STATE);
}

void CurrencyPurchaseHandler::OnMinButtonClicked() {
    currentPurchaseCount = MINIMUM_PURCHASE_COUNT;
    SetPurchaseData();
}

// Takes the limit as it was last refreshed: with 4 purchases left the count becomes 4, and
// SetPurchaseData then prices all 4.
void CurrencyPurchaseHandler::OnMaxButtonClicked() {
    currentPurchaseCount = availablePurchaseLeft;
    SetPurchaseData();
}

// The limit is asked again at each step, because SetPurchaseData may have changed it. At the limit
// nothing is redrawn, though a held button keeps its coroutine running.
void CurrencyPurchaseHandler::StepUp() {
    if (!IsIncreasePurchaseButtonAvailable())
        return;
    ++currentPurchaseCount;
    SetPurchaseData();
}

// A count of 1 stays as it is and the popup is not redrawn.
void CurrencyPurchaseHandler::StepDown() {
    if (currentPurchaseCount == 1)
        return;
    --currentPurchaseCount;
    SetPurchaseData();
}

void CurrencyPurchaseHandler::PlaySound(const std::string& soundId) {
    if (gameDataSoundManager)
        (void)gameDataSoundManager->StartPlay(soundId, true, true);
}

// A second press while the hold is running is ignored, so the one-second pause does not start
// over. The opposite hold is stopped first; otherwise the two would pull the count both ways.
void CurrencyPurchaseHandler::OnIncreasePurchasePointerDown() {
    if (increaseRoutine.IsRunning())
        return;
    OnDecreasePurchasePointerUp();
    increaseRoutine.Restart(IncreaseRoutine());
}

void CurrencyPurchaseHandler::OnIncreasePurchasePointerUp() {
    increaseRoutine.Stop();
}

void CurrencyPurchaseHandler::OnDecreasePurchasePointerDown() {
    if (decreaseRoutine.IsRunning())
        return;
    OnIncreasePurchasePointerUp();
    decreaseRoutine.Restart(DecreaseRoutine());
}

void CurrencyPurchaseHandler::OnDecreasePurchasePointerUp() {
    decreaseRoutine.Stop();
}

// The first repeat after the pause has no sound of its own; every later one follows a sound.
Routine CurrencyPurchaseHandler::IncreaseRoutine() {
    // The first step comes at once, so a short tap changes the count by one. Held for 1.5 seconds,
    // the button steps at 0, 1.0, 1.2 and 1.4 seconds, taking a count of 1 to 5 if the limit
    // allows.
    StepUp();
    PlaySound(PLUS_BUTTON_CLICK_SFX_SOUND_ID);
    co_await WaitSeconds(PURCHASE_HOLD_TIME_THRESHOLD);
    // Has no end of its own: the loop runs until the pointer is released, the opposite button is
    // pressed or StopCoroutines is called. At the limit the steps do nothing but the sound goes
    // on.
    while (true) {
        StepUp();
        co_await WaitSeconds(PURCHASE_COUNT_INCREASE_INTERVAL);
        PlaySound(PLUS_BUTTON_CLICK_SFX_SOUND_ID);
    }
}

Routine CurrencyPurchaseHandler::DecreaseRoutine() {
    StepDown();
    PlaySound(MINUS_BUTTON_CLICK_SFX_SOUND_ID);
    co_await WaitSeconds(PURCHASE_HOLD_TIME_THRESHOLD);
    while (true) {
        StepDown();
        co_await WaitSeconds(PURCHASE_COUNT_DECREASE_INTERVAL);
        PlaySound(MINUS_BUTTON_CLICK_SFX_SOUND_ID);
    }
}

void CurrencyPurchaseHandler::LogError(std::string_view message) const {
    LOG.On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor
