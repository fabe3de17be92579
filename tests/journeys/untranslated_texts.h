#pragma once

#include "engine/core/json.h"
#include "engine/core/text.h"
#include "support/engine/assets_dir.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pellinor {

/// The lines of a screen `tree` whose label is a text key, names a missing one, or, when `isThai`, is the English of a
/// text that has a Thai text of its own.
inline std::vector<std::string> UntranslatedTexts(const std::string& tree, bool isThai) {
    struct Texts {
        std::set<std::string> keys;
        std::set<std::string> english;
    };
    static const Texts table = [] {
        Texts read;
        // The start-up's own texts come with the program, the rest with the downloaded content.
        for (const char* folder : {"packaged/texts", "texts"}) {
            for (const auto& file : std::filesystem::directory_iterator(AssetsDir() / folder)) {
                std::ifstream stream(file.path());
                const std::string document{std::istreambuf_iterator<char>(stream), {}};
                for (const auto& [key, languages] : JsonValue::Parse(document).Members()) {
                    read.keys.insert(key);
                    const std::string english = languages["EN"].Text(), thai = languages["TH"].Text();
                    if (!thai.empty() && thai != english)
                        read.english.insert(english);
                }
            }
        }
        return read;
    }();
    std::vector<std::string> faults;
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find('"'), close = line.rfind('"');
        if (open == line.npos || close <= open)
            continue;
        const std::string text = line.substr(open + 1, close - open - 1);
        if (text.starts_with("[!]") || table.keys.contains(text))
            faults.push_back(Trim(line) + " shows a text key");
        else if (isThai && table.english.contains(text))
            faults.push_back(Trim(line) + " is English");
    }
    return faults;
}

} // namespace pellinor
