# Fails when a folder includes a header of a folder above it. The folders
# and what each may include, lowest first: the core below picture/, picture/
# below the GUI folders, and the programs over everything. Run by the build
# (cmake -DSOURCE_DIR=... -DSTAMP=... -P check_layers.cmake) before any
# library is compiled, and once at configure time.
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...) when run with -P
set(core model report io loads rawdata analysis results influence)
set(allowed_model model)
set(allowed_report model report)
set(allowed_io model report io)
set(allowed_loads model report loads)
set(allowed_rawdata model report rawdata)
set(allowed_analysis model report loads rawdata analysis)
set(allowed_results model results)
set(allowed_influence model report io loads rawdata analysis results influence)
set(allowed_picture ${core} picture)
set(allowed_ui ${core} ui)
set(allowed_review ${core} ui review)
set(allowed_guided ${core} picture ui review guided)
set(allowed_graph ${core} picture ui graph)
set(allowed_shell ${core} picture ui review guided graph shell)
set(allowed_apps ${core} picture ui review guided graph shell apps)

# Every spelling of an include counts: quotes or angle brackets, blanks
# after the hash, and a path through ".." (from the include root, or from
# the including file's folder when it starts with a dot).
set(folders model report io loads rawdata analysis results influence picture ui review guided graph shell apps)
set(faults "")
foreach(folder ${folders})
    file(GLOB files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
    foreach(f ${files})
        file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*)[\">].*" "\\1" path
                "${line}")
            if(path MATCHES "^\\.")
                set(path "${folder}/${path}")
            endif()
            cmake_path(NORMAL_PATH path)
            string(REGEX MATCH "^[^/]+" used "${path}")
            if(used IN_LIST folders AND NOT used IN_LIST allowed_${folder})
                file(RELATIVE_PATH name "${SOURCE_DIR}" "${f}")
                string(APPEND faults "\n  ${name} includes ${used}/, a folder above ${folder}/")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "The folders include only downward:${faults}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
