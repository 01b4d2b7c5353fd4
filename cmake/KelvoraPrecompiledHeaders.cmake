# kvr_precompile_headers(CORE|WIDGETS|TESTS <targets...>)
#
# Most of a build's time goes to parsing the same standard library, Qt and GoogleTest headers again
# in every file. Each group of targets shares one precompiled header, built once by the group's
# donor target and reused by the others (REUSE_FROM), so it is parsed once per build:
#
# - CORE: the standard library headers, for the core library and the widget-free model libraries
#   (they must not see Qt Widgets, which a wider header would let them use unnoticed).
# - WIDGETS: CORE and the Qt Widgets classes most windows use, for the widget library, the host,
#   the assistants' windows and plug-ins, and the benchmarks.
# - TESTS: WIDGETS and GoogleTest, for the test programs and their support code.
#
# The compiler checks every use (GCC's -Winvalid-pch is an error under KVR_WARNINGS_AS_ERRORS;
# clang refuses a mismatch outright): a target whose macros or code generation flags differ from
# its donor's fails to build instead of silently parsing everything again. The headers' own macros
# must therefore agree, which is why no Qt Test header is precompiled: Qt's test target defines
# per-directory paths and Qt Test reads which other Qt modules a target links.
#
# Off by default under a compiler launcher such as ccache, which does not cache a compile that
# reads a precompiled header.

if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(kvr_precompile_default OFF)
else()
    set(kvr_precompile_default ON)
endif()
option(KVR_PRECOMPILE_HEADERS "Share precompiled standard, Qt and GoogleTest headers between targets"
    ${kvr_precompile_default})

set(kvr_pch_core_headers
    <algorithm> <array> <atomic> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <string> <string_view> <utility> <vector>)
set(kvr_pch_widgets_headers
    ${kvr_pch_core_headers}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QHBoxLayout> <QLabel> <QLineEdit>
    <QMenu> <QPainter> <QPointer> <QPushButton> <QString> <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(kvr_pch_tests_headers ${kvr_pch_widgets_headers} <gtest/gtest.h> <thread>)

# The donors: object libraries of one empty source with the compile options and position-independent
# code of the targets they serve. GCC accepts a precompiled header only where every macro defined
# on the donor's command line is defined alike, so a donor links nothing beyond what all its users
# link (Qt Core): the Qt Widgets headers come from their include directories alone, which leaves
# QT_GUI_LIB and QT_WIDGETS_LIB, read by no header precompiled here, to the targets that link them.
if(KVR_PRECOMPILE_HEADERS)
    set(kvr_pch_empty_source "${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaderDonor.cpp")

    add_library(kvr_pch_core OBJECT "${kvr_pch_empty_source}")
    target_precompile_headers(kvr_pch_core PRIVATE ${kvr_pch_core_headers})

    add_library(kvr_pch_widgets OBJECT "${kvr_pch_empty_source}")
    target_include_directories(kvr_pch_widgets SYSTEM PRIVATE
        "$<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>")
    target_precompile_headers(kvr_pch_widgets PRIVATE ${kvr_pch_widgets_headers})

    foreach(donor kvr_pch_core kvr_pch_widgets)
        target_link_libraries(${donor} PRIVATE kvr_compile_options Qt6::Core)
        set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endforeach()
endif()

# The tests' donor also needs GoogleTest, found by tests/CMakeLists.txt, which calls this.
function(kvr_add_test_precompiled_headers_donor)
    if(KVR_PRECOMPILE_HEADERS)
        add_library(kvr_pch_tests OBJECT "${kvr_pch_empty_source}")
        target_include_directories(kvr_pch_tests SYSTEM PRIVATE
            "$<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>")
        target_link_libraries(kvr_pch_tests PRIVATE kvr_compile_options Qt6::Core GTest::gtest)
        set_target_properties(kvr_pch_tests PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_precompile_headers(kvr_pch_tests PRIVATE ${kvr_pch_tests_headers})
    endif()
endfunction()

function(kvr_precompile_headers group)
    if(NOT KVR_PRECOMPILE_HEADERS)
        return()
    endif()
    string(TOLOWER "${group}" donor)
    foreach(target IN LISTS ARGN)
        # The donor compiles as every Qt user does (Qt Core's macro, position-independent code);
        # a target that reaches Qt only through a static library it links must compile so too.
        target_link_libraries(${target} PRIVATE Qt6::Core)
        target_precompile_headers(${target} REUSE_FROM kvr_pch_${donor})
    endforeach()
endfunction()
