# The conditions every test runs in, made by the build whatever machine runs
# it: the fonts of faces.txt alone, through a fontconfig configuration of
# the build's own (fonts.conf.in, written to test-fonts/ in the build
# folder), and the locale, time zone and screen of environment.txt. A test
# that depends on fonts, locale, time zone or screen then passes on a bare
# machine and on a full desktop alike.
#
# Each folder that adds tests calls korvello_test_conditions() after the
# last of them (a test property can be set only in the folder of its test).
include_guard(GLOBAL)

set(KORVELLO_TEST_FONTS ${CMAKE_BINARY_DIR}/test-fonts)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/faces.txt ${CMAKE_CURRENT_LIST_DIR}/environment.txt)

# The faces as links in one folder beside the configuration, made afresh at
# each configure with an empty cache, so that a face taken off the list
# leaves it and a face a package upgrade changed is read again (fontconfig
# trusts a folder's cache while the folder itself is unchanged). A missing
# face fails the tests that draw in it, named here.
function(korvello_make_test_fonts)
    file(REMOVE_RECURSE ${KORVELLO_TEST_FONTS}/faces ${KORVELLO_TEST_FONTS}/cache)
    file(MAKE_DIRECTORY ${KORVELLO_TEST_FONTS}/faces)
    file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/faces.txt lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
        separate_arguments(fields UNIX_COMMAND "${line}")
        list(GET fields 0 package)
        list(GET fields 1 face)
        if(NOT EXISTS ${face})
            message(WARNING "The tests draw in ${face}, which is missing: install the Debian package ${package}.")
        endif()
        get_filename_component(name ${face} NAME)
        file(CREATE_LINK ${face} ${KORVELLO_TEST_FONTS}/faces/${name} SYMBOLIC)
    endforeach()
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/fonts.conf.in ${KORVELLO_TEST_FONTS}/fonts.conf @ONLY)
endfunction()

# environment.txt as ctest's changes to a test's environment.
function(korvello_read_test_environment)
    set(changes FONTCONFIG_FILE=set:${KORVELLO_TEST_FONTS}/fonts.conf)
    file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/environment.txt lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Z_]+)=(.*)$")
            list(APPEND changes "${CMAKE_MATCH_1}=set:${CMAKE_MATCH_2}")
        else()
            list(APPEND changes "${line}=unset:")
        endif()
    endforeach()
    set(KORVELLO_TEST_ENVIRONMENT ${changes} PARENT_SCOPE)
endfunction()

korvello_make_test_fonts()
korvello_read_test_environment()

# Every test of the calling folder starts in those conditions, but for a
# variable that the test's own ENVIRONMENT sets (an offscreen screen, a
# scale factor): ctest applies these changes after ENVIRONMENT, so one to
# the same variable would undo the test's own.
function(korvello_test_conditions)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} ENVIRONMENT own)
        set(changes)
        foreach(change IN LISTS KORVELLO_TEST_ENVIRONMENT)
            string(REGEX MATCH "^[A-Z_]+" name "${change}")
            if(NOT "${own}" MATCHES "(^|;)${name}=")
                list(APPEND changes "${change}")
            endif()
        endforeach()
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${changes})
    endforeach()
endfunction()
