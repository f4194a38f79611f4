# Every input the replay-file fuzz target keeps as a seed is also a regression case of the file's tests.
if(TARGET scenes_tests)
  target_compile_definitions(scenes_tests PRIVATE REPLAY_FILE_CORPUS="${PROJECT_SOURCE_DIR}/fuzz/corpus/replay_file")
endif()
