# Install rules (GNUInstallDirs): the game, its data under share/curbside, a desktop entry, the icon theme,
# AppStream metainfo, a man page, the copyright file and the changelog; and the .deb package through CPack.
include(GNUInstallDirs)

set(CURBSIDE_APP_ID net.curbside.curbside)
set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging/linux)

install(TARGETS curbside RUNTIME DESTINATION ${CURBSIDE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/curbside)
install(FILES ${packaging_dir}/${CURBSIDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${packaging_dir}/${CURBSIDE_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${CURBSIDE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CURBSIDE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page and the changelog install gzipped, as Debian has them (-n: no name or time stamp inside).
configure_file(${packaging_dir}/curbside.6 ${CMAKE_BINARY_DIR}/packaging/curbside.6 @ONLY)
set(gzipped_docs ${CMAKE_BINARY_DIR}/packaging/curbside.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${gzipped_docs}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/curbside.6 > ${CMAKE_BINARY_DIR}/packaging/curbside.6.gz
  COMMAND gzip -9nc ${packaging_dir}/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/curbside.6 ${packaging_dir}/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(curbside_gzipped_docs ALL DEPENDS ${gzipped_docs})
install(FILES ${CMAKE_BINARY_DIR}/packaging/curbside.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${packaging_dir}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The changelog's newest entry is this version's.
file(STRINGS ${packaging_dir}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^curbside \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/linux/changelog: its first entry is not version ${PROJECT_VERSION}")
endif()

# Icons: drawn at build time by the project's own painter, one PNG per size and one SVG.
set(CURBSIDE_ICON_SIZES 16 24 32 48 64 128 256 512)
if(STB_FOUND)
  add_executable(curbside_icon_painter ${CMAKE_SOURCE_DIR}/tools/icons/IconPainter.cpp)
  target_link_libraries(curbside_icon_painter PRIVATE PkgConfig::STB)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons)
  set(icon_files ${icon_dir}/icon.svg)
  foreach(size ${CURBSIDE_ICON_SIZES})
    list(APPEND icon_files ${icon_dir}/${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND curbside_icon_painter ${icon_dir} ${CURBSIDE_ICON_SIZES}
    DEPENDS curbside_icon_painter
    COMMENT "Drawing the icons")
  add_custom_target(curbside_icons ALL DEPENDS ${icon_files})
  foreach(size ${CURBSIDE_ICON_SIZES})
    install(FILES ${icon_dir}/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${CURBSIDE_APP_ID}.png)
  endforeach()
  install(FILES ${icon_dir}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${CURBSIDE_APP_ID}.svg)
endif()

# The .deb: dependencies from the shared libraries the binary links, plus the fonts it draws text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curbside)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Curbside developers")
# The project's own address: it stands in the package's Maintainer field.
set(CPACK_PACKAGE_CONTACT "The Curbside developers <developers@curbside.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-parking game")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Pick day or night, a vehicle in the garage and an unlocked level; drive through"
  "the gates in order, then park in the bay before the countdown runs out. Wins"
  "earn cash and unlock levels; cash buys vehicles. Plays in a window with the"
  "keyboard, mouse, touch or a game controller, or headless for scripted sessions.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's OpenGL comes through libepoxy, which opens libGL at run time, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(BUILD_TESTING)
  enable_testing()
  add_test(NAME install.runs_from_any_folder COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-install.sh
    ${CMAKE_BINARY_DIR})
  set_tests_properties(install.runs_from_any_folder PROPERTIES LABELS "e2e")
  # The Debian package as Debian's checker sees it: no error and no warning (a hardened release build).
  add_test(NAME package.lintian_finds_nothing COMMAND ${CMAKE_SOURCE_DIR}/scripts/package.sh
    ${CMAKE_BINARY_DIR}/package-check)
  set_tests_properties(package.lintian_finds_nothing PROPERTIES LABELS "slow")
endif()
