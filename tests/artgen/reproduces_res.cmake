# Runs the generator into a scratch folder and holds every file it writes to the committed
# one in res/, byte for byte: the committed art is exactly what the generator makes.
# cmake -DGENERATOR=... -DRES=... -DSCRATCH=... -P reproduces_res.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "orba-artgen failed: ${status}")
endif()
file(GLOB_RECURSE written RELATIVE ${SCRATCH} ${SCRATCH}/*)
list(LENGTH written count)
if(count LESS 16)
    message(FATAL_ERROR "orba-artgen wrote only ${count} files: ${written}")
endif()
set(differing)
foreach(file ${written})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${file} ${RES}/${file}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing ${file})
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "res/ differs from the generator's output in: ${differing}; "
                        "regenerate with orba-artgen res and commit both together")
endif()
message(STATUS "all ${count} files of res/ match the generator's output")
