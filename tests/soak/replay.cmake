# A recorded bot session replays through vintrel-sim to exactly the states the session had, twice
# over: the script, and what each `dump` prints, are the same on every run.
# Inputs: SOAK, SIM (the two programs), WORK (a scratch folder).
file(MAKE_DIRECTORY ${WORK})
set(args --games 24 --seed 5 --max-moves 150)
foreach(run a b)
  execute_process(COMMAND ${SOAK} ${args} --record ${WORK}/${run}.sim --dumps ${WORK}/${run}.expected
                  RESULT_VARIABLE failed OUTPUT_VARIABLE report)
  if(failed)
    message(FATAL_ERROR "the soak run failed:\n${report}")
  endif()
  execute_process(COMMAND ${SIM} ${WORK}/${run}.sim OUTPUT_FILE ${WORK}/${run}.out ERROR_QUIET
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "vintrel-sim stopped on ${WORK}/${run}.sim")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${run}.out ${WORK}/${run}.expected
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the replay of ${WORK}/${run}.sim differs from the session: ${WORK}/${run}.out")
  endif()
endforeach()
foreach(file sim out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.${file} ${WORK}/b.${file} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "two runs from the same seed differ: ${WORK}/a.${file} ${WORK}/b.${file}")
  endif()
endforeach()
file(STRINGS ${WORK}/a.expected dumps)
list(LENGTH dumps count)
message(STATUS "replay: ${count} dumps of 24 recorded games replayed byte for byte, twice")
