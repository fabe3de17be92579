#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// What the player is told for a seven-digit error code: three digits of module, four of code.
struct ErrorCodeData {
    void Describe(Fields& fields);

    std::string ID;
    std::string Module;
    std::string Code;
    std::string ClassName;
    std::string Title;
    std::string Message;
    std::string LocalizationTitleKey;
    std::string LocalizationMessageKey;
    std::string ErrorCode;
};

} // namespace pellinor
