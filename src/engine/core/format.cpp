/*
 * Fills composite formats such as "{0,5:n0}" with arguments. FormatList copies plain text and
 * hands what stands between braces to FillItem, which picks the argument, has it written and pads
 * it. For most number formats the number becomes a Decimal and the format a Picture, and Draw
 * rounds the one and lays it out by the other. A stray brace, an unusable item or a picture
 * without digit places ends in a FormatError.
 */
#include "engine/core/format.h"

#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int FLOAT_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;
constexpr int MAX_PRECISION = 99;
constexpr int MAX_WIDTH = 1000;

/// A number as decimal digits, so that rounding works on what a reader sees and not on the binary value.
struct Decimal {
    bool isNegative = false;
    std::string digits;
    /// How many of the digits stand before the point; may lie beyond either end.
    int point = 0;

    static Decimal From(int64_t number) {
        // Dropping the sign from the text avoids negating the number, which would overflow for the
        // smallest int64_t.
        const std::string digits = TrimStart(std::to_string(number), "-");
        return {number < 0, digits, int(digits.size())};
    }

    static Decimal From(double number, int significantDigits) {
        // 1234.5 at 7 digits prints as 1.234500e+03, giving digits 1234500 and point 4; 0.05 gives
        // 5000000 and point -1.
        const auto parts = Split(fmt::format("{:.{}e}", std::abs(number), significantDigits - 1), 'e');
        return {number < 0, Replace(parts[0], ".", ""), ParseInt(parts[1]) + 1};
    }

    char At(int index) const { return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0'; }

    /// Halves go away from zero.
    void Round(int places) {
        const bool isRoundedUp = At(point + places) >= '5';
        // For 0.005 at 2 places the cut leaves no digits, so the loop has nothing to raise and the
        // carry below makes "1" with point -1, which is 0.01.
        digits.resize(size_t(std::max(point + places, 0)), '0');
        if (!isRoundedUp)
            return;
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
        }
        // Only nines were left, if anything: 9.99 at 1 place turns 99 into 00, then into 100 with
        // point 2, which is 10.0.
        digits.insert(0, "1");
        ++point;
    }
};

struct Picture {
    std::string_view prefix = {};
    std::string_view suffix = {};
    int minWholeDigits = 1;
    int minPlaces = 0;
    int maxPlaces = 0;
    bool isGrouped = false;
    bool isPercent = false;
};

std::string Draw(Decimal number, const Picture& picture) {
    // Done before rounding, so that places count in the percentage: 0.1234 at 1 place gives 12.3.
    if (picture.isPercent)
        number.point += 2;
    number.Round(picture.maxPlaces);

    std::string whole;
    for (int i = 0; i < number.point; ++i)
        whole += number.At(i);
    // Zeros are stripped before padding, so a picture without a '0' before the point writes 0.5 as
    // .5.
    whole = fmt::format("{:0>{}}", TrimStart(whole, "0"), picture.minWholeDigits);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4 and
    // then at 1.
    for (int i = int(whole.size()) - 3; picture.isGrouped && i > 0; i -= 3)
        whole.insert(size_t(i), ",");

    std::string fraction;
    for (int i = 0; i < picture.maxPlaces; ++i)
        fraction += number.At(number.point + i);
    fraction = fmt::format("{:0<{}}", TrimEnd(fraction, "0"), picture.minPlaces);

    // Looked at after rounding, so -0.001 at 2 places is written 0.00 without a sign.
    const bool hasSign = number.isNegative && number.digits.find_first_not_of('0') != std::string::npos;
    return fmt::format("{}{}{}{}{}{}", hasSign ? "-" : "", picture.prefix, whole, fraction.empty() ? "" : ".", fraction,
                       picture.suffix);
}

