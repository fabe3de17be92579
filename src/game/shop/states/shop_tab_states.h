/*
 * Declares the shop's tab states, which derive from BaseShopState and override its hooks for
 * entering, leaving, filling and refreshing a tab. Arena, Rezozada, special offer and membership
 * have a class each, while the growth pass and Devadi Cache tabs share two abstract bases whose
 * concrete classes are stamped out by macros. Button handlers receive ids rather than objects, so
 * several tabs keep a product cache of their own between drawing and clicking. Some tabs replace
 * Populate and Refresh outright, others override only the campaign steps PopulateCampaignProcess
 * and RefreshCampaignProcess, so look at which pair a class overrides before changing how it
 * redraws.
 */
#pragma once

#include "game/backend/enums/reward_enums.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/shop_product_helper.h"
#include "game/shop/states/shop_states.h"
#include "game/shop/widgets/ui_shop_panel.h"

namespace pellinor {

// A declaration is enough here because the type appears only inside the optional that TryGetStatus
// returns, and declaring a function does not need its return type to be complete. Code that
// defines or calls TryGetStatus does need the full definition.
struct SubscriptionStatusInfo;

// These types are named below only through handles and parameters, so their headers stay out of
// this one. A source file that calls into one of them has to include its header itself.
class ShopArenaVisualizer;
class ShopDevadiCacheVisualizer;
class ShopRezozadaVisualizer;
class ShopSpecialOfferVisualizer;
class ShopMembershipVisualizer;
class ShopGrowthPassVisualizer;
class GrowthPassManager;
struct ClaimRewardModel;
class SubscriptionManager;
class GameDataManager;
class BaseGameEventServiceModule;
class SpecialOfferPopupManager;
class ToastPopupVisualizer;

/// The arena tab: every current arena campaign at once, each in its own group with its own refresh countdown.
class ShopArenaState : public BaseShopState {
public:
    explicit ShopArenaState(const ShopStateParam& param);

    // The number is read from the enum entry at run time, not written here, so the order or
    // numbering of the entries can change without touching this class.
    int Type() const override { return ShopStateTypeEnum::Arena->TypeIndex; }
    // A plain literal, independent of the enum entry used by Type: renaming the entry leaves the
    // reported page name as it was, and changing this text changes what analytics receives.
    std::string AnalyticShopPage() const override { return "Arena"; }
    void Initialize() override;
    void Dispose() override;
    void Populate() override;
    void Refresh() override;
    void Depopulate() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    ShopCategoryType shopCategory() const override { return ShopCategoryType::Arena; }
    bool IsCurrentShopCampaignActive() const override;

private:
    void EnterMainState();
    void ExitMainState();
    void Subscribe();
    void Unsubscribe();
    bool SetupData();
    void SetupUpdateCampaignRefreshDetailProcess();
    // The index picks the campaign group on screen and the campaign supplies the data for it, so
    // the two must be passed as a matching pair. The campaign comes by value, which gives the
    // routine its own shared handle instead of a reference into a list that may be rebuilt while
    // the countdown runs.
    Routine UpdateCampaignRefreshDetailProcess(int index, Shared<PlayerShopCampaign> campaign);
    void ReapplyShopCampaign();
    void CleanupCoroutines();
    // Turns the bare id from a click back into a product together with its campaign. The result
    // can be empty, so test it before handing it to PurchaseProduct, which takes a reference and
    // has no way to express a missing product.
    std::optional<ShopProductHelper::ProductAndCampaign> TryGetProduct(const std::string& productId) const;
    void PurchaseProduct(const ShopProductHelper::ProductAndCampaign& product);
    void SendAnalyticShopItemView(const std::string& productId);
    void OnProductButtonClicked(const std::string& productId);
    void OnCampaignGroupToggleButtonClicked(int index);

