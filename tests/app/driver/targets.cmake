# The driver's end-to-end scripts are files a tester could run by hand; the tests read them in place.
if(TARGET driver_tests)
  target_compile_definitions(driver_tests PRIVATE DRIVER_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts")
endif()
