# cmake -DNM=nm -DLIBRARY=libcalls_the_system.a -DCHECK=call_check.cmake -P call_check_test.cmake
# The call check on a library that calls the platform and the system settings: it must fail, name
# both calls, and leave alone the function that only takes a platform type.
execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} -DLIBRARY=${LIBRARY}
                        -DNAMESPACES=zorvi::platform,zorvi::system_settings -P ${CHECK}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "The check let the calls pass:\n${output}")
endif()
foreach(call "zorvi::platform::StampFile(" "zorvi::system_settings::LoginEntries(")
  string(FIND "${output}" "${call}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check does not name ${call}:\n${output}")
  endif()
endforeach()
string(FIND "${output}" "zorvi::test::Describe" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "The check took a platform type in a parameter for a call:\n${output}")
endif()