    Ref<ShopArenaVisualizer> shopArenaVisualizer;
    ShopProductHelper::ProductsById cacheSortedProductsById;
    // A list rather than a single slot, because several campaigns count down at the same time. Its
    // routines belong to the groups now drawn; one left running after the groups are rebuilt would
    // go on with an index from the old layout.
    std::vector<RoutineSlot> updateCampaignRefreshDetailCoroutines;
    // Starts false, so leaving a tab that never subscribed can be told apart from leaving one that
    // did.
    bool isSubscribed = false;
};

/// The Rezozada tab: the packs of the current Rezozada campaigns in a row of cards of their own.
class ShopRezozadaState : public BaseShopState {
public:
    explicit ShopRezozadaState(const ShopStateParam& param);

    int Type() const override { return ShopStateTypeEnum::Rezozada->TypeIndex; }
    std::string AnalyticShopPage() const override { return "Rezozada"; }
    void Initialize() override;
    void Dispose() override;
    bool HasShopAvailableItem() const override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    ShopCategoryType shopCategory() const override { return ShopCategoryType::Rezozada; }
    // Only the campaign steps are overridden here; Populate, Refresh and Depopulate themselves are
    // inherited from BaseShopState, unlike in the arena tab.
    void PopulateCampaignProcess() override;
    void RefreshCampaignProcess() override;

private:
    void ShowPanel();
    void OnPurchaseButtonClicked(const std::string& productId);

    Ref<ShopRezozadaVisualizer> ShopRezozadaVisualizer;
    ShopProductHelper::ProductsById cacheSortedProductsById;
};

/// The special-offer tab: the offer packs on sale, less the player's own offers that have run out, with one of them
/// shown in detail. A navigation may name the pack to show.
class ShopSpecialOfferState : public BaseShopState {
public:
    static constexpr char NAVIGATION_KEY[] = "ShopSpecialOfferState";
    static constexpr const char* PACK_EXPIRED_KEY = LocalizationKeys::Shop::SpecialOffer::PACK_ALREADY_EXPIRED;

    explicit ShopSpecialOfferState(const ShopStateParam& param);
    // Declared here and defined out of line, because ToastPopupVisualizer is only forward-declared
    // at this point and the Owned member has to be destroyed where the full type can be seen.
    ~ShopSpecialOfferState() override;

    int Type() const override { return ShopStateTypeEnum::SpecialOffer->TypeIndex; }
    std::string AnalyticShopPage() const override { return "SpecialOffer"; }
    void Initialize() override;
    void Dispose() override;
    void Depopulate() override;

    // Returns a reference to the member, not a copy: the text behind it changes when another pack
    // is selected, so a caller that needs the old id later must copy it.
    const std::string& SelectedProductId() const { return cachedPurchaseProductId; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    ShopCategoryType shopCategory() const override { return ShopCategoryType::SpecialOffer; }
    void PopulateCampaignProcess() override;
    void RefreshCampaignProcess() override;

private:
    void EnterMainState();
    void ExitMainState();
    void Subscribe();
    void Unsubscribe();
    void PopulateSpecialOffer();
    void SelectNavigationPack();
    // Builds and returns a separate collection and leaves the products passed in untouched. The
    // remaining times are optional as a whole, so "no times known" and "a known but empty set of
    // times" are two different inputs; keep them apart when changing the filter.
    ShopManager::ProductsByCampaign
    FilterSpecialOfferPopup(const ShopManager::ProductsByCampaign& currentProductsByCampaign,
                            const std::optional<Map<std::string, TimeSpan>>& remainingPopupCampaigns) const;
    void OnSpecialOfferPackButtonClicked(const std::string& productId);
    void OnPurchaseButtonClicked(const std::string& productId);
    // An update runs the whole populate step again instead of patching single cards.
    // PopulateSpecialOffer must therefore not raise the same update synchronously, or it would
    // re-enter itself.
    void OnSpecialOfferUpdated() { PopulateSpecialOffer(); }

    Ref<ShopSpecialOfferVisualizer> ShopSpecialOfferVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Ref<SpecialOfferPopupManager> specialOfferPopupManager;
    ShopProductHelper::ProductsById cacheSortedProductsById;
    bool isSubscribed = false;
    // The pack now selected, which SelectedProductId exposes. It is kept apart from
    // navigationProductId, the pack a navigation asked for, so a request can be held without
    // overwriting the current selection.
    std::string cachedPurchaseProductId;
    std::string navigationProductId;
};

/// The membership tab: the Essential and the Deluxe membership with their prices. A membership stacked to its limit is
/// refused with a toast; a card's tooltip stays open until the next touch.
class ShopMembershipState : public BaseShopState {
public:
    static constexpr float FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA = 1.0f;
    // The module and event names are plain text that the compiler cannot check against the lobby,
    // so a misspelling would show only at run time. Enabling the header bar's canvas group and
    // setting its alpha are two separate events.
    static constexpr char LOBBY_MODULE_ID[] = "lobby/module";
    static constexpr char SET_ENABLED_HEADER_BAR[] = "lobby/set-enabled-header-bar-canvas-group";
    static constexpr char SET_HEADER_BAR_ALPHA[] = "lobby/set-header-bar-canvas-group-alpha";
    static constexpr const char* LIMIT_TOAST_KEY = LocalizationKeys::Shop::Membership::MEMBERSHIP_LIMIT;

