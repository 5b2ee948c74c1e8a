# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)

# Installs the cross build BUILD_DIR into PREFIX (emptied first) and fails unless the folder
# holds exactly the program, its README and the folder "data" with the app's fonts, the README
# names the libraries a Windows build of the engine adds, and the installed program imports
# nothing but system DLLs and those libraries (check_imports.cmake beside this file).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
set(expected README.txt data/assets/fonts/MaterialIcons-Regular.ttf
    data/assets/fonts/NotoColorEmoji.ttf tovokesta_app.exe)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()

file(READ ${PREFIX}/README.txt readme)
foreach(name tkengine.dll tkurl.dll app.so)
    string(FIND "${readme}" "${name}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "README.txt does not name ${name}")
    endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DFILES=${PREFIX}/tovokesta_app.exe
    -P ${CMAKE_CURRENT_LIST_DIR}/check_imports.cmake RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the installed program imports DLLs of neither Windows nor the engine")
endif()
