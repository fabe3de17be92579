/*
 * Interprets the condition map of a shop product or campaign, in which each condition has a JSON
 * value whose meaning depends on the condition. Schedules become time spans, passed-reset checks
 * or texts, a list of steps becomes the price of the next refresh, and purchase conditions become
 * a Limit. Limits and refresh counts are read from the player's current shop conditions on each
 * call, so an answer can change after the player data is updated. The functions keep no state, and
 * unusable values mostly come back as an empty optional or false.
 */
#include "game/shop/shop_condition_helper.h"

#include "engine/core/text.h"

#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| {1}: ", "ShopConditionHelper");

// Restriction has no entry, so a lookup for it finds no key. A new limit condition needs a line
// here as well as in EXPECTED_LIMIT_CONDITIONS.
constexpr std::pair<ShopConditionEnum, std::string_view> LIMIT_CONDITION_KEY_LOOKUP[] = {
    {ShopConditionEnum::RefreshDaily, LocalizationKeys::Shop::Refresh::DAILY},
    {ShopConditionEnum::RefreshWeekly, LocalizationKeys::Shop::Refresh::WEEKLY},
    {ShopConditionEnum::RefreshMonthly, LocalizationKeys::Shop::Refresh::MONTHLY},
    {ShopConditionEnum::RefreshSeasonal, LocalizationKeys::Shop::Refresh::SEASONAL},
    {ShopConditionEnum::FirstTimePurchase, LocalizationKeys::Shop::Limit::FIRST_PURCHASE},
};

const PlayerShopConditions& PlayerConditions() {
    return Require<UserDataManager>().UserData().GetPlayerShopConditions();
}

/// The value only when it is a JSON string.
std::optional<std::string> StringValue(const ShopConditionValues& conditions, ShopConditionEnum condition) {
    const auto found = conditions.find(condition);
    if (found == conditions.end() || !found->second.IsString())
        return std::nullopt;
    return found->second.Text();
}

// One entry of the refresh price list: Key holds the currency number as text and Value the price,
// as in {"Key":"2","Value":50}.
struct RefreshStep {
    void Describe(Fields& fields) {
        fields("Key", Key);
        fields("Value", Value);
    }
    std::string Key;
    int Value = 0;
};

} // namespace

bool ShopConditionHelper::IsRefreshCondition(ShopConditionEnum condition) {
    return std::ranges::find(EXPECTED_REFRESH_CONDITIONS, condition) != std::end(EXPECTED_REFRESH_CONDITIONS);
}

// Differs from IsRefreshCondition only by FirstTimePurchase, which limits purchases but has no
// schedule.
bool ShopConditionHelper::IsLimitCondition(ShopConditionEnum condition) {
    return std::ranges::find(EXPECTED_LIMIT_CONDITIONS, condition) != std::end(EXPECTED_LIMIT_CONDITIONS);
}

std::optional<std::string> ShopConditionHelper::TryGetLimitConditionLocalizationKey(ShopConditionEnum condition) {
    for (const auto& [member, key] : LIMIT_CONDITION_KEY_LOOKUP) {
        if (member == condition)
            return std::string(key);
    }
    return std::nullopt;
}

// A map without a limit condition, such as one holding only a restriction, reads as the first of the enumeration:
// daily.
std::string ShopConditionHelper::GetLimitConditionLocalizationKey(const ShopConditionValues& conditions) {
    ShopConditionEnum limitCondition = ShopConditionEnum::RefreshDaily;
    // The first limit condition in the map's order wins, and later ones are ignored.
    for (const auto& [condition, value] : conditions) {
        if (IsLimitCondition(condition)) {
            limitCondition = condition;
            break;
        }
    }
    return TryGetLimitConditionLocalizationKey(limitCondition).value_or("");
}

std::string ShopConditionHelper::GetLimitConditionString(const ShopConditionValues& conditions) {
    const std::string key = GetLimitConditionLocalizationKey(conditions);
    return key.empty() ? key : LocalizationHelper::GetLocalizedString(key);
}

// Unlike the overload for a map, this one has no daily fallback: a condition without a key gives
// an empty text.
std::string ShopConditionHelper::GetLimitConditionString(ShopConditionEnum condition) {
    const std::optional<std::string> key = TryGetLimitConditionLocalizationKey(condition);
    return key ? LocalizationHelper::GetLocalizedString(*key) : std::string();
}