    explicit ShopMembershipState(const ShopStateParam& param);
    ~ShopMembershipState() override;

    int Type() const override { return ShopStateTypeEnum::Membership->TypeIndex; }
    std::string AnalyticShopPage() const override { return "Membership"; }
    void Initialize() override;
    void Populate() override;
    void Depopulate() override;
    bool HasShopAvailableItem() const override;
    // Public and const, as GetStandingDays is, so a card's state can be asked for without starting
    // a purchase or changing the tab.
    bool IsReachMaxLimit(const std::string& productId) const;
    /// The days a membership product still pays, for its card's standing line; none unless the membership runs.
    std::optional<int> GetStandingDays(const std::string& productId) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    ShopCategoryType shopCategory() const override { return ShopCategoryType::Membership; }

private:
    // An empty result means there is no status to read, which is different from a status whose
    // values are zero. Callers have to handle that case before looking at limits or days.
    std::optional<SubscriptionStatusInfo> TryGetStatus(const std::string& productId) const;
    void OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum status, Shared<PurchaseSuccessInfo> info);
    // Has to stand before TryGetMemberShipProductId, whose return type names it. The optional
    // there covers the pair as a whole, so an empty result cannot say which of the two memberships
    // was absent.
    struct MembershipProducts {
        std::string essentialProductId;
        std::string deluxeProductId;
    };

    void EnterMainState();
    void Subscribe();
    void Unsubscribe();
    std::optional<MembershipProducts> TryGetMemberShipProductId();
    Routine DetectTouchToCloseTooltipRoutine();
    void OnPurchaseButtonClicked(const std::string& productId);
    void OnTooltipButtonClicked();

    Ref<ShopMembershipVisualizer> membershipVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Ref<GameDataManager> gameDataManager;
    Ref<SubscriptionManager> subscriptionManager;
    // Holds the routine that waits for the closing touch. It belongs with isTooltipShowed: the
    // flag says a tooltip is open, the slot holds the wait that will close it, so a change to one
    // should keep the other in step.
    RoutineSlot detectTouchToCloseTooltipCoroutine;
    Ref<BaseGameEventServiceModule> lobbyEventModule;
    bool isTooltipShowed = false;
};

/// What the three growth pass tabs share: the passes of one category, claims of a level or of all levels, and the
/// purchase of a pass's premium. The pass the player acted on last stays selected until the tab is left.
class BaseShopGrowthPassState : public BaseShopState {
public:
    explicit BaseShopGrowthPassState(const ShopStateParam& param);
    ~BaseShopGrowthPassState() override;

