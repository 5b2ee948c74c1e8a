# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw_prefix}-windres)
set(CMAKE_OBJDUMP ${_mingw_prefix}-objdump CACHE FILEPATH "objdump of the target")

if(NOT CMAKE_FIND_ROOT_PATH)
    set(CMAKE_FIND_ROOT_PATH /usr/${_mingw_prefix})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A program that stands alone links the C and C++ run-time libraries and winpthread
# statically, so it needs no DLLs beside the system's own. Programs that share Qt's DLLs share
# the run-time DLLs too (TOVOKESTA_MINGW_STATIC_RUNTIME=OFF), so that one C++ run time holds
# the heap and the exceptions that cross between them.
option(TOVOKESTA_MINGW_STATIC_RUNTIME "Link the mingw-w64 run-time libraries statically" ON)
if(TOVOKESTA_MINGW_STATIC_RUNTIME)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
    set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
endif()
