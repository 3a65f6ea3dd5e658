# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it:
#   bin/rebirth-road                            the game
#   share/rebirth-road/                         its assets (found from bin/ by AssetLocator)
#   share/applications/<id>.desktop             the menu entry
#   share/icons/hicolor/NxN/apps/<id>.png       the icon, drawn as pixel art (packaging/*.px)
#   share/metainfo/<id>.metainfo.xml            the AppStream description
#   share/doc/rebirth-road/                     copyright and changelog.Debian.gz
include(GNUInstallDirs)

set(RR_APP_ID com.rebirthroad.game)
set(RR_INSTALL_ASSETS_DIR "${CMAKE_INSTALL_DATADIR}/rebirth-road")

# The binary finds its assets by this path from its own folder, so the installed tree can be
# moved (a staging folder, the package's /usr) without rebuilding; a build-tree binary finds the
# source tree's assets only while it runs from the build folder.
file(RELATIVE_PATH rr_installed_assets "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/rebirth-road")
target_compile_definitions(rr_app PRIVATE RR_INSTALLED_ASSETS="${rr_installed_assets}"
                                          RR_BUILD_DIR="$<TARGET_FILE_DIR:rebirth-road>")

# The icon at the hicolor sizes that are whole multiples of the 16-pixel art.
add_executable(rr_make_icon tools/MakeIcon.cpp)
target_link_libraries(rr_make_icon PRIVATE rr_sdl)
set(rr_icon_art "${PROJECT_SOURCE_DIR}/packaging/rebirth-road.px")
set(rr_icon_sizes 16 32 48 64 128 256 512)
set(rr_icon_dir "${CMAKE_BINARY_DIR}/icons")
set(rr_icon_files)
foreach(size IN LISTS rr_icon_sizes)
  list(APPEND rr_icon_files "${rr_icon_dir}/${size}.png")
endforeach()
add_custom_command(OUTPUT ${rr_icon_files}
                   COMMAND "${CMAKE_COMMAND}" -E make_directory "${rr_icon_dir}"
                   COMMAND rr_make_icon "${rr_icon_art}" "${rr_icon_dir}" ${rr_icon_sizes}
                   DEPENDS rr_make_icon "${rr_icon_art}"
                   COMMENT "Drawing the icon at ${rr_icon_sizes} pixels" VERBATIM)
add_custom_target(rr_icons ALL DEPENDS ${rr_icon_files})

configure_file("${PROJECT_SOURCE_DIR}/packaging/${RR_APP_ID}.metainfo.xml"
               "${CMAKE_BINARY_DIR}/packaging/${RR_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS rebirth-road RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${RR_INSTALL_ASSETS_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${RR_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/packaging/${RR_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS rr_icon_sizes)
  install(FILES "${rr_icon_dir}/${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${RR_APP_ID}.png")
endforeach()

# Debian wants both in the package's doc folder, the changelog compressed without a time stamp
# (gzip -n) so the same source makes the same package.
set(rr_changelog "${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz")
add_custom_command(OUTPUT "${rr_changelog}"
                   COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/packaging/changelog" > "${rr_changelog}"
                   DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog"
                   COMMENT "Compressing the Debian changelog")
add_custom_target(rr_changelog ALL DEPENDS "${rr_changelog}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${rr_changelog}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/rebirth-road")

# `cpack -G DEB` in the build folder: the runtime libraries' packages come from dpkg-shlibdeps;
# the Japanese font the labels need is found through fontconfig, so it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rebirth-road)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Rebirth Road developers <developers@rebirthroad.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tap-battle role-playing game in Japanese")
set(CPACK_PACKAGE_DESCRIPTION "Tap to strike the enemies on the road, grow stronger with every
quest, and rise again when you fall. The texts are in Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont-gothic | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
