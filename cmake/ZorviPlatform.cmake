# Platform code lives in pairs of files, name_posix.cpp and name_win32.cpp, beside one header.
# zorvi_platform_sources(OUT dir name...) picks the file of the system being built for.
if(WIN32)
  set(ZORVI_PLATFORM_SUFFIX win32)
else()
  set(ZORVI_PLATFORM_SUFFIX posix)
endif()

function(zorvi_platform_sources out dir)
  set(files)
  foreach(name IN LISTS ARGN)
    list(APPEND files ${dir}/${name}_${ZORVI_PLATFORM_SUFFIX}.cpp)
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# zorvi_platform_library(name SERVICES service... [SOURCES file...] [LIBS library...]) makes a
# static library of the services' files for this system and of the plain C++ files beside them.
function(zorvi_platform_library name)
  cmake_parse_arguments(ARG "" "" "SERVICES;SOURCES;LIBS" ${ARGN})
  zorvi_platform_sources(service_sources ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_SERVICES})
  add_library(${name} STATIC ${service_sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  zorvi_warnings(${name})
endfunction()
