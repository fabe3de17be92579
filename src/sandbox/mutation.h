#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sandbox {

/// A text with one change in it, and what the change was, such as "a huge number at /data/Wallet/SoftCurrency".
struct Mutation {
    std::string text;
    std::string change;
};

/// Changes one thing in a reply, a push, a document or a stored file, as `seed` draws it. In JSON it picks one value,
/// the JSON inside a text (plain, or Base64 of gzip) included, and gives it another type, removes it, makes a number
/// huge, negative or fractional, a text empty, very long or not UTF-8, or an array empty or longer by a stray element;
/// or it cuts the whole text short. Anything else has its bytes cut short, changed or made not UTF-8. The same text
/// and seed always give the same change.
Mutation Mutate(std::string_view text, std::uint64_t seed);

} // namespace sandbox
