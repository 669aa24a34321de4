# Windows: the installed folder runs on a computer without Qt or the libraries. After the
# programs are installed, windeployqt copies Qt's DLLs, its plugins (the platform, styles, image
# formats, the SVG icon engine) and Qt's Russian translation beside them, and the other DLLs the
# programs load (libzip, libdeflate, zlib and what they need, the MinGW or MSVC runtime) are
# copied from where the build found them. Include this file after the programs' install rules.
if(NOT WIN32)
    return()
endif()
include(GNUInstallDirs)

set(PICTORA_QT_BIN_DIR "")
if(TARGET Qt6::qmake)
    get_target_property(_pictoraQmake Qt6::qmake IMPORTED_LOCATION)
    get_filename_component(PICTORA_QT_BIN_DIR "${_pictoraQmake}" DIRECTORY)
endif()
# Qt 6.4 has it in qttools, later versions in qtbase; MSYS2 also names it windeployqt6.
find_program(PICTORA_WINDEPLOYQT NAMES windeployqt windeployqt6
             HINTS "${PICTORA_QT_BIN_DIR}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
                   "${QT6_INSTALL_PREFIX}/tools/Qt6/bin" "${QT6_INSTALL_PREFIX}/share/qt6/bin")
if(NOT PICTORA_WINDEPLOYQT)
    message(WARNING "windeployqt not found: 'cmake --install' will not copy Qt's DLLs beside the programs")
endif()

# Where the DLLs of the libraries are: beside the compiler (MSYS2), in the bin folder of every
# prefix the build searched (vcpkg's installed tree), beside Qt, then the PATH.
get_filename_component(_pictoraCompilerDir "${CMAKE_CXX_COMPILER}" DIRECTORY)
set(_pictoraDirs "${_pictoraCompilerDir}" "${PICTORA_QT_BIN_DIR}")
foreach(_pictoraPrefix IN LISTS QT6_INSTALL_PREFIX CMAKE_PREFIX_PATH CMAKE_FIND_ROOT_PATH)
    if(_pictoraPrefix)
        list(APPEND _pictoraDirs "${_pictoraPrefix}/bin")
    endif()
endforeach()
file(TO_CMAKE_PATH "$ENV{PATH}" _pictoraPath)
list(APPEND _pictoraDirs ${_pictoraPath})
set(PICTORA_DLL_DIRS "")
foreach(_pictoraDir IN LISTS _pictoraDirs)
    if(_pictoraDir AND IS_DIRECTORY "${_pictoraDir}")
        list(APPEND PICTORA_DLL_DIRS "${_pictoraDir}")
    endif()
endforeach()
list(REMOVE_DUPLICATES PICTORA_DLL_DIRS)

if(MSVC)
    find_program(PICTORA_DEPENDENCY_TOOL dumpbin HINTS "${_pictoraCompilerDir}")
    set(_pictoraToolKind dumpbin)
    # vcruntime140.dll and the rest of the compiler's runtime.
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
    include(InstallRequiredSystemLibraries)
else()
    set(PICTORA_DEPENDENCY_TOOL "${CMAKE_OBJDUMP}")
    set(_pictoraToolKind objdump)
endif()

install(CODE "
    set(PICTORA_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(PICTORA_WINDEPLOYQT \"${PICTORA_WINDEPLOYQT}\")
    set(PICTORA_DLL_DIRS \"${PICTORA_DLL_DIRS}\")
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL ${_pictoraToolKind})
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${PICTORA_DEPENDENCY_TOOL}\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsDeployStep.cmake)
