# Installation and the release packages (cmake --build ... --target package): on Windows a zip
# of the portable layout, the programs with kresto.ini beside them; elsewhere a Debian package
# of the installed layout, whose programs take the user's data folder as their program folder.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME kresto)
set(CPACK_PACKAGE_VENDOR "The Kresto developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "street lamps beside the buildings of train simulator sceneries")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
  foreach(program kresto kresto-cli)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION .)
    endif()
  endforeach()
  # The example configuration, in the program's code page with CR LF, as the program reads it.
  install(FILES ${PROJECT_SOURCE_DIR}/demo/kresto.ini DESTINATION .)
  # The user's guide (Polish, with an English part) as README.txt: UTF-8 with its byte order
  # mark and CR LF, which every Windows editor shows as Polish lines.
  file(READ ${PROJECT_SOURCE_DIR}/pakiety/PRZECZYTAJ.txt kresto_readme)
  string(REPLACE "\n" "\r\n" kresto_readme "${kresto_readme}")
  string(ASCII 239 187 191 kresto_bom)
  file(WRITE ${CMAKE_BINARY_DIR}/pakiety/README.txt "${kresto_bom}${kresto_readme}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/pakiety/PRZECZYTAJ.txt)
  install(FILES ${CMAKE_BINARY_DIR}/pakiety/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kresto-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  foreach(program kresto kresto-cli)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endforeach()
  # The example that an installed program copies into the user's data folder on its first start.
  install(FILES ${PROJECT_SOURCE_DIR}/demo/kresto.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/kresto)
  if(TARGET kresto)
    install(FILES ${PROJECT_SOURCE_DIR}/pakiety/kresto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/ui/ikona/kresto.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
    install(FILES ${PROJECT_SOURCE_DIR}/ui/ikona/kresto.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
  # Manual pages and the changelog compressed as Debian keeps them: gzip -9n, no time stamp.
  set(kresto_dokumenty "")
  foreach(plik kresto.1 kresto-cli.1 changelog pl/kresto.1 pl/kresto-cli.1)
    get_filename_component(folder_pliku ${CMAKE_BINARY_DIR}/pakiety/${plik} DIRECTORY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pakiety/${plik}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder_pliku}
      COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/pakiety/${plik} > ${CMAKE_BINARY_DIR}/pakiety/${plik}.gz
      DEPENDS ${PROJECT_SOURCE_DIR}/pakiety/${plik}
      VERBATIM)
    list(APPEND kresto_dokumenty ${CMAKE_BINARY_DIR}/pakiety/${plik}.gz)
  endforeach()
  add_custom_target(kresto_dokumenty ALL DEPENDS ${kresto_dokumenty})
  install(FILES ${CMAKE_BINARY_DIR}/pakiety/kresto-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_BINARY_DIR}/pakiety/pl/kresto-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
  if(TARGET kresto)
    install(FILES ${CMAKE_BINARY_DIR}/pakiety/kresto.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_BINARY_DIR}/pakiety/pl/kresto.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/pakiety/copyright ${CMAKE_BINARY_DIR}/pakiety/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kresto)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME kresto_${PROJECT_VERSION}_amd64.deb)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Kresto developers <kresto@example.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The Qt 6 runtime and the C++ runtime, as dpkg-shlibdeps finds them in the programs.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The summary line is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the text below it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kresto reads a scenery of a text-file based train simulator, finds
the buildings that its kresto.ini configures and writes street-lamp
entries beside them into latarnie.scm; its second job lists the
include files that a scenery uses. The window kresto and the
command-line program kresto-cli do the same runs.")
endif()

include(CPack)
