#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Composite formats, for texts that come from data. Texts written in code use fmt.
//
//     Format("{0} costs {1:n0}", name, 12500);   // "Sword costs 12,500"
//     ToText(0.5f, "0.00");                      // "0.50"
namespace engine {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One argument of a composite format: a text, a boolean, a number, or anything with a ToString().
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::string text) : value(std::move(text)) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(const char* text) : value(std::string(text)) {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    template <std::same_as<bool> T>
    FormatArg(T flag) : value(std::string(flag ? "True" : "False")) {}
    template <class T>
        requires((std::integral<T> && !std::same_as<T, bool>) || std::is_enum_v<T>)
    FormatArg(T number) : value(static_cast<int64_t>(number)) {}
    template <class T>
        requires requires(const T& object) { object.ToString(); }
    FormatArg(const T& object) : value(std::string(object.ToString())) {}

    /// The number format is D, F, N, P or X with an optional digit count, or a picture such as "00" or "#,##0.##".
    /// Without one a float has 7 significant digits and a double 15. Texts ignore it.
    std::string Write(std::string_view numberFormat = {}) const;

    bool operator==(const FormatArg&) const = default;

private:
    std::variant<std::string, int64_t, float, double> value;
};

/// Fills each {index[,width][:numberFormat]}; doubled braces stand for themselves. Throws FormatError for a stray brace
/// or an index without an argument.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
std::string FormatList(std::string_view format, const std::vector<std::string>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::vector<FormatArg>{FormatArg(args)...});
}

inline std::string ToText(const FormatArg& value, std::string_view numberFormat = {}) {
    return value.Write(numberFormat);
}

} // namespace engine
