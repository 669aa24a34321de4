# The Debian package (cpack -G DEB, or scripts/package). Its dependencies are computed from the
# libraries the programs link (dpkg-shlibdeps), plus what no linked library shows: the xcb
# platform plugin, the SVG icon engine and Qt's own Russian texts.
set(CPACK_PACKAGE_NAME pictora)
set(CPACK_PACKAGE_VENDOR "Zenith Play")
set(CPACK_PACKAGE_CONTACT "Zenith Play <pictora@zenithplay.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ZP Pictora Viewer: просмотр и учёт коллекции карточек игр Zenith Play")
set(CPACK_PACKAGE_DESCRIPTION "Показывает картинки карточек по играм и сетам базы карт Pictora.zip, считает
недостающие карточки, ведёт избранное и свои сеты, готовит отчёты и обмен.
pictora-cli делает то же без окон.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PICTORA_HOME_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n")

if(NOT CPACK_GENERATOR AND UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
endif()
include(CPack)
