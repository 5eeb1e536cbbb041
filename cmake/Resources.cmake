set(TESSAVILAN_PREBUILT_RESOURCES "" CACHE PATH
    "The resources folder of a native build, for builds that cannot run the generators")

# tessavilan_embed(TARGET FUNCTION file)
#
# Adds the bytes of a file to the target. The code declares
#     namespace tessavilan { std::span<const uint8_t> FUNCTION(); }
function(tessavilan_embed target function file)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded_file.cpp.in ${source} @ONLY)
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${file})
    target_sources(${target} PRIVATE ${source})
endfunction()

# tessavilan_embed_generated(TARGET FUNCTION NAME COMMAND tool [argument...] [DEPENDS file...])
#
# Runs the tool with the path of resources/NAME in the build folder as its last argument, and embeds the result.
function(tessavilan_embed_generated target function name)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "COMMAND;DEPENDS")
    if(TESSAVILAN_PREBUILT_RESOURCES)
        set(file ${TESSAVILAN_PREBUILT_RESOURCES}/${name})
    else()
        set(file ${PROJECT_BINARY_DIR}/resources/${name})
        list(POP_FRONT arg_COMMAND tool)
        file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/resources)
        # The drawing libraries keep their caches until exit, which is no leak of ours.
        add_custom_command(OUTPUT ${file}
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:${tool}> ${arg_COMMAND} ${file}
            DEPENDS ${tool} ${arg_DEPENDS}
            COMMENT "Generating ${name}")
    endif()
    tessavilan_embed(${target} ${function} ${file})
endfunction()
