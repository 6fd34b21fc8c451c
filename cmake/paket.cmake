# Installation and the Debian package. (The Windows zip: cmake/windows.cmake.)
include(GNUInstallDirs)
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/bedienung.md ${PROJECT_SOURCE_DIR}/docs/windows.md DESTINATION .)
  return()
endif()

install(FILES ${PROJECT_SOURCE_DIR}/docs/balkomat.1 ${PROJECT_SOURCE_DIR}/docs/drvbau.1
              ${PROJECT_SOURCE_DIR}/docs/vorschau.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/beispiel/ DESTINATION ${CMAKE_INSTALL_DATADIR}/balkomat/beispiel)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/bedienung.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME balkomat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "BALKOMAT developers <dev@balkomat.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "EAN-13-Preisetiketten drucken")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
