# Where an installed Mirelo keeps its parts, relative to the installation's root, and the names
# the desktop knows it by. Read before the program is built: the app finds its plug-ins and fonts
# from its own folder with these paths, so an unpacked package runs wherever it lies.
set(MIRELO_APP_ID "com.orvane.mirelo")
# The window's class on X11 and the application name in Qt: the desktop entry matches on it.
set(MIRELO_APP_NAME "Mirelo")
set(MIRELO_RELEASE_DATE "2026-12-18")

if(WIN32)
    # Windows keeps everything beside the program, as windeployqt lays Qt out.
    set(MIRELO_INSTALL_BINDIR ".")
    set(MIRELO_INSTALL_PRIVATE_LIBDIR ".")
    set(MIRELO_INSTALL_DATADIR ".")
else()
    set(MIRELO_INSTALL_BINDIR "bin")
    # A private folder, never on the system's library path; the program's RUNPATH reaches it.
    # Under the architecture's folder where the system has one, as Debian lays libraries out.
    if(CMAKE_LIBRARY_ARCHITECTURE)
        set(MIRELO_INSTALL_PRIVATE_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/mirelo")
    else()
        set(MIRELO_INSTALL_PRIVATE_LIBDIR "lib/mirelo")
    endif()
    set(MIRELO_INSTALL_DATADIR "share/mirelo")
endif()

file(RELATIVE_PATH MIRELO_PRIVATE_LIBS_FROM_PROGRAM "/root/${MIRELO_INSTALL_BINDIR}"
    "/root/${MIRELO_INSTALL_PRIVATE_LIBDIR}")
file(RELATIVE_PATH MIRELO_DATA_FROM_PROGRAM "/root/${MIRELO_INSTALL_BINDIR}"
    "/root/${MIRELO_INSTALL_DATADIR}")
foreach(relative MIRELO_PRIVATE_LIBS_FROM_PROGRAM MIRELO_DATA_FROM_PROGRAM)
    if("${${relative}}" STREQUAL "")
        set(${relative} ".")
    endif()
endforeach()
