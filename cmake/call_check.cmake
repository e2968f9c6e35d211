# cmake -DNM=nm -DLIBRARY=lib.a -DNAMESPACES=a::b,c::d -P call_check.cmake
# Fails, naming them, when the library refers to a function, a variable, a virtual table or the
# type information of a class in one of the namespaces without defining it (see
# ZorviCallCheck.cmake). A type of theirs in a parameter of something else does not count.
foreach(variable NM LIBRARY NAMESPACES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "call_check.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND ${NM} -C --undefined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} cannot read ${LIBRARY}: ${errors}")
endif()

# One alternative per namespace, with what nm puts before a class's tables. No C++ name holds a
# semicolon, so the semicolons of the matches part them.
string(REPLACE "," "|" alternatives "${NAMESPACES}")
string(REGEX MATCHALL
       "\n *U ((vtable|VTT|typeinfo|typeinfo name|construction vtable) for )?(${alternatives})::[^\n]*"
       found "\n${symbols}")
if(found)
  string(REGEX REPLACE "\n *U " "" found "${found}")
  string(REPLACE ";" "\n  " found "${found}")
  get_filename_component(name ${LIBRARY} NAME)
  message(FATAL_ERROR "${name} calls what it may not (${NAMESPACES}):\n  ${found}")
endif()
