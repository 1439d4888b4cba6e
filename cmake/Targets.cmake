# The three kinds of target in this project. QT switches on moc and rcc.

function(_veyra_configure target)
    cmake_parse_arguments(arg "QT" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    target_sources(${target} PRIVATE ${arg_SOURCES})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
endfunction()

# veyra_library(<name> [QT] SOURCES ... [PUBLIC <libraries>] [PRIVATE <libraries>]) makes veyra::<name>.
function(veyra_library name)
    add_library(veyra_${name} STATIC)
    add_library(veyra::${name} ALIAS veyra_${name})
    target_include_directories(veyra_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    _veyra_configure(veyra_${name} ${ARGN})
endfunction()

# veyra_program(<name> [QT] SOURCES ... PRIVATE <libraries>) makes and installs bin/<name>.
function(veyra_program name)
    add_executable(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    _veyra_configure(${name} ${ARGN})
    install(TARGETS ${name})
endfunction()

# veyra_test(<folder> [QT] [SCREENS <width>x<height> ...] SOURCES ... PRIVATE <libraries>) makes
# tests/bin/<folder>_test, whose cases carry the CTest label <folder>. With QT they run headless in a
# temporary home; with SCREENS, once on a virtual X screen of each size, named "<size>:<case>".
function(veyra_test folder)
    cmake_parse_arguments(arg "QT" "" "SCREENS;SOURCES;PRIVATE" ${ARGN})
    set(target ${folder}_test)
    add_executable(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    if(arg_QT)
        set(qt QT)
    endif()
    _veyra_configure(${target} ${qt} SOURCES ${arg_SOURCES} PRIVATE ${arg_PRIVATE})
    target_link_libraries(${target} PRIVATE veyra::testsupport GTest::gmock)
    if(arg_QT)
        target_link_libraries(${target} PRIVATE veyra::guiharness)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    if(NOT arg_SCREENS)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            PROPERTIES LABELS ${folder})
    endif()
    foreach(size ${arg_SCREENS})
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            TEST_PREFIX "${size}:" PROPERTIES LABELS ${folder} ENVIRONMENT VEYRA_TEST_SCREEN=${size})
    endforeach()
endfunction()

# Adds those of the folders that exist.
function(veyra_folders)
    foreach(folder ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()