// The condition decides how the text is read: daily and seasonal pass it on whole, weekly needs a
// day of the week and monthly a whole number. The parsed type then selects the overload of
// GetResetDateTimeSpan, so "15" under RefreshMonthly calls the one for int. A weekly or monthly
// text that does not parse gives an empty result without a log entry here.
std::optional<TimeSpan> ShopConditionHelper::TryGetRefreshTimeSpanFromShopCondition(ShopConditionEnum condition,
                                                                                    const JsonValue& value) {
    if (value.IsNull()) {
        LOG.Error("shop condition value is null");
        return std::nullopt;
    }
    const std::string text = value.Text();
    switch (condition) {
    case ShopConditionEnum::RefreshDaily: return DateTimeHelper::GetResetDateTimeSpan(std::string_view(text));
    case ShopConditionEnum::RefreshWeekly:
        if (const std::optional<DayOfWeek> day = DateTimeHelper::TryParseDayOfWeek(text))
            return DateTimeHelper::GetResetDateTimeSpan(*day);
        return std::nullopt;
    case ShopConditionEnum::RefreshMonthly:
        if (const std::optional<int> day = TryParseInt(text))
            return DateTimeHelper::GetResetDateTimeSpan(*day);
        return std::nullopt;
    case ShopConditionEnum::RefreshSeasonal: return DateTimeHelper::GetResetGameModeDateTimeSpan(text);
    default: LOG.Error("not supported shop condition : {}", EnumName(condition)); return std::nullopt;
    }
}

std::optional<std::string> ShopConditionHelper::TryGetRefreshTimeStringFromShopCondition(ShopConditionEnum condition,
                                                                                         const JsonValue& value) {
    // Checked here although the call below checks it too, so that a null value is logged once and
    // not followed by the time span error.
    if (value.IsNull()) {
        LOG.Error("shop condition value is null");
        return std::nullopt;
    }
    const std::optional<TimeSpan> span = TryGetRefreshTimeSpanFromShopCondition(condition, value);
    if (!span) {
        LOG.Error("can't get time span with shopCondition : {} and value : {}", EnumName(condition), value.Text());
        return std::nullopt;
    }
    std::string text = DateTimeHelper::GetGenericDateTimeFormat(*span);
    // An empty formatted text is turned into no value, so callers have one case to test.
    if (text.empty())
        return std::nullopt;
    return text;
}

// True when at least one reset has passed since lastTime. A null value, an unparsable day or an
// unsupported condition gives false, the same as when no reset has passed.
bool ShopConditionHelper::IsPassRefreshTimeFromShopCondition(DateTime lastTime, ShopConditionEnum condition,
                                                             const JsonValue& value) {
    if (value.IsNull()) {
        LOG.Error("shop condition value is null");
        return false;
    }
    const std::string text = value.Text();
    switch (condition) {
    case ShopConditionEnum::RefreshDaily:
        return DateTimeHelper::GetPassedResetTime(lastTime, std::string_view(text)) > 0;
    // The other schedules are read as the refresh times are, and count their resets since the page was seen.
    case ShopConditionEnum::RefreshWeekly: {
        const std::optional<DayOfWeek> day = DateTimeHelper::TryParseDayOfWeek(text);
        return day && DateTimeHelper::GetPassedResetTime(lastTime, *day) > 0;
    }
    case ShopConditionEnum::RefreshMonthly: {
        const std::optional<int> day = TryParseInt(text);
        return day && DateTimeHelper::GetPassedResetTime(lastTime, *day) > 0;
    }
    // The seasonal call takes the text first and the time second, the reverse of the other
    // schedules.
    case ShopConditionEnum::RefreshSeasonal: return DateTimeHelper::GetPassedGameModeResetTime(text, lastTime) > 0;
    default: {
        constexpr Logger OTHER("ShopConditionHelper| TryGetRefreshTimeSpanFromShopCondition: ");
        OTHER.Error("not supported shop condition : {}", EnumName(condition));
        return false;
    }
    }
}

