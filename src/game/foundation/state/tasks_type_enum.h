#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

struct TasksTypeColumns {
    int TypeIndex;
    std::string_view HeaderLocalizationKey;
    std::string_view TagLocalizationKey;
};

/// The kinds of task. The first three are also the tabs of the tasks menu; the others belong to special events.
// clang-format off
STRING_ENUM_WITH(TasksTypeEnum, TasksTypeColumns,
    (Daily, "Daily", 0, "task/header/daily", "task/list/node/daily"),
    (Weekly, "Weekly", 1, "task/header/weekly", "task/list/node/weekly"),
    (Achievement, "Achievement", 2, "task/header/achievement", ""),
    (Campaign, "Campaign", 3, "", "task/list/node/event"),
    (Beginner, "Beginner", 4, "", "task/list/node/beginner-task"));
// clang-format on

} // namespace pellinor
