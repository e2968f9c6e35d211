# Warnings for every target of the project (not for third-party code built alongside).
function(zorvi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(ZORVI_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
