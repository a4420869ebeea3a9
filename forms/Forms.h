#pragma once
// The three windows of the program and the project that starts them.

#include "model/Description.h"

namespace korvello::forms {

extern const FormDesc Form1; // the main window
extern const FormDesc Form2; // the splash window, the start-up window
extern const FormDesc Form3; // the sponsorship page

extern const Project kProject;

} // namespace korvello::forms
