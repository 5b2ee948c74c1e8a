# SPDX-License-Identifier: MIT
# nlohmann_json::nlohmann_json, Debian's nlohmann-json3-dev. A cross build does not search the
# build machine's packages; the library is header-only, so only its own header folder is
# borrowed then, not the whole system folder.
if(TARGET nlohmann_json::nlohmann_json)
    return()
endif()
find_package(nlohmann_json 3.11 QUIET)
if(TARGET nlohmann_json::nlohmann_json)
    return()
endif()
if(NOT CMAKE_CROSSCOMPILING)
    find_package(nlohmann_json 3.11 REQUIRED)
    return()
endif()
find_path(TOVOKESTA_NLOHMANN_JSON_ROOT nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_json_include ${CMAKE_BINARY_DIR}/json_include)
file(MAKE_DIRECTORY ${_json_include})
file(CREATE_LINK ${TOVOKESTA_NLOHMANN_JSON_ROOT}/nlohmann ${_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json_headers INTERFACE)
target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${_json_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_headers)
