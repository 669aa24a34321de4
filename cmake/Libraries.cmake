# zlib, libzip and libdeflate. On Windows vcpkg and MSYS2 install the CMake package files of
# libzip and libdeflate, which come first there, with pkg-config as the fallback. Elsewhere
# pkg-config comes first: Debian's libzip package file names the command-line tools of another
# package (libzip-tools) and stops the configuration without them. Either way the core links
# Pictora::libzip and Pictora::libdeflate.
find_package(ZLIB REQUIRED)
find_package(PkgConfig QUIET)

# Links Pictora::<name> to the first of the package's CMake targets that exists, or to the
# pkg-config module; fails the configuration when neither is found.
function(pictora_find_library name)
    cmake_parse_arguments(ARG "" "PACKAGE;PKG_CONFIG" "TARGETS" ${ARGN})
    add_library(Pictora::${name} INTERFACE IMPORTED GLOBAL)
    set(tries config pkg-config)
    if(NOT WIN32)
        set(tries pkg-config config)
    endif()
    foreach(try IN LISTS tries)
        if(try STREQUAL "config")
            find_package(${ARG_PACKAGE} CONFIG QUIET)
            foreach(target IN LISTS ARG_TARGETS)
                if(TARGET ${target})
                    target_link_libraries(Pictora::${name} INTERFACE ${target})
                    message(STATUS "${name}: ${target} from ${${ARG_PACKAGE}_DIR}")
                    return()
                endif()
            endforeach()
        elseif(PKG_CONFIG_FOUND)
            string(TOUPPER "${name}" prefix)
            pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${ARG_PKG_CONFIG})
            if(${prefix}_FOUND)
                target_link_libraries(Pictora::${name} INTERFACE PkgConfig::${prefix})
                message(STATUS "${name}: pkg-config ${ARG_PKG_CONFIG} ${${prefix}_VERSION}")
                return()
            endif()
        endif()
    endforeach()
    message(FATAL_ERROR "${name} not found: neither its CMake package (${ARG_PACKAGE}) nor pkg-config (${ARG_PKG_CONFIG})")
endfunction()

pictora_find_library(libzip PACKAGE libzip TARGETS libzip::zip PKG_CONFIG libzip)
pictora_find_library(libdeflate PACKAGE libdeflate
                     TARGETS libdeflate::libdeflate_shared libdeflate::libdeflate_static PKG_CONFIG libdeflate)
