# One committed recording through vintrel-sim: its dump must be the committed one, byte for byte.
# Inputs: SIM, SCRIPT (NAME.sim), EXPECTED (NAME.dump.json), WORK (a scratch folder).
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${SCRIPT} NAME_WE)
file(READ ${SCRIPT} script)
file(WRITE ${WORK}/${name}.sim "${script}dump\n")
execute_process(COMMAND ${SIM} ${WORK}/${name}.sim OUTPUT_FILE ${WORK}/${name}.dump.json
                ERROR_VARIABLE complaint RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "vintrel-sim stopped on ${SCRIPT}: ${complaint}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name}.dump.json ${EXPECTED}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${SCRIPT} replays to ${WORK}/${name}.dump.json, not to ${EXPECTED}. If the game's "
                      "behaviour changed on purpose, record both games again with tests/replays/refresh.sh.")
endif()
