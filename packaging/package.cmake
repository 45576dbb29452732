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

# Debian keeps the changelog and the manual pages compressed, without a time stamp in the
# gzip header. The manual pages list the options their program's --help prints.
set(casino_docs)
function(casino_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  set(out ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gzip_doc.cmake
    DEPENDS ${file} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gzip_doc.cmake VERBATIM)
  set(casino_docs ${casino_docs} ${out} PARENT_SCOPE)
  install(FILES ${out} DESTINATION ${destination})
endfunction()
function(casino_install_man_page program template)
  get_filename_component(name ${template} NAME_WE)
  set(page ${CMAKE_BINARY_DIR}/packaging/${name}.6)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DINPUT=${template} -DOUTPUT=${page}.gz -DPAGE=${page}
            -DPROGRAM=$<TARGET_FILE:${program}>
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gzip_doc.cmake
    DEPENDS ${program} ${template} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gzip_doc.cmake VERBATIM)
  set(casino_docs ${casino_docs} ${page}.gz PARENT_SCOPE)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()
casino_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})
if(TARGET casino)
  casino_install_man_page(casino ${CMAKE_CURRENT_LIST_DIR}/casino.6.in)
endif()
if(TARGET casino-sim)
  casino_install_man_page(casino-sim ${CMAKE_CURRENT_LIST_DIR}/casino-sim.6.in)
endif()
add_custom_target(casino_docs ALL DEPENDS ${casino_docs})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME casino)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME casino)
set(CPACK_PACKAGE_VENDOR "The Casino developers")
set(CPACK_PACKAGE_CONTACT "The Casino developers <casino@example.org>"
  CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slot machine, poker and lotto for virtual credits")
set(CPACK_PACKAGE_DESCRIPTION
  "A single-player casino played for virtual credits: a five-reel fruit slot\n"
  "machine with a card double-up, a poker table with a red/black double-up and\n"
  "a 6-of-48 lotto table. Also casino-sim, which plays millions of rounds and\n"
  "prints each game's par sheet.")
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
