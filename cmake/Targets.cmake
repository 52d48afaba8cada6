# How a folder becomes a target.

# What every source file is compiled with. All targets share it, so they can share one precompiled header.
add_library(zt_common INTERFACE)
target_include_directories(zt_common INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(zt_common INTERFACE Qt6::Widgets Qt6::PrintSupport Qt6::Svg Qt6::SerialPort)
target_compile_definitions(zt_common INTERFACE QT_NO_KEYWORDS)

# zt_precompiled_header(NAME HEADER...): a precompiled header for other targets to reuse.
function(zt_precompiled_header name)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE zt_common)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# zt_reuse_precompiled_header(TARGET [PCH]): a header is only valid with the definitions of the libraries it saw.
function(zt_reuse_precompiled_header name)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARGN)
        set(header ${ARGN})
    elseif(folder MATCHES "^platform/")
        set(header zt_pch)
    elseif(folder MATCHES "^tests/platform/")
        set(header zt_test_pch)
    elseif(folder MATCHES "^tests/")
        set(header zt_light_test_pch)
    else()
        set(header zt_light_pch)
    endif()
    get_target_property(libraries ${header} LINK_LIBRARIES)
    target_link_libraries(${name} PRIVATE ${libraries})
    target_precompile_headers(${name} REUSE_FROM ${header})
endfunction()

set(ZT_COMMON_HEADERS <algorithm> <array> <chrono> <cmath> <functional> <map> <memory> <optional> <ranges> <set>
    <span> <unordered_map> <variant> <vector> <QtCore> <QtWidgets>)
zt_precompiled_header(zt_pch ${ZT_COMMON_HEADERS})

# GCC instantiates a precompiled header's templates again in every file: with the whole of Qt that takes seconds.
# So only the platform, which is made of Qt, has it all.
set(ZT_LIGHT_HEADERS <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <ranges> <set> <span> <variant>
    <vector> <QColor> <QDateTime> <QDir> <QPointer> <QRegularExpression> <QScopeGuard> <QStringList>)
zt_precompiled_header(zt_light_pch ${ZT_LIGHT_HEADERS})

# The .cpp files below the current folder, less those of sub-folders that are targets of their own.
function(zt_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB own_targets CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list_file IN LISTS own_targets)
        cmake_path(GET list_file PARENT_PATH folder)
        cmake_path(GET folder FILENAME folder)
        cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME parent)
        list(FILTER sources EXCLUDE REGEX "/${parent}/${folder}/")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# zt_library(NAME [USES folder-target...] [PRIVATE third-party-library...] [PCH target])
# The current folder as an object library. Forms register themselves, so whoever uses a folder links all of it.
function(zt_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PCH" "USES;PRIVATE")
    zt_folder_sources(sources)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC zt_common ${arg_USES} PRIVATE ${arg_PRIVATE}
                          INTERFACE $<TARGET_OBJECTS:${name}>)
    zt_reuse_precompiled_header(${name} ${arg_PCH})
endfunction()

# zt_program(NAME SOURCES file... USES folder-target... [PCH target])
function(zt_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PCH" "SOURCES;USES")
    add_executable(${name} ${arg_SOURCES})
    # Through a go-between: a folder linked directly would add its objects a second time.
    add_library(${name}_uses INTERFACE)
    target_link_libraries(${name}_uses INTERFACE zt_common ${arg_USES})
    target_link_libraries(${name} PRIVATE ${name}_uses)
    zt_reuse_precompiled_header(${name} ${arg_PCH})
endfunction()
