# zorvi_calls_nothing_of(target NAMESPACES namespace...) holds a static library to not calling
# anything of those namespaces: after the library is built, the build reads the symbols that it
# leaves for others to define (nm), and stops, naming them, when one is a function, a variable or
# a class's virtual table of those namespaces. Types of theirs that are plain data (enums,
# structs, interfaces without code) may be named: they leave no symbol behind. A library's own
# links do not hide a call, since a static library's private links still reach the program.
function(zorvi_calls_nothing_of target)
  cmake_parse_arguments(ARG "" "" "NAMESPACES" ${ARGN})
  if(NOT CMAKE_NM)
    message(FATAL_ERROR "No nm was found to check what ${target} calls")
  endif()
  # Commas, not semicolons, between the namespaces: one argument on every shell.
  string(REPLACE ";" "," namespaces "${ARG_NAMESPACES}")
  set(checked ${CMAKE_CURRENT_BINARY_DIR}/${target}.calls-checked)
  add_custom_command(OUTPUT ${checked}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}>
            -DNAMESPACES=${namespaces} -P ${ZORVI_CALL_CHECK_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E touch ${checked}
    DEPENDS ${target} ${ZORVI_CALL_CHECK_SCRIPT}
    COMMENT "Checking that ${target} calls nothing of ${namespaces}"
    VERBATIM)
  add_custom_target(${target}_calls_checked ALL DEPENDS ${checked})
endfunction()

set(ZORVI_CALL_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/call_check.cmake)
