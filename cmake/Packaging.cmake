# What the Debian package installs, and how CPack builds it (scripts/package). Every file the
# programs read at run time is compiled into them (Qt resources), except the report fonts,
# which come from Debian's font packages: nothing refers to the build tree.
include(GNUInstallDirs)

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(app_id io.ventorama.Ventorama)
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/ventorama)

install(TARGETS Ventorama ventorama-cli ventorama-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${packaging_dir}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${packaging_dir}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${packaging_dir}/icons/${app_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${packaging_dir}/icons/${size}/${app_id}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The record service as a system service, installed but not enabled.
install(FILES ${packaging_dir}/server/ventorama-server.service DESTINATION lib/systemd/system)
install(FILES ${packaging_dir}/server/ventorama.sysusers DESTINATION lib/sysusers.d RENAME ventorama.conf)
install(FILES ${packaging_dir}/server/server.conf DESTINATION /etc/ventorama)

install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${packaging_dir}/debian/copyright
        DESTINATION ${doc_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${doc_dir})

set(VENTORAMA_PACKAGE_CONTACT "Ventorama developers <packages@ventorama.invalid>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ventorama)
set(CPACK_PACKAGE_VENDOR "Ventorama")
set(CPACK_PACKAGE_CONTACT "${VENTORAMA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "air diffuser selection and air-jet simulation for HVAC engineers")
set(CPACK_PACKAGE_DESCRIPTION
    "Ventorama keeps clients, projects, buildings, storeys and rooms, chooses
supply diffusers and exhaust grilles from the maker's catalogue, simulates
their air jets for summer and winter, draws the room in 2D and 3D and writes
PDF reports.
.
This package holds the window program, the command-line tool ventorama-cli
and the team record service ventorama-server with its systemd unit (not
enabled).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by path at run time, so dpkg-shlibdeps cannot see them: the report fonts, and the
# tools the maintainer scripts use.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${packaging_dir}/debian/postinst ${packaging_dir}/debian/prerm ${packaging_dir}/debian/postrm
    ${packaging_dir}/debian/conffiles)

# Debian's changelog, which every package carries (compressed, without a time stamp).
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
string(TIMESTAMP CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${packaging_dir}/debian/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
execute_process(COMMAND gzip -n -9 -f ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${doc_dir})

# The programs' manual pages, compressed as Debian keeps them.
foreach(page Ventorama ventorama-cli ventorama-server)
  configure_file(${packaging_dir}/man/${page}.1 ${CMAKE_BINARY_DIR}/packaging/man/${page}.1 COPYONLY)
  execute_process(COMMAND gzip -n -9 -f ${CMAKE_BINARY_DIR}/packaging/man/${page}.1)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

include(CPack)
