# -DKORVELLO_SANITIZE=ON builds everything, the artwork program that the build
# runs included, with AddressSanitizer (LeakSanitizer comes with it on Linux)
# and UndefinedBehaviorSanitizer. Any report fails the program that made it:
# errors abort, leaks found at exit give exit code 23.
#
# Every program built here gets its sanitizer options compiled in, so tests
# and the build's own steps need no environment. The leak suppressions name
# only leaks inside system libraries that outlive the program on purpose;
# the program's own code has none.

option(KORVELLO_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KORVELLO_SANITIZE)
    # GCC 12's null checks (null, nonnull-attribute, returns-nonnull-attribute)
    # imply -fno-delete-null-pointer-checks, under which a pointer into a
    # constexpr table can no longer be tested against null in a constant
    # expression, so static_asserts over the picture table stop compiling.
    # AddressSanitizer reports a null dereference as a SEGV with its stack.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,nonnull-attribute,returns-nonnull-attribute
                        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Lets a test leave out what only makes sense without the sanitizers,
    # such as peak memory, which the freed blocks kept in quarantine inflate.
    add_compile_definitions(KORVELLO_SANITIZED)

    set(suppressions ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
    set(defaults_source ${CMAKE_BINARY_DIR}/sanitizer-defaults.cpp)
    file(CONFIGURE OUTPUT ${defaults_source} CONTENT [[
// Written by cmake/Sanitizers.cmake: the sanitizers' options for every
// program of this build, read by the sanitizer runtime before main.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:detect_stack_use_after_return=1"; }
const char* __lsan_default_options() { return "suppressions=@suppressions@:print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
]] @ONLY)
    add_library(korvello_sanitizer_defaults INTERFACE)
    # Executables only: Qt's resource objects reach every executable too.
    target_sources(korvello_sanitizer_defaults INTERFACE
                   $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${defaults_source}>)
    # Every target made after this point links it, so gets the file above.
    link_libraries(korvello_sanitizer_defaults)
endif()
