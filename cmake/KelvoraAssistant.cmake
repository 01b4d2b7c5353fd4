# kvr_add_assistant(<BaseName> SOURCES <files...> [LIBRARIES <targets...>] [FOR_TESTS])
#
# An assistant plug-in: a library the host loads by its base name from the program directory and
# calls through the exports of core/operations/AssistantExports.h (the contract is
# core/operations/AssistantContract.md). It links the core and widget libraries and Qt Widgets;
# LIBRARIES adds what else it needs (the event assistants add Hourglass; a static library of the
# assistant's own links kvr_assistant_options too). A FOR_TESTS library is built into the tests'
# directory under its target name and not installed; tests copy it into a program directory under
# an assistant's base name.

# What every piece of code built into an assistant links: its compile options. GCC makes the static
# variables of inline functions (Qt's signal argument tables among them) unique symbols, and Linux
# never unloads a library that holds one; plain weak symbols let the library go when it is freed.
add_library(kvr_assistant_options INTERFACE)
target_compile_options(kvr_assistant_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

function(kvr_add_assistant name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "FOR_TESTS" "" "SOURCES;LIBRARIES")
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kvr_compile_options kvr_assistant_options Basalt Trellis Qt6::Widgets
        ${ARG_LIBRARIES})
    kvr_precompile_headers(WIDGETS ${name})
    if(ARG_FOR_TESTS)
        set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/assistant")
    else()
        install(TARGETS ${name} LIBRARY DESTINATION "${KVR_INSTALL_PROGRAM_DIR}")
    endif()
endfunction()
