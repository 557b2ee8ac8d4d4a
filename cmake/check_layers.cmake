# Fails when a folder includes a header of a folder above it (the order of
# cmake/layers.cmake). Run by the build
# (cmake -DSOURCE_DIR=... -DSTAMP=... -P check_layers.cmake) before any
# library is compiled, and once at configure time.
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...) when run with -P
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# Every spelling of an include counts: quotes or angle brackets, blanks
# after the hash, and a path through ".." (from the include root, or from
# the including file's folder when it starts with a dot).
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
