#pragma once

#include "game/foundation/prelude.h"

#include <stdexcept>

namespace pellinor {

/// The columns of an enumeration of states: the key of each state in its controller.
struct StateTypeColumns {
    int TypeIndex;
};
/// The columns of an enumeration whose members are listed in an order of their own.
struct SortableColumns {
    int SortOrder;
};

/// The publisher's web links. A member's text is also its link id in the terms.
STRING_ENUM(URLEnum, (TermsURLEn, "terms_url_en"), (TermsURLTh, "terms_url_th"), (PrivacyURLEn, "privacy_url_en"),
            (PrivacyURLTh, "privacy_url_th"), (FacebookURL, "facebook_url"), (DiscordURL, "discord_url"),
            (YoutubeURL, "youtube_url"), (RedeemCodeURL, "redeem_code_url"));

/// Queries over the members of a string enumeration, in declaration order.
namespace VNStringEnumExtension {

template <class T, class Predicate>
std::vector<T> GetMembers(Predicate predicate) {
    return Filter(T::Members(), predicate);
}

/// Throws when no member matches.
template <class T, class Predicate>
T GetMember(Predicate predicate) {
    if (const T member = FirstOrDefault(T::Members(), predicate))
        return member;
    throw std::out_of_range("No matching member of " + TypeName<T>());
}

template <class T, class Predicate>
bool IsMember(std::string_view text, Predicate predicate) {
    return !GetMembers<T>([&](T member) { return predicate(member, text); }).empty();
}

} // namespace VNStringEnumExtension
} // namespace pellinor
