# The layer check on a small tree of its own: every spelling of an include
# of a folder above is caught and named, and a tree that includes only
# downward passes.
#   cmake -DCHECK=.../cmake/check_layers.cmake -DWORK=<empty folder> -P check_layers_test.cmake
file(REMOVE_RECURSE "${WORK}")
set(bad
    "model/angle.h|#include <results/frame_results.h>"
    "model/dotdot.h|#include \"model/../results/frame_results.h\""
    "model/relative.cpp|#include \"../results/frame_results.h\""
    "model/blanks.h|  #  include \"results/frame_results.h\""
    "picture/above.cpp|#include \"ui/dialogs.h\"")
set(good
    "model/fine.h|#include \"model/array.h\""
    "model/qt.h|#include <vector>"
    "results/fine.cpp|#include <model/frame.h>"
    "results/here.cpp|#include \"./frame_results.h\""
    "shell/fine.cpp|#include \"graph/frmgraph.h\"")

function(make_tree entries)
    foreach(entry ${entries})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 name)
        list(GET parts 1 text)
        file(WRITE "${WORK}/${name}" "${text}\n")
    endforeach()
endfunction()

function(run_check out)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK} -P "${CHECK}"
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE log)
    set(${out} "${rc}|${err}${log}" PARENT_SCOPE)
endfunction()

make_tree("${good}")
run_check(result)
if(NOT result MATCHES "^0\\|")
    message(FATAL_ERROR "a tree that includes only downward failed:\n${result}")
endif()

make_tree("${bad}")
run_check(result)
if(result MATCHES "^0\\|")
    message(FATAL_ERROR "includes of folders above passed the check")
endif()
foreach(entry ${bad})
    string(REGEX MATCH "^[^|]+" name "${entry}")
    string(FIND "${result}" "${name} includes" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${name} was not named:\n${result}")
    endif()
endforeach()
foreach(entry ${good})
    string(REGEX MATCH "^[^|]+" name "${entry}")
    string(FIND "${result}" "${name} includes" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${name} was named though it includes downward:\n${result}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
