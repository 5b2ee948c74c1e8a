# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)

# Fails unless every DLL that FILES import is a Windows system DLL or one of the program's own
# libraries, so that the programs run with nothing but those beside them. The program itself
# must import the engine and the URL plug-in, which it loads at start.
set(_system_dlls kernel32.dll user32.dll gdi32.dll shell32.dll ole32.dll advapi32.dll dwmapi.dll
    msvcrt.dll ucrtbase.dll shcore.dll)
set(_own_dlls tkengine.dll tkurl.dll)

foreach(file IN LISTS FILES)
    execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objdump failed on ${file}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
    set(imports)
    foreach(line IN LISTS lines)
        string(REPLACE "DLL Name: " "" name "${line}")
        string(TOLOWER "${name}" name)
        list(APPEND imports ${name})
        if(NOT name IN_LIST _system_dlls AND NOT name IN_LIST _own_dlls AND NOT name MATCHES "^api-ms-win-")
            message(SEND_ERROR "${file} imports ${name}, which is neither a system DLL nor one of ours")
        endif()
    endforeach()
    message(STATUS "${file}: ${imports}")
    get_filename_component(_name ${file} NAME)
    if(_name STREQUAL "tovokesta_app.exe")
        foreach(own IN LISTS _own_dlls)
            if(NOT own IN_LIST imports)
                message(SEND_ERROR "${file} does not import ${own}")
            endif()
        endforeach()
    endif()
endforeach()
