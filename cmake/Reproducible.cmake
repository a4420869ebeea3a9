# The Windows and the browser builds give the same bytes from any folder at any time, as
# Debian's package build does through dpkg-buildflags: no source or build
# folder in the objects, no link time in the executable's header, and one
# date for whatever asks the compiler for "now" (__DATE__): SOURCE_DATE_EPOCH
# from the environment, or else the last commit's time.

set(source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(source_date_epoch STREQUAL "")
    execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(source_date_epoch STREQUAL "")
    message(FATAL_ERROR "Set SOURCE_DATE_EPOCH: without it or a git history the build has no fixed date")
endif()
set(KORVELLO_SOURCE_DATE_EPOCH ${source_date_epoch})

add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_link_options(LINKER:--no-insert-timestamp)
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KORVELLO_SOURCE_DATE_EPOCH})
