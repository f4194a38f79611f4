# The crash test's child: it writes the store in a loop until the test kills it (not under Node, where
# the crash test is left out).
if(NOT EMSCRIPTEN)
  add_executable(prefs_crash_writer ${CMAKE_CURRENT_LIST_DIR}/crash_writer_main.cpp)
  target_link_libraries(prefs_crash_writer PRIVATE skyramp_engine)
  if(TARGET engine_tests)
    add_dependencies(engine_tests prefs_crash_writer)
    target_compile_definitions(engine_tests PRIVATE PREFS_CRASH_WRITER="$<TARGET_FILE:prefs_crash_writer>")
  endif()
endif()
# Every input the save-file fuzz target keeps as a seed is also a regression case of the store's tests.
if(TARGET engine_tests)
  target_compile_definitions(engine_tests PRIVATE SAVE_FILE_CORPUS="${PROJECT_SOURCE_DIR}/fuzz/corpus/save_file")
endif()
