# tessavilan_layer(NAME [USES layer...] [SOURCES file...])
#
# Makes the library tessavilan_NAME of the current folder. src/ is on nobody's include path: each layer is
# reached through a folder that holds a link to it alone, so an include against the order does not compile.
function(tessavilan_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;SOURCES")
    set(root ${PROJECT_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    list(TRANSFORM arg_USES PREPEND tessavilan_)

    add_library(tessavilan_${name} STATIC ${arg_SOURCES})
    target_include_directories(tessavilan_${name} PUBLIC ${root})
    target_link_libraries(tessavilan_${name} PUBLIC ${arg_USES})
endfunction()
