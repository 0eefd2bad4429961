# widl for the COM servers: each DLL's interface header and type library come
# from its IDL with the platform's own IDL files (Wine's) and stdole2.tlb of
# this bitness.
find_program(COM_WIDL NAMES ${MINGW_TRIPLE}-widl widl REQUIRED)
find_path(COM_PLATFORM_IDL_DIR oaidl.idl PATHS /usr/include/wine/wine/windows NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_package(Python3 COMPONENTS Interpreter REQUIRED)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(COM_WIDL_ARCH --win64)
  set(com_stdole_hint /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
else()
  set(COM_WIDL_ARCH --win32)
  set(com_stdole_hint /usr/lib/i386-linux-gnu/wine/i386-windows /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
endif()
find_path(COM_STDOLE_DIR stdole2.tlb PATHS ${com_stdole_hint} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# com_interface_header(IDL HEADER): the interface header (vtables, GUIDs) of IDL.
function(com_interface_header idl header)
  get_filename_component(name ${idl} NAME)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${COM_WIDL} -I ${COM_PLATFORM_IDL_DIR} -h -o ${header} ${idl}
    DEPENDS ${idl}
    COMMENT "widl: interface header of ${name}")
endfunction()

# com_type_library(IDL TLB [DEFINES -D...] [FIX SCRIPT.py ARG...]): the type
# library of IDL; FIX runs SCRIPT.py on widl's output (WIDL_TLB TLB ARG...)
# to write TLB, for what widl cannot express. The build time widl writes into
# it is replaced by a fixed one (tlb_fixed_date.py): reproducible builds.
function(com_type_library idl tlb)
  cmake_parse_arguments(T "" "" "DEFINES;FIX" ${ARGN})
  get_filename_component(name ${idl} NAME)
  if(T_FIX)
    list(POP_FRONT T_FIX fix_script)
    set(widl_tlb ${tlb}.widl)
    set(fix_command COMMAND ${Python3_EXECUTABLE} ${fix_script} ${widl_tlb} ${tlb} ${T_FIX})
  else()
    set(widl_tlb ${tlb})
    set(fix_command)
  endif()
  add_custom_command(
    OUTPUT ${tlb}
    COMMAND ${COM_WIDL} ${T_DEFINES} ${COM_WIDL_ARCH} -I ${COM_PLATFORM_IDL_DIR} -L ${COM_STDOLE_DIR}
            -t -o ${widl_tlb} ${idl}
    ${fix_command}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tlb_fixed_date.py ${tlb}
    DEPENDS ${idl} ${fix_script} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tlb_fixed_date.py
    COMMENT "widl: type library of ${name}")
endfunction()
