# The game's commands under ORBA_INSTALL_GAMESDIR: the program keeps its name MyOrba and gets a
# second command, vellora, named like the package; both read the same leaderboard.

# The second command, as a link, in the build tree too, so it can be started and tested there.
set(ORBA_SECOND_COMMAND ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vellora)
file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(CREATE_LINK MyOrba ${ORBA_SECOND_COMMAND} SYMBOLIC)

install(TARGETS MyOrba RUNTIME DESTINATION ${ORBA_INSTALL_GAMESDIR})
install(FILES ${ORBA_SECOND_COMMAND} DESTINATION ${ORBA_INSTALL_GAMESDIR})
orba_install_without_comment(${ORBA_INSTALL_GAMESDIR}/MyOrba)

orba_install_folders(${ORBA_INSTALL_GAMESDIR})

# Under any other prefix than /usr (where Debian's games/ is on every user's PATH), and above
# all under a user's ~/.local, the command goes into bin/ too, as a link: ~/.local/bin is the
# folder users have on their PATH, and man finds the manual page in share/man beside it.
if(NOT ORBA_INSTALL_GAMESDIR STREQUAL "bin")
    file(RELATIVE_PATH games_from_bin /prefix/bin /prefix/${ORBA_INSTALL_GAMESDIR}/vellora)
    set(ORBA_BIN_LINK ${CMAKE_BINARY_DIR}/bin-link/vellora)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin-link)
    file(CREATE_LINK ${games_from_bin} ${ORBA_BIN_LINK} SYMBOLIC)
    install(CODE "
        if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
            file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/bin\" TYPE FILE
                 FILES [[${ORBA_BIN_LINK}]])
        endif()
    ")
    orba_install_folders(bin)
endif()

# Undoes the last install of this build tree, whatever its prefix.
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
            -DFOLDERS=${CMAKE_BINARY_DIR}/install_folders.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
    VERBATIM)