    void Initialize() override;
    void Dispose() override;
    // Refresh and the progression callback both lead here, so Populate must be fit to run
    // repeatedly on a panel already shown. It must not call Refresh in turn, since the two would
    // then recurse without end.
    void Populate() override;
    /// After a purchase the panel is shown again; the exchange list has nothing of the passes to refresh.
    void Refresh() override { Populate(); }
    void Depopulate() override;
    bool HasShopAvailableItem() const override;

protected:
    // Supplied by the concrete tab. As a pure virtual it must not be called from this class's
    // constructor or destructor, when the derived part does not exist; Initialize or later is the
    // earliest place to use it.
    virtual GrowthPassCategoryTypeEnum growthPassCategory() const = 0;
    virtual UIShopTabTypeEnum tabType() const = 0;
    void OnEnterState() override;
    void OnExitState() override;
    ShopCategoryType shopCategory() const override { return ShopCategoryType::GrowthPass; }

private:
    void Subscribe();
    void Unsubscribe();
    void SetupData();
    void OnGrowthPassProgressionUpdatedSuccess() { Populate(); }
    void OnClaimRewardSuccess(Shared<ClaimRewardModel> model);
    void OnClaimRewardFailed();
    void OnClaimAllButtonClicked(const std::string& growthPassId);
    void OnPackButtonClicked(const std::string& growthPassId);
    // Needs both ids, because the tier names the level to claim and the pass id says which pass it
    // is claimed in. OnClaimAllButtonClicked takes the pass id alone, since it is not tied to one
    // level.
    void OnRewardButtonClicked(const std::string& growthPassId, const std::string& objectiveTierParentId);
    void OnPremiumPurchaseButtonClicked(const std::string& productId, const std::string& growthPassId);

    Ref<ShopGrowthPassVisualizer> ShopGrowthPassVisualizer;
    // The type is written with its namespace because the member has the same name: inside this
    // class the plain name finds the member, not the manager class.
    Ref<pellinor::GrowthPassManager> GrowthPassManager;
    std::string cachedSelectedGrowthPassId;
};

// Writes one concrete growth pass tab. Class, TabType, Category and UITab are bare identifiers
// placed into the code, while Page must be a string expression. The inherited constructor keeps
// the base's ShopStateParam signature. The body ends without a semicolon, so each use adds its
// own. Do not put a line comment inside the body: the backslash joins the lines first, and the
// comment would swallow the rest of the class.
#define PELLINOR_SHOP_GROWTH_PASS_STATE(Class, TabType, Page, Category, UITab)                                         \
    class Class : public BaseShopGrowthPassState {                                                                     \
    public:                                                                                                            \
        using BaseShopGrowthPassState::BaseShopGrowthPassState;                                                        \
        int Type() const override {                                                                                    \
            return ShopStateTypeEnum::TabType->TypeIndex;                                                              \
        }                                                                                                              \
        std::string AnalyticShopPage() const override {                                                                \
            return Page;                                                                                               \
        }                                                                                                              \
                                                                                                                       \
    protected:                                                                                                         \
        GrowthPassCategoryTypeEnum growthPassCategory() const override {                                               \
            return GrowthPassCategoryTypeEnum::Category;                                                               \
        }                                                                                                              \
        UIShopTabTypeEnum tabType() const override {                                                                   \
            return UIShopTabTypeEnum::UITab;                                                                           \
        }                                                                                                              \
    }

// Here Type returns ShopStateTypeEnum::GrowthPassStoryClear->TypeIndex and the page is
// "StoryClear". The last two arguments look alike but name entries of different enums:
// GrowthPassCategoryTypeEnum::StoryClear chooses the passes, UIShopTabTypeEnum::StoryClear the
// tab.
PELLINOR_SHOP_GROWTH_PASS_STATE(ShopGrowthPassStoryClearState, GrowthPassStoryClear, "StoryClear", StoryClear,
                                StoryClear);
PELLINOR_SHOP_GROWTH_PASS_STATE(ShopGrowthPassExpeditionLeaderState, GrowthPassExpeditionLeader, "ExpeditionLeader",
                                ExpeditionLeader, ExpeditionLeader);
PELLINOR_SHOP_GROWTH_PASS_STATE(ShopGrowthPassSquadProgressionState, GrowthPassSquadProgression, "SquadProgression",
                                SquadProgression, SquadProgression);

#undef PELLINOR_SHOP_GROWTH_PASS_STATE

/// What the three Devadi Cache pages share: the cache campaigns of the category shown on one panel, filtered to the
/// page's refresh period; a free product is claimed at once, any other opens the pack popup.
class BaseShopDevadiCacheState : public BaseShopState {
public:
    static constexpr int DEFAULT_PURCHASE_FREE_PACK_QUANTITY = 1;

