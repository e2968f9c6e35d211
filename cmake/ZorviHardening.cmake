# The protections Debian builds its packages with: glibc's checked string and memory functions
# (they need the optimizer, so not in Debug builds) and a read-only relocation table, bound at
# start-up.
if(WIN32)
  return()
endif()
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
