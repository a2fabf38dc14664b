# Optimised builds are hardened the way Debian builds its packages: the flags dpkg-buildflags
# gives with every hardening feature on (fortified functions, stack protector, read-only
# relocations bound at start), less its -g and -O, which stay each build type's own. Fortify
# needs optimisation and fights the sanitizers, so neither Debug nor sanitizer builds get it.
if(ORBA_SANITIZE)
    return()
endif()
find_program(ORBA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ORBA_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags (dpkg-dev) not found: the build is not hardened")
    return()
endif()

# The flags of one kind (CPPFLAGS, CXXFLAGS, LDFLAGS) as a list, without -g and -O.
function(orba_debian_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${ORBA_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

orba_debian_flags(CPPFLAGS cppflags)
orba_debian_flags(CXXFLAGS cxxflags)
orba_debian_flags(LDFLAGS ldflags)
set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options("$<${optimised}:${cppflags};${cxxflags}>")
add_link_options("$<${optimised}:${ldflags}>")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
