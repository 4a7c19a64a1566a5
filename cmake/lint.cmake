# The settings of a build directory whose compile commands clang-tidy can follow. Nothing is built there.

# Clang cannot read GCC's precompiled headers.
set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON CACHE BOOL "")

# Nor does it find the C++ library of Debian's MinGW-w64 by itself.
execute_process(COMMAND x86_64-w64-mingw32-g++-posix -print-file-name=include/c++
    OUTPUT_VARIABLE headers OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CMAKE_CXX_FLAGS "-nostdinc++ -isystem ${headers} -isystem ${headers}/x86_64-w64-mingw32" CACHE STRING "")
