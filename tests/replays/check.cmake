# One committed recording through vintrel-sim: its dump must be the committed one, byte for byte.
# A committed dump may predate fields the dump gained later, which come at its end: then the
# replayed dump is the committed one, byte for byte, up to its closing brace, plus those fields
# (the feedback's "sounds" and "haptics", then "kept").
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
file(READ ${WORK}/${name}.dump.json replayed)
file(READ ${EXPECTED} committed)
set(later_fields [=[(,"sounds":\[[^]]*\],"haptics":\[[^]]*\])?(,"kept":{.*})?]=])
set(differs TRUE)
if(committed MATCHES "}\n$")
  string(LENGTH "${committed}" length)
  math(EXPR length "${length} - 2")
  string(SUBSTRING "${committed}" 0 ${length} head)
  string(LENGTH "${replayed}" replayed_length)
  if(replayed_length GREATER_EQUAL length)
    string(SUBSTRING "${replayed}" 0 ${length} replayed_head)
    string(SUBSTRING "${replayed}" ${length} -1 tail)
    if(replayed_head STREQUAL head AND (tail STREQUAL "}\n" OR tail MATCHES "^${later_fields}}\n$"))
      set(differs FALSE)
    endif()
  endif()
endif()
if(differs)
  message(FATAL_ERROR "${SCRIPT} replays to ${WORK}/${name}.dump.json, not to ${EXPECTED}. If the game's "
                      "behaviour changed on purpose, record both games again with scripts/refresh-replays.")
endif()
