/*
 * Turns JSON and CSV text into values, and sets of texts into JSON. For CSV, the path overload
 * reads a file and cuts it into lines, the line overload takes column names from the first line,
 * and SplitLine cuts a line into the fields of a row. The set and boolean readers take JSON that
 * is already parsed and throw JsonError for a shape they do not accept.
 */
#include "game/foundation/text/json_helper.h"

#include "engine/core/text.h"
#include "game/foundation/logging.h"
#include "game/foundation/text/encryption.h"

#include <fstream>

namespace pellinor {
namespace {

constexpr char SEPARATOR = ',';
constexpr char QUOTE = '"';

// Without a pair of quotes the field comes back untrimmed, so its outer spaces survive. The size
// check keeps a lone quote from counting as both ends.
std::string RemoveQuote(const std::string& field) {
    const std::string trimmed = Trim(field);
    const bool isQuoted = trimmed.size() >= 2 && trimmed.front() == QUOTE && trimmed.back() == QUOTE;
    return isQuoted ? trimmed.substr(1, trimmed.size() - 2) : field;
}

} // namespace

void JsonHelper::Vector3S::Describe(Fields& fields) {
    fields("x", x);
    fields("y", y);
    fields("z", z);
}

std::string JsonHelper::DecompressToJson(std::string_view data) {
    return Compression::GZipDecompressBase64AsString(data);
}

void JsonHelper::LogFailure(const std::exception& exception) {
    Logger::Named("JsonHelper").Error("FromJson has exception: {}", exception.what());
}

std::string CustomHashSetConverter::WriteJson(const Set<std::string>& texts) {
    Map<std::string, std::string> members;
    for (const std::string& text : texts)
        members[text] = text;
    return ToJson(members);
}

Set<std::string> CustomHashSetConverter::ReadJson(const JsonValue& value) {
    if (!value.IsObject())
        throw JsonError("A set of texts must be an object");
    // Only the names are read back; the values that WriteJson repeats are ignored.
    return Set<std::string>(value.Members().Keys());
}

bool BoolJsonConverter::ReadJson(const JsonValue& value) {
    if (value.IsArray() || value.IsObject())
        throw JsonError(value.IsArray() ? "Unsupported Type: Array" : "Unsupported Type: Object");
    if (value.IsNumber() && !value.IsInteger())
        throw JsonError("Unsupported Type: Double");
    const std::string text = ToLower(value.Text());
    // Other text, such as "yes" or "2", reads as false instead of failing.
    return text == "1" || text == "y" || text == "true";
}

JsonValue CSVParser::ParseCSV(const std::string& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + filePath);
    return ParseCSV(SplitNonEmpty(std::string(std::istreambuf_iterator<char>(file), {}), "\r\n"));
}

JsonValue CSVParser::ParseCSV(const std::vector<std::string>& lines) {
    const std::vector<std::string> columns = SplitLine(lines.empty() ? "" : lines.front());
    std::vector<Map<std::string, std::string>> rows;
    for (size_t line = 1; line < lines.size(); ++line) {
        if (lines[line].empty())
            continue;
        const std::vector<std::string> fields = SplitLine(lines[line]);
        auto& row = rows.emplace_back();
        // A short row lacks its last members, and fields beyond the last column are dropped.
        for (size_t i = 0; i < std::min(fields.size(), columns.size()); ++i) {
            if (!row.TryAdd(columns[i], fields[i]))
                throw std::invalid_argument("Two columns are named " + columns[i]);
        }
    }
    return JsonValue::From(rows);
}

std::vector<std::string> CSVParser::SplitLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool isInQuotes = false;
    bool isQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside a quoted field stands for one: the second is skipped and the
        // quoted state stays as it was. So "say ""hi""" becomes say "hi" once RemoveQuote has
        // taken the outer pair.
        if (c == QUOTE && line.substr(i + 1).starts_with(QUOTE)) {
            ++i;
        } else if (c == QUOTE) {
            isInQuotes = !isInQuotes;
            isQuoted = true;
        }
        const bool isSeparator = c == SEPARATOR && !isInQuotes;
        if (!isSeparator)
            field += c;
        if (isSeparator || i + 1 == line.size()) {
            fields.push_back(isQuoted ? RemoveQuote(field) : field);
            field.clear();
            isQuoted = false;
        }
    }
    return fields;
}

} // namespace pellinor
