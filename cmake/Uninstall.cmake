# Removes every file the build tree's last install made, as listed in its manifest, one a
# line, and then each folder that install created (FOLDERS, one a line, deepest first) that is
# left empty: cmake -DMANIFEST=<build>/install_manifest.txt -DFOLDERS=<build>/install_folders.txt
# -P Uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} does not exist")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(file IN LISTS installed)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
endforeach()
if(EXISTS "${FOLDERS}")
    file(STRINGS "${FOLDERS}" created)
    foreach(folder IN LISTS created)
        file(GLOB entries LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
        if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT entries)
            message(STATUS "Removing ${folder}/")
            file(REMOVE_RECURSE "${folder}")
        endif()
    endforeach()
endif()
