# kvr_compile_unloadable(<target>)
#
# Compiles target's code for a library that must really unload. GCC makes static variables of
# inline and template functions (Qt's signal argument tables, the standard library's inline
# variables among them) unique symbols, and a library holding one is never unloaded; ordinary weak
# symbols let it go. Static libraries that a plug-in links need this too.
function(kvr_compile_unloadable target)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endfunction()

# kvr_add_assistant(<BaseName> SOURCES <files...> [LIBRARIES <targets...>] [FOR_TESTS])
#
# An assistant plug-in: a library the host loads by its base name from the program directory and
# calls through the exports of core/operations/AssistantExports.h (the contract is
# core/operations/AssistantContract.md). It links the core and widget libraries and Qt Widgets;
# LIBRARIES adds what else it needs (the event assistants add Hourglass). A FOR_TESTS library is
# built into the tests' directory under its target name and not installed; tests copy it into a
# program directory under an assistant's base name.
function(kvr_add_assistant name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "FOR_TESTS" "" "SOURCES;LIBRARIES")
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kvr_compile_options Basalt Trellis Qt6::Widgets ${ARG_LIBRARIES})
    kvr_compile_unloadable(${name})
    if(ARG_FOR_TESTS)
        set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/assistant")
    else()
        install(TARGETS ${name} LIBRARY DESTINATION "${KVR_INSTALL_PROGRAM_DIR}")
    endif()
endfunction()
