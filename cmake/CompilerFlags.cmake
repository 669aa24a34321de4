# Warnings and source encoding per compiler. The sources are UTF-8 (the Russian texts are UTF-8
# literals): GCC and Clang read them so by default, MSVC only with /utf-8. C++ only: the resource
# compilers (rc.exe, windres) of the Windows resource files take none of these.
if(MSVC)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:/W4;/utf-8;/permissive-;/Zc:__cplusplus>")
else()
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra>")
endif()

if(WIN32)
    # <windows.h> in the platform layer: no min/max macros, none of the rarely used headers.
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
    if(MSVC)
        # The C library's portable functions (fopen, strerror) without the deprecation warnings.
        add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
    endif()
endif()
