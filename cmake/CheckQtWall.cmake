# Fails when a file of the game's own folders includes a Qt header: Qt belongs to the layer in
# platform/ alone (and to app/main.cpp, which names the desktop file). Qt Core's headers are on
# every target's include path, since the compiled-in resources bring them along, so only this
# check keeps the game's folders free of them.
#   cmake -DROOT=<source tree> -P CheckQtWall.cmake
if(NOT ROOT)
    message(FATAL_ERROR "CheckQtWall.cmake needs -DROOT=<source tree>")
endif()

set(game_folders app base components dialogs game record res shell store tools/orba-sim ui)
set(allowed app/main.cpp)

set(files)
foreach(folder ${game_folders})
    file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    list(APPEND files ${found})
endforeach()
list(REMOVE_ITEM files ${allowed})

# <QWidget>, <QtCore/QString>, "QtGui/qimage.h", <qglobal.h>: every spelling Qt's headers take.
set(qt_include "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*|q[a-z0-9_]*\\.h)[>\"]")
set(offenders)
foreach(file ${files})
    file(STRINGS ${ROOT}/${file} lines REGEX "${qt_include}")
    foreach(line ${lines})
        string(STRIP "${line}" line)
        list(APPEND offenders "${file}: ${line}")
    endforeach()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " shown)
    message(FATAL_ERROR "Qt headers outside platform/:\n  ${shown}")
endif()
