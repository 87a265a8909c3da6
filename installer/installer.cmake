# The manual beside the built program, and the per-user setup Pictrove-<version>-setup.exe that
# NSIS makes from installer/pictrove.nsi (target "installer", part of the default build).
set(PICTROVE_VERSION 1.22)
file(GLOB PICTROVE_MANUAL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/manual/*)

# In the build folder the manual lies beside Pictrove.exe as it does in an installation, so help
# opens from a program run out of the build tree too.
set(PICTROVE_MANUAL_STAMP ${CMAKE_BINARY_DIR}/Manual/.copied)
add_custom_command(OUTPUT ${PICTROVE_MANUAL_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/docs/manual ${CMAKE_BINARY_DIR}/Manual
  COMMAND ${CMAKE_COMMAND} -E touch ${PICTROVE_MANUAL_STAMP}
  DEPENDS ${PICTROVE_MANUAL_FILES}
  COMMENT "Copying the manual beside Pictrove.exe")
add_custom_target(manual ALL DEPENDS ${PICTROVE_MANUAL_STAMP})

find_program(PICTROVE_MAKENSIS makensis)
if(PICTROVE_MAKENSIS)
  set(PICTROVE_SETUP ${CMAKE_BINARY_DIR}/Pictrove-${PICTROVE_VERSION}-setup.exe)
  add_custom_command(OUTPUT ${PICTROVE_SETUP}
    COMMAND ${PICTROVE_MAKENSIS} -V2 -WX
            -DVERSION=${PICTROVE_VERSION}
            -DPROGRAM=$<TARGET_FILE:Pictrove>
            -DMANUAL=${CMAKE_SOURCE_DIR}/docs/manual
            -DICON=${CMAKE_SOURCE_DIR}/res/pictrove.ico
            -DOUTFILE=${PICTROVE_SETUP}
            ${CMAKE_SOURCE_DIR}/installer/pictrove.nsi
    DEPENDS Pictrove ${CMAKE_SOURCE_DIR}/installer/pictrove.nsi ${PICTROVE_MANUAL_FILES}
            ${CMAKE_SOURCE_DIR}/res/pictrove.ico
    COMMENT "Making the setup with NSIS"
    VERBATIM)
  add_custom_target(installer ALL DEPENDS ${PICTROVE_SETUP})
else()
  message(WARNING "makensis not found (Debian package nsis): no installer target")
endif()
