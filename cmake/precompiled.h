// Third-party headers that nearly every file needs. Nothing of the project belongs here: the compiled form is shared
// between checkouts.
#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#ifdef PELLINOR_TESTS
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
