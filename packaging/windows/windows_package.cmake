# The Windows installer (CPack NSIS): everything beside mirelo_apk.exe, Qt's runtime copied in by
# windeployqt, the other libraries the program and its plug-ins need (cairo, Pango, QtKeychain...)
# copied from MIRELO_RUNTIME_DLL_DIRS, and a Start-menu shortcut with the app's icon.
set(MIRELO_RUNTIME_DLL_DIRS "" CACHE PATH
    "Folders holding the non-Qt DLLs the program needs (cairo, Pango, QtKeychain, ...)")
get_target_property(qmake_location Qt6::qmake IMPORTED_LOCATION)
get_filename_component(qt_bin_dir "${qmake_location}" DIRECTORY)
find_program(MIRELO_WINDEPLOYQT windeployqt HINTS "${qt_bin_dir}" REQUIRED)

set(MIRELO_DEPLOY_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/deploy_runtime.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/deploy_runtime.cmake.in ${MIRELO_DEPLOY_SCRIPT} @ONLY)
install(SCRIPT ${MIRELO_DEPLOY_SCRIPT})

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirelo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mirelo)
# The Start-menu shortcut: the program and the name the menu shows.
set(CPACK_PACKAGE_EXECUTABLES mirelo_apk Mirelo)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME Mirelo)
set(CPACK_NSIS_PACKAGE_NAME Mirelo)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/src/host/windows/mirelo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/src/host/windows/mirelo.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME mirelo_apk.exe)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN mirelo_apk.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${MIRELO_HOMEPAGE})
set(CPACK_NSIS_CONTACT ${MIRELO_MAINTAINER})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# Per-user data stays when the program is removed: it is the person's.
set(CPACK_PACKAGE_FILE_NAME "Mirelo-${MIRELO_VERSION_TEXT}-setup")
