# Run by 'cmake --install' on Windows (see WindowsDeploy.cmake): the DLLs beside the installed
# programs.
set(_bin "${CMAKE_INSTALL_PREFIX}/${PICTORA_INSTALL_BINDIR}")
set(_programs "")
foreach(_name pictora.exe pictora-cli.exe)
    if(EXISTS "${_bin}/${_name}")
        list(APPEND _programs "${_bin}/${_name}")
    endif()
endforeach()
if(NOT _programs)
    message(WARNING "No program installed in ${_bin}: nothing to deploy")
    return()
endif()

# Every DLL outside Windows itself and outside Qt (windeployqt takes Qt's).
file(GET_RUNTIME_DEPENDENCIES
     EXECUTABLES ${_programs}
     DIRECTORIES ${PICTORA_DLL_DIRS}
     RESOLVED_DEPENDENCIES_VAR _dlls
     UNRESOLVED_DEPENDENCIES_VAR _missing
     PRE_EXCLUDE_REGEXES "^[Aa][Pp][Ii]-[Mm][Ss]-" "^[Ee][Xx][Tt]-[Mm][Ss]-" "^[Qq]t6"
     POST_EXCLUDE_REGEXES "[/\\\\][Ss][Yy][Ss][Tt][Ee][Mm]32[/\\\\]" "[/\\\\][Ww][Ii][Nn][Ss][Xx][Ss][/\\\\]")
if(_dlls)
    file(INSTALL ${_dlls} DESTINATION "${_bin}")
endif()
if(_missing)
    message(WARNING "DLLs not found (put their folder on PATH): ${_missing}")
endif()

if(PICTORA_WINDEPLOYQT)
    execute_process(COMMAND "${PICTORA_WINDEPLOYQT}" --translations ru --verbose 1 ${_programs}
                    RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "windeployqt failed (${_result})")
    endif()
endif()
