#include "forms/Forms.h"

#include <array>

namespace korvello::forms {

namespace {
constexpr std::array<const FormDesc*, 3> kForms{&Form1, &Form2, &Form3};
} // namespace

// The run begins by showing the splash window; everything after that happens
// in handlers.
const Project kProject{.forms = kForms, .startupForm = "Form2"};

} // namespace korvello::forms
