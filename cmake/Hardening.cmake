# The distribution's hardening, as `dpkg-buildflags` gives it with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all: position-independent executables,
# full RELRO (the relocation tables read-only and every symbol bound at start),
# stack protector on functions with arrays or address-taken locals, checked
# string and memory calls where the compiler knows the buffer's size, and
# format strings that cannot be used as attacks.
#
# A Windows executable (PE) has no RELRO, and its linker rejects the ELF
# flags; it gets the loader's own counterparts instead: a relocatable image
# placed anywhere in the 64-bit address space (ASLR with high entropy) and
# data that cannot be executed (NX). The stack protector's checks come from a
# library there, so the link needs the flag as well as the compiler.
#
# On CI (CI=true in the environment, or -DKORVELLO_WERROR=ON) every warning
# fails the build.

add_compile_options(-Wformat -Werror=format-security)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_compile_options(-fstack-protector-strong)
    add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    # WebAssembly keeps return addresses on a stack of its own, out of the
    # program's memory, so there is no canary to guard them (nor a guard
    # value in emscripten's C library); it has no loader that places or
    # relocates code, and the browser's sandbox bounds its memory.
else()
    add_compile_options(-fstack-protector-strong)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# _FORTIFY_SOURCE does nothing without optimisation (glibc warns about it),
# and under AddressSanitizer its checked calls would hide the calls that the
# sanitizer intercepts. The compiler applies -D and -U in the order of its
# command line, where CMake puts definitions before options, so both go in as
# options: first -U, for any level the environment's flags set, then -D.
if(NOT KORVELLO_SANITIZE)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()

option(KORVELLO_WERROR "Treat every compiler warning as an error" OFF)
if(KORVELLO_WERROR OR "$ENV{CI}" STREQUAL "true")
    add_compile_options(-Werror)
endif()
