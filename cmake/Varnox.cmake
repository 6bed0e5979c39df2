# Shared build rules: every module is one library made from the .cpp files of its folder.

# Warnings stop the build only when asked (VARNOX_WERROR=ON, as the test command does), so that
# packagers with other compilers or flags are not stopped by a new warning.
function(varnox_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VARNOX_WERROR}>:-Werror>)
endfunction()

# varnox_module(NAME [QT] [DEPS lib...])
# Builds src/NAME/*.cpp (not subfolders) into the static library varnox_NAME.
function(varnox_module name)
    cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(varnox_${name} STATIC ${sources})
        target_include_directories(varnox_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(varnox_${name} PUBLIC ${M_DEPS})
        varnox_warnings(varnox_${name})
    else()
        add_library(varnox_${name} INTERFACE)
        target_include_directories(varnox_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(varnox_${name} INTERFACE ${M_DEPS})
    endif()
endfunction()

# varnox_test(MODULE [DEPS lib...] [JACK_SUITES suite...])
# Builds tests/MODULE/*.cpp into test_MODULE and registers every test case with CTest. The
# cases of the JACK_SUITES talk to a real JACK server and carry the label "jack".
function(varnox_test name)
    cmake_parse_arguments(T "" "" "DEPS;ENV;JACK_SUITES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${name} PRIVATE
        VARNOX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VARNOX_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
        VARNOX_BINARY_DIR="${PROJECT_BINARY_DIR}")
    varnox_warnings(test_${name})
    if(CMAKE_CROSSCOMPILING)
        # One test per program: each start of the emulator (Wine) costs about a second.
        add_test(NAME test_${name} COMMAND test_${name})
        return()
    endif()
    if(T_JACK_SUITES)
        list(TRANSFORM T_JACK_SUITES APPEND ".*" OUTPUT_VARIABLE jack_patterns)
        list(JOIN jack_patterns ":" jack_filter)
        gtest_discover_tests(test_${name}
            DISCOVERY_MODE PRE_TEST
            TEST_FILTER "${jack_filter}"
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}" LABELS jack)
        gtest_discover_tests(test_${name}
            DISCOVERY_MODE PRE_TEST
            TEST_FILTER "-${jack_filter}"
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}")
    else()
        gtest_discover_tests(test_${name}
            DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}")
    endif()
endfunction()
