#pragma once
// A window or a control by name. Handlers get them from the compile-time
// lookups of model/Names.h, so every name they hold exists.

#include <string_view>

namespace korvello {

struct FormRef {
    std::string_view name;
    constexpr bool operator==(const FormRef&) const = default;
};

struct ControlRef {
    std::string_view form;
    std::string_view name;
};
// A tabbed container, whose current tab can be set.
struct TabsRef : ControlRef {};
// A timer, whose interval can be set.
struct TimerRef : ControlRef {};

} // namespace korvello