    explicit BaseShopDevadiCacheState(const ShopStateParam& param);

    void Initialize() override;
    void Dispose() override;
    void Populate() override;
    // Refreshing is a full redraw through the same path as the first showing, so Populate must not
    // call Refresh itself.
    void Refresh() override { Populate(); }
    bool HasShopAvailableItem() const override;

protected:
    // The refresh period that sets one page apart from the others; all three return the same
    // shopCategory, so without this filter they would list the same campaigns. Like tabType and
    // MarkSeenPage, it is pure virtual and must not be called during base construction.
    virtual ShopConditionEnum shopCondition() const = 0;
    virtual UIShopTabTypeEnum tabType() const = 0;
    virtual void MarkSeenPage() = 0;
    void OnEnterState() override;
    void OnExitState() override;
    ShopCategoryType shopCategory() const override { return ShopCategoryType::DevadiCache; }

private:
    void Subscribe();
    void Unsubscribe();
    bool SetupData();
    void OnPurchaseButtonClicked(const std::string& productId);

    Ref<ShopDevadiCacheVisualizer> ShopDevadiVisualizer;
    ShopProductHelper::ProductsById cacheSortedProductsById;
    bool isSubscribed = false;
};

// Works like the growth pass macro, with one more argument: Seen is the bare name of a shopManager
// method, and the body adds the call parentheses. That method must be callable with no arguments.
// MarkSeenPage does nothing while shopManager is null, so the page is then not recorded as seen.
#define PELLINOR_SHOP_DEVADI_STATE(Class, TabType, Page, Condition, UITab, Seen)                                       \
    class Class : public BaseShopDevadiCacheState {                                                                    \
    public:                                                                                                            \
        using BaseShopDevadiCacheState::BaseShopDevadiCacheState;                                                      \
        int Type() const override {                                                                                    \
            return ShopStateTypeEnum::TabType->TypeIndex;                                                              \
        }                                                                                                              \
        std::string AnalyticShopPage() const override {                                                                \
            return Page;                                                                                               \
        }                                                                                                              \
                                                                                                                       \
    protected:                                                                                                         \
        ShopConditionEnum shopCondition() const override {                                                             \
            return ShopConditionEnum::Condition;                                                                       \
        }                                                                                                              \
        UIShopTabTypeEnum tabType() const override {                                                                   \
            return UIShopTabTypeEnum::UITab;                                                                           \
        }                                                                                                              \
        void MarkSeenPage() override {                                                                                 \
            if (shopManager)                                                                                           \
                shopManager->Seen();                                                                                   \
        }                                                                                                              \
    }

// This gives a page filtered by ShopConditionEnum::RefreshDaily, whose MarkSeenPage calls
// shopManager->MarkSeenDevadiDailyPageDateTime(). The state entry is DevadiDaily but the tab entry
// is DevadiCacheDaily, so the two names cannot be swapped. Each period has its own seen method;
// passing another period's would still compile but mark the wrong page.
PELLINOR_SHOP_DEVADI_STATE(ShopDevadiDailyState, DevadiDaily, "DevadiDaily", RefreshDaily, DevadiCacheDaily,
                           MarkSeenDevadiDailyPageDateTime);
PELLINOR_SHOP_DEVADI_STATE(ShopDevadiWeeklyState, DevadiWeekly, "DevadiWeekly", RefreshWeekly, DevadiCacheWeekly,
                           MarkSeenDevadiWeeklyPageDateTime);
PELLINOR_SHOP_DEVADI_STATE(ShopDevadiMonthlyState, DevadiMonthly, "DevadiMonthly", RefreshMonthly, DevadiCacheMonthly,
                           MarkSeenDevadiMonthlyPageDateTime);

#undef PELLINOR_SHOP_DEVADI_STATE

} // namespace pellinor
