# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model). The programs
# and the test suites run here through Wine, each in a private prefix under the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kresto_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kresto_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kresto_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kresto_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${kresto_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing beside the programs but the DLLs that every Windows has: the compiler's runtime, the
# C++ library and the thread library go into each executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Every program started by CTest or by a build step runs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
