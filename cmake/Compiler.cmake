set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Every layer ends up in the plug-in, which shows the host nothing but its entry.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)

# The same arithmetic, and so the same sound, on every target.
add_compile_options(-ffp-contract=off)

# For what runs before the processor has been checked, where a 32-bit target compiles the rest for SSE2.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(TESSAVILAN_FIRST_CODE_OPTIONS -mno-sse2 -mfpmath=387)
endif()

if(TESSAVILAN_SANITIZE)
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer
        -fsanitize=${TESSAVILAN_SANITIZE} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TESSAVILAN_SANITIZE})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
