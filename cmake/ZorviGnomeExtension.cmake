# Zorvi's GNOME Shell extension, made in the two forms GNOME loads from one body: the legacy form
# for GNOME 43 and 44, the module form for 45 and later. Each has a uuid of its own, so that both
# can be installed side by side and the Shell takes the one made for it.
set(zorvi_gnome_source ${CMAKE_SOURCE_DIR}/data/gnome-shell)
set(ZORVI_GNOME_UUID_LEGACY "zorvi-windows-legacy@zorvi")
set(ZORVI_GNOME_UUID_MODULE "zorvi-windows@zorvi")
set(zorvi_gnome_dir ${CMAKE_BINARY_DIR}/gnome-shell)

function(zorvi_gnome_extension uuid versions form)
  set(dir ${zorvi_gnome_dir}/${uuid})
  set(pieces ${zorvi_gnome_source}/${form}_head.js ${zorvi_gnome_source}/window_control.js
             ${zorvi_gnome_source}/${form}_tail.js)
  set(text "")
  foreach(piece ${pieces})
    file(READ ${piece} part)
    string(APPEND text "${part}")
  endforeach()
  file(WRITE ${dir}/extension.js.new "${text}")
  configure_file(${dir}/extension.js.new ${dir}/extension.js COPYONLY)
  file(REMOVE ${dir}/extension.js.new)
  set(ZORVI_GNOME_UUID ${uuid})
  set(ZORVI_GNOME_VERSIONS ${versions})
  configure_file(${zorvi_gnome_source}/metadata.json.in ${dir}/metadata.json @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pieces}
                                                                ${zorvi_gnome_source}/metadata.json.in)
  install(DIRECTORY ${dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions
          COMPONENT launcher)
endfunction()

zorvi_gnome_extension(${ZORVI_GNOME_UUID_LEGACY} "\"43\", \"44\"" legacy)
zorvi_gnome_extension(${ZORVI_GNOME_UUID_MODULE}
                      "\"45\", \"46\", \"47\", \"48\", \"49\", \"50\"" module)
