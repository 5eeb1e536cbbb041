# 32-bit Windows, with Debian's MinGW-w64 (the posix thread model, for std::thread and std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
include(${CMAKE_CURRENT_LIST_DIR}/windows-common.cmake)

# The host calls the effect's functions, and the system our window procedures and threads, with the stack
# aligned to 4 bytes only: every function that keeps SSE values on the stack aligns it itself.
string(APPEND CMAKE_CXX_FLAGS_INIT " -mincoming-stack-boundary=2")
