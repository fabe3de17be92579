/*
 * Turns an objective's type and raw parameters into display text. The parameters are first
 * converted to the pieces that the type's text takes, then handed to the localisation helper.
 */
#include "game/combat/battle/objective_localization_helper.h"

#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"

#include <charconv>
#include <cmath>

namespace pellinor::ObjectiveLocalizationHelper {

namespace {

constexpr Logger LOG("ObjectiveLocalizationHelper| ");

std::optional<double> ParseSeconds(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, seconds);
    // The whole text must be a number, so "90s" is refused. The finite test is needed because
    // from_chars also reads "inf" and "nan".
    if (error != std::errc() || rest != end || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

} // namespace

std::string GetLocalizedObjective(GameConditionEnum objectiveType, const std::vector<std::string>& parameters) {
    return LocalizationHelper::GetLocalizedString(objectiveType->LocalizationDesc,
                                                  GetParamBasedOnObjectiveType(objectiveType, parameters));
}

std::vector<std::string> GetParamBasedOnObjectiveType(GameConditionEnum type,
                                                      const std::vector<std::string>& parameters) {
    if (parameters.empty())
        return {};
    // These types take no values, so parameters given for them are dropped without an error.
    if (type == GameConditionEnum::KillAllEnemies || type == GameConditionEnum::NoDeathCharacter)
        return {};
    if (type != GameConditionEnum::ClearTimeAtMost) {
        LOG.Error("GetParamBasedOnObjectiveType: No handle case for type {}", type);
        return {};
    }
    std::vector<std::string> texts;
    for (const std::string& parameter : parameters) {
        const std::optional<double> seconds = ParseSeconds(parameter);
        if (!seconds) {
            LOG.Error("GetParamBasedOnObjectiveType: time limit '{}' is not a number", parameter);
            // One bad parameter discards the texts already built, so the caller gets complete
            // pairs or nothing.
            return {};
        }
        // Whole minutes, so that an hour reads "60" and not "0".
        const long long total = static_cast<long long>(std::floor(*seconds));
        // Each parameter adds two texts, minutes first: "95.7" is floored to 95 and gives "1" and
        // "35".
        texts.push_back(fmt::format("{}", total / 60));
        texts.push_back(fmt::format("{:02}", total % 60));
    }
    return texts;
}

} // namespace pellinor::ObjectiveLocalizationHelper
