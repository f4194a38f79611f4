# The executable's tests run the game as built, beside its window library.
if(TARGET app_cli_tests AND TARGET skyramp_window_module)
  target_compile_definitions(app_cli_tests PRIVATE SKYRAMP_GAME="$<TARGET_FILE:skyramp>")
  add_dependencies(app_cli_tests skyramp skyramp_window_module)
endif()
