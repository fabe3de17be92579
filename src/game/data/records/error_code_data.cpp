/*
 * Pairs the members of an error code record with their data keys.
 */
#include "game/data/records/error_code_data.h"

namespace pellinor {

void ErrorCodeData::Describe(Fields& fields) {
    fields("id", ID);
    fields("module", Module);
    fields("code", Code);
    fields("class_name", ClassName);
    fields("title", Title);
    fields("message", Message);
    fields("localization_title", LocalizationTitleKey);
    fields("localization_text", LocalizationMessageKey);
    // Read separately, not joined from module and code. As strings, 012 and 0345 keep their
    // leading zeros.
    fields("error_code", ErrorCode);
}

} // namespace pellinor
