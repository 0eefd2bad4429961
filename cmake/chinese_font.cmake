# find_chinese_font(VAR PURPOSE): the file of the WenQuanYi Micro Hei font
# (fonts-wqy-microhei), with which pictures drawn at build time write Chinese
# text; configuring stops when it is missing.
function(find_chinese_font var purpose)
  execute_process(COMMAND fc-match -f "%{file}" "WenQuanYi Micro Hei" OUTPUT_VARIABLE font
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "no Chinese font (fonts-wqy-microhei) for ${purpose}")
  endif()
  set(${var} "${font}" PARENT_SCOPE)
endfunction()
