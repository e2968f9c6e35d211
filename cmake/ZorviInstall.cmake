# What `cmake --install` puts where, in two components:
#   launcher  the launcher, the launch list's file type and icon, the licence and the changelog;
#   editor    the editor window, its menu entry and icons, the language files.
# Without the editor (ZORVI_EDITOR=OFF) only the launcher's component exists. Linux follows the
# usual prefix layout (bin, share/applications, share/man...); on Windows everything lies in the
# one folder that the installer makes, as the programs look for nothing elsewhere.
include(GNUInstallDirs)

set(zorvi_data ${CMAKE_SOURCE_DIR}/data)
set(zorvi_editor_installed OFF)
if(TARGET zorviedit)
  set(zorvi_editor_installed ON)
endif()

if(WIN32)
  install(TARGETS zorvi RUNTIME DESTINATION . COMPONENT launcher)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT launcher)
  install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${zorvi_data}/windows/register-zrv.cmd
          DESTINATION . COMPONENT launcher)
  install(FILES ${CMAKE_SOURCE_DIR}/examples/hello-windows.zrv
          ${CMAKE_SOURCE_DIR}/examples/mail-notes-windows.zrv DESTINATION examples COMPONENT launcher)
  if(zorvi_editor_installed)
    install(TARGETS zorviedit RUNTIME DESTINATION . COMPONENT editor)
    install(FILES ${CMAKE_SOURCE_DIR}/examples/Deutsch.lng DESTINATION . COMPONENT editor)
  endif()
  return()
endif()

set(zorvi_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zorvi)
set(zorvi_icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(zorvi_man_dir ${CMAKE_INSTALL_MANDIR}/man1)

# Man pages and the Debian changelog are installed compressed, as the system keeps them; gzip -n
# leaves the time out of the file, so that two builds of the same sources give the same bytes.
function(zorvi_gzipped out source)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_BINARY_DIR}/install/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9 -n -f ${copy}
    DEPENDS ${source} VERBATIM)
  set(${out} ${copy}.gz PARENT_SCOPE)
endfunction()

zorvi_gzipped(zorvi_man ${CMAKE_SOURCE_DIR}/docs/man/zorvi.1)
zorvi_gzipped(zorvi_changelog ${CMAKE_SOURCE_DIR}/packaging/debian/changelog)
set(zorvi_gzipped_files ${zorvi_man} ${zorvi_changelog})

# The launcher, and the launch list's type, which the launcher alone can already open.
install(TARGETS zorvi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT launcher)
install(FILES ${zorvi_man} DESTINATION ${zorvi_man_dir} COMPONENT launcher)
# The launcher's entry is offered for launch lists, after the editor's: with no choice of the
# user's, desktops open a type with the first program of their cache, which lists entries in the
# order of their names, so this one is named to come after zorviedit.desktop.
install(FILES ${zorvi_data}/zorvirun.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT launcher)
install(FILES ${zorvi_data}/zorvi-list.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        COMPONENT launcher)
foreach(size 16 32 48)
  install(FILES ${zorvi_data}/icons/list-${size}.png DESTINATION ${zorvi_icon_dir}/${size}x${size}/mimetypes
          RENAME application-x-zorvi-list.png COMPONENT launcher)
  install(FILES ${zorvi_data}/icons/zorvi-${size}.png DESTINATION ${zorvi_icon_dir}/${size}x${size}/apps
          RENAME zorvi.png COMPONENT launcher)
endforeach()
install(FILES ${zorvi_data}/icons/application-x-zorvi-list.svg
        DESTINATION ${zorvi_icon_dir}/scalable/mimetypes COMPONENT launcher)
install(FILES ${zorvi_data}/icons/zorvi.svg DESTINATION ${zorvi_icon_dir}/scalable/apps
        COMPONENT launcher)
# The licence in the form Debian reads (it holds the MIT text), the changelog twice: the project's
# own and the package's.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        ${zorvi_changelog} DESTINATION ${zorvi_doc_dir} COMPONENT launcher)
install(FILES ${CMAKE_SOURCE_DIR}/examples/hello-linux.zrv ${CMAKE_SOURCE_DIR}/examples/mail-notes-linux.zrv
        DESTINATION ${zorvi_doc_dir}/examples COMPONENT launcher)

if(zorvi_editor_installed)
  zorvi_gzipped(zorviedit_man ${CMAKE_SOURCE_DIR}/docs/man/zorviedit.1)
  list(APPEND zorvi_gzipped_files ${zorviedit_man})
  install(TARGETS zorviedit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT editor)
  install(FILES ${zorviedit_man} DESTINATION ${zorvi_man_dir} COMPONENT editor)
  install(FILES ${zorvi_data}/zorviedit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT editor)
  foreach(size 16 32 48)
    install(FILES ${zorvi_data}/icons/zorviedit-${size}.png
            DESTINATION ${zorvi_icon_dir}/${size}x${size}/apps RENAME zorviedit.png COMPONENT editor)
  endforeach()
  install(FILES ${zorvi_data}/icons/zorviedit.svg DESTINATION ${zorvi_icon_dir}/scalable/apps
          COMPONENT editor)
  install(FILES ${CMAKE_SOURCE_DIR}/examples/Deutsch.lng DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvi
          COMPONENT editor)
endif()

add_custom_target(zorvi_install_files ALL DEPENDS ${zorvi_gzipped_files})

# The desktop's caches, when installing onto this machine (packages leave them to the system's
# own triggers).
install(CODE "
  set(data \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${data}/mime\")
    endif()
    if(update_desktop)
      execute_process(COMMAND \${update_desktop} \"\${data}/applications\")
    endif()
  endif()
" COMPONENT launcher)
