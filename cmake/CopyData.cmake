# Copies data/ to <bin>/Data and data/record/Data to <bin>/Record/Data. The settings files
# are not copied over: SEED (cw-seed-settings) seeds a missing one and adds the keys it
# lacks, so the choices made in the programs (port, link type, language) survive a build.
file(MAKE_DIRECTORY ${DST}/Data ${DST}/Record/Data)
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST}/Data PATTERN record EXCLUDE PATTERN setting.txt EXCLUDE)
endif()
if(EXISTS ${SRC}/record/Data)
  file(COPY ${SRC}/record/Data/ DESTINATION ${DST}/Record/Data PATTERN setting.ini EXCLUDE)
endif()
foreach(pair "setting.txt|Data" "record/Data/setting.ini|Record/Data")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 shipped)
  list(GET parts 1 folder)
  get_filename_component(name ${shipped} NAME)
  if(EXISTS ${SRC}/${shipped})
    execute_process(COMMAND ${SEED} ${SRC}/${shipped} ${DST}/${folder}/${name}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "Could not bring ${DST}/${folder}/${name} in step with ${shipped}")
    endif()
  endif()
endforeach()
