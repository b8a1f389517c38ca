# Copies data/ to <bin>/Data and data/record/Data to <bin>/Record/Data.
file(MAKE_DIRECTORY ${DST}/Data ${DST}/Record/Data)
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST}/Data PATTERN record EXCLUDE)
endif()
if(EXISTS ${SRC}/record/Data)
  file(COPY ${SRC}/record/Data/ DESTINATION ${DST}/Record/Data)
endif()
