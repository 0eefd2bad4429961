# The project version for code (project_version.h, target project_version) and
# add_version_info(TARGET DESCRIPTION "text"): a VERSIONINFO resource for a
# Windows program or DLL with the product name, the project's file version and
# the description; a no-op in native builds.
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/project_version.h.in
               ${CMAKE_BINARY_DIR}/generated/project_version.h @ONLY)
add_library(project_version INTERFACE)
target_include_directories(project_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

set(VERSION_INFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/templates/version_info.rc.in)

function(add_version_info target)
  cmake_parse_arguments(VI "" "DESCRIPTION" "" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  if(NOT VI_DESCRIPTION)
    message(FATAL_ERROR "add_version_info(${target}): DESCRIPTION is missing")
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(VI_OUTPUT_NAME ${target} OUTPUT_NAME)
  if(NOT VI_OUTPUT_NAME)
    set(VI_OUTPUT_NAME ${target})
  endif()
  if(type STREQUAL "EXECUTABLE")
    set(VI_FILETYPE VFT_APP)
    set(VI_FILE_NAME ${VI_OUTPUT_NAME}.exe)
  else()
    set(VI_FILETYPE VFT_DLL)
    set(VI_FILE_NAME ${VI_OUTPUT_NAME}.dll)
  endif()
  set(VI_TARGET ${target})
  set(VI_COMPANY "${PRODUCT_NAME}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.rc)
  configure_file(${VERSION_INFO_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
