/*
 * Decodes form fields and gives access to the parts of a request, and builds the two kinds of
 * failure response. Read appends each decoded name and value to one shared text and records where
 * they end; indexing, iteration and the field lookups of a request all cut their views from that
 * text by these offsets.
 */
#include "sandbox/http.h"

#include "sandbox/util/encoding.h"
#include "sandbox/util/json.h"
#include "sandbox/util/time.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace sandbox {

namespace {

bool IsSameIgnoringCase(std::string_view one, std::string_view other) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    return std::ranges::equal(one, other,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

/// Decodes a piece of a form after `text`: "+" is a blank and "%" with two hexadecimal digits a byte.
void AppendDecoded(std::string& text, std::string_view piece) {
    for (std::size_t at = 0; at < piece.size(); ++at) {
        unsigned char byte = 0;
        const char* digits = piece.data() + at + 1;
        // Both digits must lie within the piece and be hexadecimal. Otherwise the "%" is kept as
        // it stands, as in "%4" or "%zz", and the characters after it are read normally.
        if (piece[at] == '%' && at + 2 < piece.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            text += char(byte);
            // Skips the two digits; the loop itself steps past the "%".
            at += 2;
        } else {
            text += piece[at] == '+' ? ' ' : piece[at];
        }
    }
}

} // namespace

void FormFields::Read(std::string_view encoded) {
    // Offsets are stored in 32 bits. Decoding never lengthens a text, so checking the encoded size
    // is enough, and it happens before anything is changed.
    if (text.size() + encoded.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A form is too long.");
    }
    // Counted first, so that the list takes its room once rather than growing through copies of itself.
    std::size_t count = 0;
    for (std::size_t start = 0; start < encoded.size();) {
        // Without a further "&" the piece runs to the end of the text.
        const auto end = std::min(encoded.find('&', start), encoded.size());
        count += end > start;
        start = end + 1;
    }
    ends.reserve(ends.size() + count);
    text.reserve(text.size() + encoded.size());
    for (std::size_t start = 0; start < encoded.size();) {
        const auto end = std::min(encoded.find('&', start), encoded.size());
        if (end > start) {
            const std::string_view pair = encoded.substr(start, end - start);
            // The first "=" splits the pair, so "a=b=c" has the value "b=c". Without one, the
            // whole piece is the name and the value is empty; the clamp below keeps substr from
            // throwing then.
            const auto equals = std::min(pair.find('='), pair.size());
            AppendDecoded(text, pair.substr(0, equals));
            const auto nameEnd = std::uint32_t(text.size());
            AppendDecoded(text, pair.substr(std::min(equals + 1, pair.size())));
            // "a=1&bc=2" read into an empty form gives the text "a1bc2" with the ends {1, 2} and
            // {4, 5}.
            ends.push_back({nameEnd, std::uint32_t(text.size())});
        }
        start = end + 1;
    }
}

// The index must be below size(), as it is not checked. The views point into `text`, so a later
// Read may leave them dangling.
FormFields::Field FormFields::operator[](std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends[index - 1].value;
    const std::string_view all = text;
    return {all.substr(start, ends[index].name - start),
            all.substr(ends[index].name, ends[index].value - ends[index].name)};
}

FieldList FormFields::List() const {
    FieldList list;
    list.reserve(size());
    for (const auto& [name, value] : *this) {
        list.emplace_back(name, value);
    }
    return list;
}

std::vector<std::string> Request::Fields(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : fields) {
        if (IsSameIgnoringCase(key, name)) {
            values.emplace_back(value);
        }
    }
    return values;
}

std::string Request::Field(std::string_view name) const {
    const auto found = std::ranges::find_if(
        fields, [&](const FormFields::Field& field) { return IsSameIgnoringCase(field.first, name); });
    // The iterator defines no arrow operator, hence the explicit dereference.
    return found == fields.end() ? "" : std::string((*found).second);
}

// The lookup is exact and the headers are keyed in lower case, so the name must be given in lower
// case.
std::string Request::Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

std::string Request::BearerToken() const {
    constexpr std::string_view SCHEME = "Bearer ";
    const std::string header = Header("authorization");
    return header.starts_with(SCHEME) ? header.substr(SCHEME.size()) : "";
}

Response Response::Error(unsigned status, std::string message) {
    return {.status = status, .body = std::move(message), .contentType = "text/plain; charset=utf-8"};
}

Response Response::Refusal(std::string_view errorCode, std::string_view reason, Time now) {
    // The status stays 200: a refusal shows only in the body, which has the same keys as that of a
    // successful call.
    return {.body = ToText(Object{{"isSuccess", false},
                                  {"errorCode", errorCode},
                                  {"error", reason},
                                  {"server_time", ToTicks(now)},
                                  {"data", nullptr}})};
}

} // namespace sandbox
