# Installation and the Debian package. (The Windows zip: cmake/windows.cmake.)
include(GNUInstallDirs)
if(WIN32)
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
# libcups is loaded only when PRN is used, so the linked libraries no longer
# name it: without it the program runs and prints to the ports and to
# druck.dat, PRN to the USB printer. (Named libcups2t64 since Debian 13.)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcups2t64 | libcups2")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
