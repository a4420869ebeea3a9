# Cross-compiling for 64-bit Windows on Debian with mingw-w64:
#
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake -DKORVELLO_ARTWORK=...
#
# The posix thread model (Debian package g++-mingw-w64-x86-64-posix) gives
# std::thread and std::mutex through winpthreads, linked statically. ctest
# runs the Windows test programs under Wine, through tests/wine/run.sh.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Headers and libraries only from the Windows sysroot; programs (makensis,
# the build machine's tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run.sh)
