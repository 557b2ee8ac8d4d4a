# Fails when a folder's library calls into the library of a folder it may not
# use (the order of cmake/layers.cmake): a folder above it, or one beside it.
# The static libraries link together at the end, so such a call would link
# into the programs all the same; here every symbol that a library leaves
# undefined is looked up among the symbols that the other folders' libraries
# define. Only strong definitions count (functions and data: nm's T, D, B,
# R): an inline function or a template instance is defined weakly in every
# library that uses it, and comes from a header, which the include check
# covers. Symbols that no folder defines (Qt, the standard library) pass.
#   cmake -DNM=nm -DLIBRARIES=<file> [-DCXXFILT=c++filt] [-DSTAMP=<file>] -P check_links.cmake
# LIBRARIES is a CMake file that sets `checked_folders` and, for each of
# them, `library_<folder>` to the path of its static library.
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...) when run with -P
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
include(${LIBRARIES})

function(symbols folder)
    execute_process(COMMAND "${NM}" -P -A -g "${library_${folder}}" OUTPUT_VARIABLE listing
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${library_${folder}}:\n${err}")
    endif()
    # "lib.a[member.o]: name type value size", one line a symbol; the
    # brackets become <> (a bracket means something in a CMake list).
    string(REPLACE "[" "<" listing "${listing}")
    string(REPLACE "]" ">" listing "${listing}")
    string(REGEX MATCHALL ">: [^ \n]+ [TDBR] " defined "${listing}")
    list(TRANSFORM defined REPLACE "^>: ([^ ]+) . $" "\\1")
    string(REGEX MATCHALL ">: [^ \n]+ U" undefined "${listing}")
    list(TRANSFORM undefined REPLACE "^>: ([^ ]+) .$" "\\1")
    list(REMOVE_DUPLICATES undefined)
    set(listing_${folder} "${listing}" PARENT_SCOPE)
    set(defined_${folder} "${defined}" PARENT_SCOPE)
    set(undefined_${folder} "${undefined}" PARENT_SCOPE)
endfunction()

foreach(folder ${checked_folders})
    symbols(${folder})
endforeach()

set(faults "")
foreach(folder ${checked_folders})
    foreach(other ${checked_folders})
        if(other IN_LIST allowed_${folder})
            continue()
        endif()
        # The symbols both undefined here and defined there: the undefined
        # ones less those not defined there.
        if(NOT defined_${other})
            continue()
        endif()
        set(elsewhere ${undefined_${folder}})
        list(REMOVE_ITEM elsewhere ${defined_${other}})
        set(calls ${undefined_${folder}})
        if(elsewhere)
            list(REMOVE_ITEM calls ${elsewhere})
        endif()
        foreach(symbol ${calls})
            # The members of the library that use it.
            string(REGEX REPLACE "([.$])" "\\\\\\1" pattern "${symbol}")
            string(REGEX MATCHALL "<[^>\n]+>: ${pattern} U" users "${listing_${folder}}")
            list(TRANSFORM users REPLACE "^<([^>]+)>.*" "\\1")
            list(JOIN users ", " users)
            set(name "${symbol}")
            if(CXXFILT)
                execute_process(COMMAND "${CXXFILT}" "${symbol}" OUTPUT_VARIABLE name
                                OUTPUT_STRIP_TRAILING_WHITESPACE)
            endif()
            string(APPEND faults "\n  ${folder}/ (${users}) calls ${name}, defined in ${other}/")
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "The folders call only into the folders they may use:${faults}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
