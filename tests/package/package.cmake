# The Debian package made from the build in BINARY_DIR (cpack -G DEB), unpacked into a temporary
# root with dpkg-deb -x: every file where the desktop and the program look for it, the
# dependencies, a valid desktop entry and AppStream metainfo, and the unpacked command-line tool
# making the per-user data folder from the installed default. Skipped without dpkg-deb.
# Arguments: BINARY_DIR, APP_ID, HELP_DIR and MAN_DIR (the source's help pages with their pictures,
# and manual pages).
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
    message("SKIPPED: the package needs dpkg-deb and dpkg-shlibdeps (dpkg-dev)")
    return()
endif()
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
find_program(CPACK cpack HINTS ${cmake_bin} REQUIRED)

set(work ${BINARY_DIR}/package-test)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${CPACK} -G DEB -B ${work}/out WORKING_DIRECTORY ${BINARY_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs ${work}/out/pictora_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one pictora_*.deb, found: ${debs}")
endif()

# What no linked library shows is named; the rest comes from the libraries.
execute_process(COMMAND ${DPKG_DEB} -f ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE result)
foreach(package qt6-qpa-plugins libqt6svg6 qt6-translations-l10n libqt6widgets6 libzip)
    if(NOT depends MATCHES "${package}")
        message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
    endif()
endforeach()

set(root ${work}/root)
execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed")
endif()

set(expected
    usr/bin/pictora
    usr/bin/pictora-cli
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/pictora/Pictora.ini)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
file(GLOB man_pages RELATIVE ${MAN_DIR} ${MAN_DIR}/*.1)
foreach(page ${man_pages})
    list(APPEND expected usr/share/man/man1/${page}.gz)
endforeach()
file(GLOB help_pages RELATIVE ${HELP_DIR} ${HELP_DIR}/*.html ${HELP_DIR}/images/*.png)
foreach(page ${help_pages})
    list(APPEND expected usr/share/pictora/Help/${page})
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${root}/${file})
        message(FATAL_ERROR "missing from the package: /${file}")
    endif()
endforeach()
# Only the two programs go to the system's program folder.
file(GLOB programs RELATIVE ${root}/usr/bin ${root}/usr/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "pictora;pictora-cli")
    message(FATAL_ERROR "unexpected programs in /usr/bin: ${programs}")
endif()
file(READ ${root}/usr/share/icons/hicolor/48x48/apps/${APP_ID}.png png LIMIT 8 HEX)
if(NOT png STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "the 48 pixel icon is not a PNG")
endif()

# The desktop entry starts the installed program and names the installed icon.
file(STRINGS ${root}/usr/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
if(NOT EXISTS ${root}/usr/bin/${exec})
    message(FATAL_ERROR "the desktop entry starts \"${exec}\", which is not in /usr/bin")
endif()
file(STRINGS ${root}/usr/share/applications/${APP_ID}.desktop icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "the desktop entry names the icon \"${icon}\"")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${root}/usr/share/applications/${APP_ID}.desktop
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR output MATCHES "error")
        message(FATAL_ERROR "desktop-file-validate:\n${output}")
    endif()
else()
    message("desktop-file-validate not found: the desktop entry was not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${root}/usr/share/metainfo/${APP_ID}.metainfo.xml
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate:\n${output}")
    endif()
else()
    message("appstreamcli not found: the metainfo was not validated")
endif()

# The installed tool, run by a user whose home is empty: its data folder is made in the home,
# with the installed default Pictora.ini and the empty collection folder.
set(home ${work}/home)
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home}
                        ${root}/usr/bin/pictora-cli status
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(data "${home}/.local/share/ZP Pictora Viewer")
if(NOT EXISTS "${data}/Pictora.ini" OR NOT IS_DIRECTORY "${data}/Cards")
    message(FATAL_ERROR "pictora-cli did not make its data folder in the home (exit ${result}):\n${output}")
endif()
file(SHA256 "${data}/Pictora.ini" made)
file(SHA256 ${root}/usr/share/pictora/Pictora.ini installed)
if(NOT made STREQUAL installed)
    message(FATAL_ERROR "the data folder's Pictora.ini is not the installed default")
endif()
if(EXISTS ${root}/usr/bin/Pictora.ini)
    message(FATAL_ERROR "the installed tool wrote Pictora.ini beside itself")
endif()
message("package ${debs}: all files in place")
