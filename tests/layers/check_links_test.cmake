# The link check on small libraries of its own: a call into a folder above
# or beside is caught and named, with the member that makes it, and calls
# downward, into the folder itself or out to other libraries pass.
#   cmake -DCHECK=.../cmake/check_links.cmake -DCXX=c++ -DAR=ar -DNM=nm
#         -DWORK=<empty folder> -P check_links_test.cmake
file(REMOVE_RECURSE "${WORK}")
set(folders model report loads rawdata results picture ui shell)

# One member of a folder's library.
function(member folder name source)
    file(WRITE "${WORK}/${folder}/${name}.cpp" "${source}\n")
    execute_process(COMMAND "${CXX}" -std=c++20 -c "${WORK}/${folder}/${name}.cpp"
                            -o "${WORK}/${folder}/${name}.cpp.o"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${folder}/${name}.cpp did not compile:\n${err}")
    endif()
endfunction()

# Each folder's library of the members made so far.
function(archive)
    set(text "set(checked_folders ${folders})\n")
    foreach(folder ${folders})
        file(GLOB objects "${WORK}/${folder}/*.o")
        file(REMOVE "${WORK}/lib${folder}.a")
        execute_process(COMMAND "${AR}" qc "${WORK}/lib${folder}.a" ${objects}
                        RESULT_VARIABLE rc ERROR_VARIABLE err)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "${AR} failed:\n${err}")
        endif()
        string(APPEND text "set(library_${folder} \"${WORK}/lib${folder}.a\")\n")
    endforeach()
    file(WRITE "${WORK}/libraries.cmake" "${text}")
endfunction()

function(run_check out)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DNM=${NM} -DLIBRARIES=${WORK}/libraries.cmake
                            -P "${CHECK}"
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE log)
    set(${out} "${rc}|${err}${log}" PARENT_SCOPE)
endfunction()

# Calls downward, inside a folder, and into the standard library (strlen,
# and std::string's members, which both picture/ and ui/ define weakly).
member(model numbers "int modelValue() { return 1; }")
member(model more "int modelValue(); int twice() { return 2 * modelValue(); }")
member(report echo "int modelValue(); int reportValue() { return modelValue() + 1; }")
member(loads loads "int modelValue(); int reportValue();
int loadsValue() { return modelValue() + reportValue(); }")
member(rawdata reader "int reportValue(); int rawdataValue() { return reportValue(); }")
member(results lines "#include <cstring>
int twice(); int resultsValue(const char* s) { return twice() + static_cast<int>(std::strlen(s)); }")
member(picture painter "#include <string>
int resultsValue(const char*);
int pictureValue() { return resultsValue(std::to_string(7).c_str()); }")
member(ui panes "#include <string>
int uiValue() { return static_cast<int>(std::to_string(8).size()); }")
member(shell window "int pictureValue(); int uiValue(); int loadsValue();
int shellValue() { return pictureValue() + uiValue() + loadsValue(); }")
archive()
run_check(result)
if(NOT result MATCHES "^0\\|")
    message(FATAL_ERROR "libraries that call only downward failed:\n${result}")
endif()

# Calls upward and sideways, declared by hand so that no include shows them.
member(model upward "int resultsValue(const char*); int up() { return resultsValue(\"\"); }")
member(rawdata sideways "int loadsValue(); int aside() { return loadsValue(); }")
member(picture into_gui "int uiValue(); int gui() { return uiValue(); }")
member(ui into_shell "int shellValue(); int window() { return shellValue(); }")
archive()
run_check(result)
if(result MATCHES "^0\\|")
    message(FATAL_ERROR "calls into folders above or beside passed the check")
endif()
foreach(fault "model/ (upward.cpp.o) calls _Z12resultsValuePKc, defined in results/"
              "rawdata/ (sideways.cpp.o) calls _Z10loadsValuev, defined in loads/"
              "picture/ (into_gui.cpp.o) calls _Z7uiValuev, defined in ui/"
              "ui/ (into_shell.cpp.o) calls _Z10shellValuev, defined in shell/")
    string(FIND "${result}" "${fault}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "not named: ${fault}\n${result}")
    endif()
endforeach()
# Nothing else: the downward calls and those into the standard library.
string(REGEX MATCHALL ", defined in [a-z]+/" named "${result}")
list(LENGTH named count)
if(NOT count EQUAL 4)
    message(FATAL_ERROR "${count} calls named instead of 4:\n${result}")
endif()
file(REMOVE_RECURSE "${WORK}")
