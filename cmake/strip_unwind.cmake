# Post-build step of Pictrove.exe: a Release build drops the unwind tables (see cmake/win32.cmake).
# Run as cmake -DOBJCOPY=... -DEXE=... -DCONFIG=... -P this. Stripped, the section's name is cut to
# the eight characters a PE section header holds.
if(CONFIG STREQUAL "Release")
  execute_process(COMMAND ${OBJCOPY} --remove-section=.eh_fram --remove-section=.eh_frame ${EXE}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not remove the unwind tables from ${EXE}")
  endif()
endif()
