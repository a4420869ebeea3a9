#pragma once
// A behaviour table's path, "Form1/SSTab2/tab 3", as its form, its control
// and what lies after, for the drivers that read it without a toolkit.

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

namespace korvello::behaviour {

struct Path {
    std::string_view form;
    std::string_view control;
    std::string_view rest;

    explicit Path(std::string_view path)
    {
        const auto first = path.find('/');
        form = path.substr(0, first);
        if (first == std::string_view::npos)
            return;
        const std::string_view after = path.substr(first + 1);
        const auto second = after.find('/');
        control = after.substr(0, second);
        if (second != std::string_view::npos)
            rest = after.substr(second + 1);
    }

    // The number after `word` ("tab ", "panel "), which the rest must start
    // with; -1 for none.
    int numberAfter(std::string_view word) const
    {
        int number = -1;
        const std::string_view digits = rest.substr(std::min(word.size(), rest.size()));
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        const bool whole = rest.starts_with(word) && !digits.empty() && end == digits.data() + digits.size();
        return whole && error == std::errc() ? number : -1;
    }
};

} // namespace korvello::behaviour