// The value's text is itself JSON, a list of steps in which each refresh already made moves on to
// the next price.
std::optional<ShopConditionHelper::RefreshInfo>
ShopConditionHelper::TryGetRefreshInfoFromShopCondition(const JsonValue& value, std::string_view campaignId) {
    if (value.IsNull()) {
        LOG.Error("shop condition value is null");
        return std::nullopt;
    }
    std::vector<RefreshStep> steps;
    try {
        steps = FromJson<std::vector<RefreshStep>>(value.Text());
    } catch (const JsonError&) {
        return std::nullopt;
    }
    // An empty list must leave here, since the clamp below would have an upper bound of -1 and
    // there would be no step to index.
    if (steps.empty())
        return std::nullopt;
    const int refreshCount = PlayerConditions().GetShopCampaignRefreshCount(campaignId);
    // The count is clamped to the list, so the last price repeats. With 3 steps, a count of 0
    // picks the first, 2 the third, and 5 still the third.
    const RefreshStep& step = steps[Clamp(refreshCount, 0, Count(steps) - 1)];
    const std::optional<int> currency = TryParseInt(step.Key);
    if (!currency) {
        LOG.Error("can't parse {} to int value ", step.Key);
        return std::nullopt;
    }
    // The refreshes left are not clamped: 3 steps and a count of 5 give -2, so test for less than
    // 1 and not for 0.
    return RefreshInfo{.refreshPrice = step.Value,
                       .refreshCurrency = CurrencyIdFromInt(*currency),
                       .availableRefreshLeft = Count(steps) - refreshCount,
                       .maxRefreshCount = Count(steps)};
}

std::optional<ShopConditionHelper::Limit> ShopConditionHelper::TryGetProductLimit(const PlayerProductPrice& product) {
    if (std::optional<Limit> limit = IsProductLimitPerAccount(product))
        return limit;
    return IsProductRestriction(product);
}

std::optional<ShopConditionHelper::Limit>
ShopConditionHelper::IsProductLimitPerAccount(const PlayerProductPrice& product) {
    // The condition's value is the id of the product that takes this one's place after purchase. A
    // missing, empty or non-string value means that there is no one-time limit.
    const std::optional<std::string> replacement =
        StringValue(product.ShopConditions, ShopConditionEnum::FirstTimePurchase);
    if (!replacement || replacement->empty())
        return std::nullopt;
    // The replacement id is filled in only once the product is bought. Before that the limit is 1
    // of 1 with no replacement, afterwards 0 of 1 with it.
    if (PlayerConditions().HasFirstTimePurchaseProduct(product.ProductId))
        return Limit{DEFAULT_MAX_PURCHASE_FOR_FIRST_TIME_PURCHASE, 0, *replacement};
    return Limit{DEFAULT_MAX_PURCHASE_FOR_FIRST_TIME_PURCHASE, DEFAULT_AVAILABLE_PURCHASE_FOR_FIRST_TIME_PURCHASE, {}};
}

std::optional<ShopConditionHelper::Limit> ShopConditionHelper::IsProductRestriction(const PlayerProductPrice& product) {
    const std::optional<std::string> restriction = StringValue(product.ShopConditions, ShopConditionEnum::Restriction);
    if (!restriction || restriction->empty())
        return std::nullopt;
    const std::optional<int> maximum = TryParseInt(*restriction);
    if (!maximum) {
        constexpr Logger LIMIT("ShopConditionHelper| TryGetProductLimit: ");
        LIMIT.Error("unable to set purchase product data due to failing to cast {} to an integer.", *restriction);
        return std::nullopt;
    }
    // A restriction of "5" with 2 bought gives 5 allowed and 3 left. With 7 bought it gives -2, as
    // nothing is clamped.
    return Limit{*maximum, *maximum - PlayerConditions().GetShopProductRestrictionCount(product.ProductId), {}};
}

bool ShopConditionHelper::IsProductReachLimit(const PlayerProductPrice& product, Limit* limit) {
    const std::optional<Limit> found = TryGetProductLimit(product);
    // The output is written in both cases, zeroed when no limit is found, so the caller never
    // keeps an old value.
    if (limit)
        *limit = found.value_or(Limit{});
    // Testing for less than 1 also covers a negative remainder.
    return !found || found->availablePurchaseLeft < 1;
}

} // namespace pellinor
