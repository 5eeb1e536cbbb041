# 32-bit Linux, for running the audio layers' tests as 32-bit code under qemu-i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# GoogleTest, built for this target by scripts/test-windows, lies outside the root.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# CTest runs the programs, and their test discovery, through the emulator. Linked dynamically, a 32-bit
# program hangs under qemu-i386 as soon as it starts a thread; linked statically, it runs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
# The allocation watch of the tests replaces malloc and free, which the static C library defines as well;
# its own come first. The 64-bit build links dynamically, and would show any other name defined twice.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--allow-multiple-definition")
