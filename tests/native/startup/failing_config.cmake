# The real start-up linked with a configuration that fails on its thread: this program's
# build_app_context() stands in for the generated one of the app library.
add_executable(failing_config_app ${CMAKE_SOURCE_DIR}/src/main.cpp ${CMAKE_CURRENT_LIST_DIR}/failing_config.cpp)
target_link_libraries(failing_config_app PRIVATE brisalen_app brisalen_base brisalen_platform brisalen_updater brisalen_host)
target_compile_definitions(native_tests PRIVATE
  BRISALEN_FAILING_CONFIG_APP="$<TARGET_FILE:failing_config_app>"
  BRISALEN_DESKTOP_APP="$<TARGET_FILE:brisalen-desktop>")
add_dependencies(native_tests failing_config_app brisalen-desktop)
