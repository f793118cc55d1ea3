# Installing the game (cmake --install, GNUInstallDirs) and packaging it as a .deb (CPack).
# Layout below the prefix:
#   bin/ravozi
#   share/ravozi/content/     the hand-made content
#   share/ravozi/generated/   the content the build generates (city, missions, sounds, sprites, ...)
#   share/applications/org.ravozi.Ravozi.desktop, share/metainfo/org.ravozi.Ravozi.metainfo.xml
#   share/icons/hicolor/<n>x<n>/apps/org.ravozi.Ravozi.png
# The binary finds share/ravozi from its own folder (BuildPaths::InstalledDataRelative), so the
# installed tree can be moved anywhere; --content and RAVOZI_CONTENT still win.
set(RAVOZI_APP_ID org.ravozi.Ravozi)
set(RAVOZI_SCREENSHOT_URL "https://example.org/ravozi/screenshots" CACHE STRING
    "Where the AppStream metainfo says the screenshots of scripts/screenshots.sh are published")

# The icon theme's sizes, drawn at build time.
add_executable(make_icon tools/icon/make_icon.cpp)
target_link_libraries(make_icon PRIVATE PkgConfig::STB)
target_compile_options(make_icon PRIVATE ${RAVOZI_WARNINGS})
set(RAVOZI_ICON_SIZES 16 24 32 48 64 128 256 512)
set(RAVOZI_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(RAVOZI_ICON_FILES "")
foreach(size ${RAVOZI_ICON_SIZES})
  list(APPEND RAVOZI_ICON_FILES "${RAVOZI_ICON_DIR}/${size}x${size}/apps/${RAVOZI_APP_ID}.png")
endforeach()
add_custom_command(
  OUTPUT ${RAVOZI_ICON_FILES}
  COMMAND make_icon "${RAVOZI_ICON_DIR}" ${RAVOZI_APP_ID} ${RAVOZI_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(ravozi_icons ALL DEPENDS ${RAVOZI_ICON_FILES})

configure_file(packaging/${RAVOZI_APP_ID}.metainfo.xml.in "${CMAKE_BINARY_DIR}/packaging/${RAVOZI_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS ravozi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${RAVOZI_INSTALL_DATA_DIR}/content
        PATTERN "README*" EXCLUDE)
install(DIRECTORY "${RAVOZI_GENERATED_DIR}/" DESTINATION ${RAVOZI_INSTALL_DATA_DIR}/generated
        PATTERN "*.stamp" EXCLUDE)
install(FILES packaging/${RAVOZI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${RAVOZI_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${RAVOZI_ICON_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# ---- .deb ------------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravozi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ravozi developers")
set(CPACK_PACKAGE_CONTACT "The Ravozi developers <ravozi@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Third-person action shooter in one large city")
set(CPACK_PACKAGE_DESCRIPTION "Thirty story missions across one city, a battle mode against tactical soldiers,
vehicles, a shop, medals and saved progress. Plays with keyboard and mouse, gamepad or touch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not shared libraries, so dpkg-shlibdeps cannot find them: the font the UI draws with, and the
# GL/EGL drivers behind SDL (loaded at run time).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
