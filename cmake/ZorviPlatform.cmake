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
