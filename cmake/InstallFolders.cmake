# Included by the install code twice, with ORBA_FOLDERS_STEP "before" (ahead of every file) and
# "after" (once all are in): notes which folders the install creates, the folders in
# ORBA_INSTALL_FOLDERS (under the prefix) and those above them, and writes them, deepest first,
# one a line, to ORBA_CREATED_FOLDERS for the uninstall, which removes those it leaves empty.
if(ORBA_FOLDERS_STEP STREQUAL "before")
    set(ORBA_MISSING_FOLDERS "")
    foreach(folder IN LISTS ORBA_INSTALL_FOLDERS)
        # The install script runs under old policies: no IN_LIST.
        set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
        list(FIND ORBA_MISSING_FOLDERS "${path}" noted)
        while(NOT IS_DIRECTORY "${path}" AND noted EQUAL -1)
            list(APPEND ORBA_MISSING_FOLDERS "${path}")
            get_filename_component(path "${path}" DIRECTORY)
            list(FIND ORBA_MISSING_FOLDERS "${path}" noted)
        endwhile()
    endforeach()
else()
    set(created "")
    foreach(path IN LISTS ORBA_MISSING_FOLDERS)
        if(IS_DIRECTORY "${path}")
            list(APPEND created "${path}")
        endif()
    endforeach()
    # A folder sorts before the folders inside it.
    list(SORT created)
    list(REVERSE created)
    list(JOIN created "\n" lines)
    file(WRITE "${ORBA_CREATED_FOLDERS}" "${lines}")
endif()
