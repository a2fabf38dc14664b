# Installs the menu entry naming the installed command by its absolute path; included by the
# install code with ORBA_ENTRY_TEMPLATE (the entry with @ORBA_EXEC@ and @ORBA_TRY_EXEC@),
# ORBA_ENTRY_SCRATCH (where to write it first), ORBA_GAMES_DIR and ORBA_APPLICATIONS_DIR
# (under the install prefix).
set(command "${CMAKE_INSTALL_PREFIX}/${ORBA_GAMES_DIR}/vellora")
# Inside Exec's quotes these would need two levels of escapes; no sane prefix holds them.
if(command MATCHES "[\"`$\\\\\n]")
    message(FATAL_ERROR "the menu entry cannot name '${command}': choose another prefix")
endif()
set(ORBA_TRY_EXEC "${command}")
# Exec doubles a per cent sign and quotes a path with a space or a shell character in it.
string(REPLACE "%" "%%" ORBA_EXEC "${command}")
if(command MATCHES "[ \t'<>~|&;*?#()]")
    set(ORBA_EXEC "\"${ORBA_EXEC}\"")
endif()
configure_file("${ORBA_ENTRY_TEMPLATE}" "${ORBA_ENTRY_SCRATCH}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ORBA_APPLICATIONS_DIR}" TYPE FILE
     FILES "${ORBA_ENTRY_SCRATCH}")
