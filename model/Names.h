#pragma once
// Windows and controls as handlers name them. A name is looked up in the
// form's description while the program is compiled: a handler that names a
// control its form lacks, or a control of the wrong kind, does not compile.

#include "model/Description.h"
#include "model/Refs.h"

#include <string_view>

namespace korvello {

namespace naming {

// Reached only while compiling a misspelled name: calling a function that is
// not constexpr stops the compilation there, naming this function.
inline void noSuchControlInThisForm() {}

consteval const ControlDesc& find(const FormDesc& form, std::string_view name, Kind kind, bool anyKind)
{
    for (const ControlDesc& control : form.controls)
        if (control.name == name && (anyKind || control.kind() == kind))
            return control;
    noSuchControlInThisForm();
    return form.controls.front();
}

} // namespace naming

consteval FormRef form(const FormDesc& form) { return {form.name}; }

consteval ControlRef control(const FormDesc& form, std::string_view name)
{
    return {form.name, naming::find(form, name, Kind::PictureBox, true).name};
}

consteval TabsRef tabs(const FormDesc& form, std::string_view name)
{
    return {{form.name, naming::find(form, name, Kind::TabbedContainer, false).name}};
}

consteval TimerRef timer(const FormDesc& form, std::string_view name)
{
    return {{form.name, naming::find(form, name, Kind::Timer, false).name}};
}

} // namespace korvello
