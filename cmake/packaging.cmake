# Installation rules and the release packages: a Debian package of the Linux
# launcher with its menu entry, icons and AppStream metadata, and a ZIP and a
# Windows Installer package of the Windows launcher.
# The version is the project's (project() in CMakeLists.txt) everywhere.
set(TRIVALIS_MAINTAINER "Talvenbrooke Education <packages@talvenbrooke.example>"
    CACHE STRING "Maintainer named in the Debian package")
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

set(CPACK_PACKAGE_NAME trivalis)
set(CPACK_PACKAGE_VENDOR "Talvenbrooke Education")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study aid for the common names of chemical compounds")
# The long description, as lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Trivalis ties the everyday, trade and traditional names of 137 chemical"
       "compounds and mixtures (baking soda, quicklime, blue vitriol, aqua fortis)"
       "to their formulas and systematic names, for students of school and college"
       "chemistry. Started from the menu, it writes one self-contained study page"
       "and opens it in the default web browser: a searchable table with details"
       "per compound, learning tips, flashcards and a quiz, all working offline.")
set(CPACK_STRIP_FILES OFF) # the launcher is linked stripped already
# Files in the packages carry the release date and fixed permissions, not
# those of the build (see normalise_staging.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/normalise_staging.cmake)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

if(WIN32)
  # trivalis.exe and a read-me, side by side at the top of the archive.
  install(TARGETS trivalis RUNTIME DESTINATION .)
  configure_file(${PACKAGING_DIR}/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # Owner ids of the entries: root's, where CPack lets this be chosen (the
  # versions before 4.3 write the building user's ids).
  set(CPACK_ARCHIVE_UID 0)
  set(CPACK_ARCHIVE_GID 0)
  set(CPACK_PACKAGE_FILE_NAME trivalis-${PROJECT_VERSION}-windows-x64)

  # The Windows Installer package of the same trivalis.exe, built by wixl
  # (msitools) on request only, so that a plain build needs no msitools:
  #   cmake --build --preset windows --target msi
  set(TRIVALIS_MSI ${CMAKE_BINARY_DIR}/msi/trivalis-${PROJECT_VERSION}-windows-x64.msi)
  add_custom_command(
    OUTPUT ${TRIVALIS_MSI}
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DEXE=$<TARGET_FILE:trivalis>
            -DOUTPUT=${TRIVALIS_MSI} -DWORK=${CMAKE_BINARY_DIR}/msi/staging
            -P ${CMAKE_SOURCE_DIR}/cmake/build_msi.cmake
    DEPENDS trivalis ${CMAKE_SOURCE_DIR}/cmake/build_msi.cmake ${PACKAGING_DIR}/trivalis.wxs
            ${CMAKE_SOURCE_DIR}/launcher/trivalis.ico
    COMMENT "Building the Windows Installer package"
    VERBATIM)
  add_custom_target(msi DEPENDS ${TRIVALIS_MSI})
else()
  include(GNUInstallDirs)
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/trivalis)
  # The AppStream component id: the maker's domain reversed, then the program.
  set(TRIVALIS_APPSTREAM_ID example.talvenbrooke.trivalis)
  install(TARGETS trivalis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PACKAGING_DIR}/trivalis.desktop
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${PACKAGING_DIR}/trivalis.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/256x256/apps)
  install(FILES ${PACKAGING_DIR}/trivalis.svg
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

  # A manual page, and the copyright file and change log that Debian wants
  # beside every package. Their dates are the release date: SOURCE_DATE_EPOCH
  # when set.
  string(TIMESTAMP TRIVALIS_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  string(TIMESTAMP TRIVALIS_RELEASE_YEAR "%Y" UTC)
  set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
  configure_file(${PACKAGING_DIR}/copyright.in ${packaging_out}/copyright @ONLY)
  install(FILES ${packaging_out}/copyright DESTINATION ${docdir})
  find_program(GZIP_EXECUTABLE gzip REQUIRED)
  foreach(doc changelog:${docdir} trivalis.1:${CMAKE_INSTALL_MANDIR}/man1)
    string(REPLACE ":" ";" doc ${doc})
    list(GET doc 0 name)
    list(GET doc 1 destination)
    configure_file(${PACKAGING_DIR}/${name}.in ${packaging_out}/${name} @ONLY)
    # -n: no file name or time in the gzip header.
    add_custom_command(
      OUTPUT ${packaging_out}/${name}.gz
      COMMAND ${GZIP_EXECUTABLE} -9nkf ${packaging_out}/${name}
      DEPENDS ${packaging_out}/${name}
      VERBATIM)
    list(APPEND compressed ${packaging_out}/${name}.gz)
    install(FILES ${packaging_out}/${name}.gz DESTINATION ${destination})
  endforeach()
  add_custom_target(package_docs ALL DEPENDS ${compressed})

  # AppStream metadata, which software centres show; its release list is the
  # change log's.
  include(${CMAKE_SOURCE_DIR}/cmake/appstream.cmake)
  appstream_releases(${packaging_out}/changelog TRIVALIS_APPSTREAM_RELEASES)
  configure_file(${PACKAGING_DIR}/trivalis.metainfo.xml.in
                 ${packaging_out}/${TRIVALIS_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${packaging_out}/${TRIVALIS_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRIVALIS_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The C library's version comes from the binary (dpkg-shlibdeps); the
  # opener that shows the page in the browser is stated.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS xdg-utils)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
endif()
include(CPack)
