# add_app_manifest(TARGET LEVEL asInvoker|requireAdministrator [COMMON_CONTROLS]
#                  [DPI_AWARE] [DESCRIPTION text]): embeds an application manifest
# in a Windows program as its RT_MANIFEST resource 1, which Windows reads when
# it starts the program: the execution level UAC grants, the Windows versions
# from 7 to 11 it was made for (so none of them applies compatibility shims),
# and optionally the common controls version 6 (the system's visual style)
# and system DPI awareness (the program scales its own layout; Windows does
# not stretch its bitmap). A no-op in native builds.
set(APP_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/templates/app.manifest.in)

function(add_app_manifest target)
  cmake_parse_arguments(AM "COMMON_CONTROLS;DPI_AWARE" "LEVEL;DESCRIPTION" "" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  if(NOT AM_LEVEL MATCHES "^(asInvoker|requireAdministrator)$")
    message(FATAL_ERROR "add_app_manifest(${target}): LEVEL asInvoker or requireAdministrator")
  endif()
  set(AM_NAME ${target})
  if(NOT AM_DESCRIPTION)
    set(AM_DESCRIPTION ${target})
  endif()
  set(AM_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(AM_ARCH amd64)
  else()
    set(AM_ARCH x86)
  endif()
  set(AM_EXTRA "")
  if(AM_COMMON_CONTROLS)
    string(APPEND AM_EXTRA
"  <dependency>
    <dependentAssembly>
      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"
                        processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>
    </dependentAssembly>
  </dependency>
")
  endif()
  if(AM_DPI_AWARE)
    string(APPEND AM_EXTRA
"  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">
    <windowsSettings>
      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>
    </windowsSettings>
  </application>
")
  endif()
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${APP_MANIFEST_TEMPLATE} ${manifest} @ONLY)
  # 1 is CREATEPROCESS_MANIFEST_RESOURCE_ID, 24 is RT_MANIFEST.
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  file(WRITE ${rc}.new "1 24 \"${target}.manifest\"\n")
  configure_file(${rc}.new ${rc} COPYONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${rc})
endfunction()
