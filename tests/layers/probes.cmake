# Builds each probe target: ALLOWED ones must compile, REFUSED ones must fail
# because the header is not found (not for any other reason).
foreach(probe ${ALLOWED})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target probe_${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "probe ${probe} should compile with the core's include path:\n${out}")
  endif()
  message(STATUS "${probe}: compiles")
endforeach()
foreach(probe ${REFUSED})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target probe_${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result EQUAL 0)
    message(FATAL_ERROR "probe ${probe} compiled: the core can include it")
  endif()
  if(NOT out MATCHES "fatal error: [^\n]*: No such file or directory")
    message(FATAL_ERROR "probe ${probe} failed for another reason than a missing header:\n${out}")
  endif()
  message(STATUS "${probe}: refused")
endforeach()