Picture ReadCustomPicture(std::string_view format) {
    const size_t first = format.find_first_of("0#.");
    const size_t last = format.find_last_of("0#");
    if (last == format.npos)
        throw FormatError(fmt::format("Unknown number format '{}'", format));
    const std::string_view body = format.substr(first, last + 1 - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    // Without a point, the whole part is the entire body; the clamp then yields an empty fraction
    // where substr would throw.
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    // "#,##0.0# kg" gives the suffix " kg", at least one whole digit, grouping, and 1 to 2 places.
    // When the fraction has no '0', rfind returns npos and adding 1 wraps to 0.
    return {.prefix = format.substr(0, first),
            .suffix = format.substr(last + 1),
            .minWholeDigits = int(std::ranges::count(whole, '0')),
            .minPlaces = int(fraction.rfind('0') + 1),
            .maxPlaces = int(fraction.size()),
            .isGrouped = ContainsText(whole, ","),
            .isPercent = ContainsText(format, "%")};
}

// The format must not be empty; WriteInteger and WriteReal deal with that case first.
std::optional<int> TryReadPrecision(std::string_view format, int fallback) {
    const auto precision = format.size() == 1 ? fallback : TryParseInt(format.substr(1));
    return precision && *precision >= 0 && *precision <= MAX_PRECISION ? precision : std::nullopt;
}

Picture ReadPicture(std::string_view format) {
    const char letter = ToUpper(format).front();
    const auto digits = TryReadPrecision(format, letter == 'D' ? 1 : 2);
    if (digits && letter == 'D')
        return {.minWholeDigits = std::max(*digits, 1)};
    // A letter followed by something other than a digit count is read as a picture, so "Draft 0"
    // keeps its D in the prefix.
    if (!digits || (letter != 'F' && letter != 'N' && letter != 'P'))
        return ReadCustomPicture(format);
    const bool isPercent = letter == 'P';
    return {.suffix = isPercent ? "%" : "",
            .minPlaces = *digits,
            .maxPlaces = *digits,
            .isGrouped = letter != 'F',
            .isPercent = isPercent};
}

std::string WriteInteger(int64_t number, std::string_view format) {
    if (format.empty())
        return std::to_string(number);
    if (format.front() != 'x' && format.front() != 'X')
        return Draw(Decimal::From(number), ReadPicture(format));
    const std::string hex = fmt::format("{:0{}x}", number, TryReadPrecision(format, 1).value_or(1));
    return format.front() == 'X' ? ToUpper(hex) : hex;
}

std::string WriteReal(double number, int significantDigits, std::string_view format) {
    // NaN and infinity have no exponent for Decimal::From to split on, so they are written here
    // whatever the format.
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0 ? "Infinity" : "-Infinity";
    // The comparison also catches negative zero, which fmt would write as -0.
    if (format.empty())
        return number == 0 ? "0" : fmt::format("{:.{}G}", number, significantDigits);
    return Draw(Decimal::From(number, significantDigits), ReadPicture(format));
}

std::string FillItem(std::string_view item, std::span<const FormatArg> args) {
    const std::string_view head = item.substr(0, item.find(':'));
    const auto numbers = Split(head, ',');
    const int index = TryParseInt(numbers[0]).value_or(-1);
    // A missing width becomes 0, meaning no padding, while an unreadable one is null and is
    // rejected below.
    const auto width = numbers.size() > 1 ? TryParseInt(numbers[1]) : 0;
    if (index < 0 || size_t(index) >= args.size() || !width || *width < -MAX_WIDTH || *width > MAX_WIDTH) {
        throw FormatError(fmt::format("Cannot fill {{{}}} from {} arguments", item, args.size()));
    }
    const std::string text = args[size_t(index)].Write(item.substr(std::min(head.size() + 1, item.size())));
    // Text longer than the width is kept whole. A negative width aligns left: "ab" at -5 gets
    // three spaces after it.
    const std::string padding(size_t(std::max(std::abs(*width) - Utf16Length(text), 0)), ' ');
    return *width < 0 ? text + padding : padding + text;
}

} // namespace

std::string FormatArg::Write(std::string_view numberFormat) const {
    if (const auto* number = std::get_if<int64_t>(&value))
        return WriteInteger(*number, numberFormat);
    if (const auto* number = std::get_if<float>(&value))
        return WriteReal(double(*number), FLOAT_DIGITS, numberFormat);
    if (const auto* number = std::get_if<double>(&value))
        return WriteReal(*number, DOUBLE_DIGITS, numberFormat);
    return std::get<std::string>(value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            result += c;
        } else if (format.substr(i + 1).starts_with(c)) {
            // Steps over the second brace, so "{{0}}" comes out as {0} and takes no argument.
            result += format[++i];
        } else {
            const size_t end = format.find('}', i);
            if (c == '}' || end == format.npos)
                throw FormatError(fmt::format("Stray brace at {} in '{}'", i, format));
            result += FillItem(format.substr(i + 1, end - i - 1), args);
            // The loop's own increment then passes the closing brace.
            i = end;
        }
    }
    return result;
}

std::string FormatList(std::string_view format, const std::vector<std::string>& args) {
    // The temporary vector lives until the call returns, which is as long as the span needs it.
    return FormatList(format, std::vector<FormatArg>(args.begin(), args.end()));
}

} // namespace engine
