# CAPTURE_RENDERER: the command that renders Snipz's test captures
# (tests/screen_capture/render_captures.py) with Debian's Python and Pillow;
# configuring stops when they are missing.
set(CAPTURE_RENDERER_SCRIPT ${PROJECT_SOURCE_DIR}/tests/screen_capture/render_captures.py)
find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(SYSTEM_PYTHON3)
  execute_process(COMMAND ${SYSTEM_PYTHON3} -c "import PIL" RESULT_VARIABLE pil_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT SYSTEM_PYTHON3 OR pil_missing)
  message(FATAL_ERROR "no Python 3 with Pillow in /usr/bin to render Snipz's test captures (python3-pil; run make deps)")
endif()
set(CAPTURE_RENDERER ${SYSTEM_PYTHON3} ${CAPTURE_RENDERER_SCRIPT})
