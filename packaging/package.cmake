# What makes the game show up in a desktop's menu (desktop entry, AppStream metadata; the icon
# is installed with the assets), and the Debian package: cpack -G DEB in the build folder.
include(GNUInstallDirs)

# The date of the release named by the project's version, for the AppStream metadata.
set(CASINO_RELEASE_DATE 2026-12-24)

configure_file(${CMAKE_CURRENT_LIST_DIR}/casino.desktop.in
  ${CMAKE_BINARY_DIR}/packaging/${CASINO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/casino.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${CASINO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CASINO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CASINO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME casino)
set(CPACK_PACKAGE_VENDOR "The Casino developers")
set(CPACK_PACKAGE_CONTACT "The Casino developers <casino@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slot machine, poker and lotto for virtual credits")
set(CPACK_PACKAGE_DESCRIPTION
  "A single-player casino played for virtual credits: a five-reel fruit slot machine with a\n"
  "card double-up, a poker table with a red/black double-up and a 6-of-48 lotto table.\n"
  "Also casino-sim, which plays millions of rounds and prints each game's par sheet.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # casino_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts are opened by path at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
