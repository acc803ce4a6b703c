# The update that the demo's fakes/updates publishes: this program once more, built with
# another version, so the updater installs a real build and the restart runs it.
set(BRISALEN_DEMO_UPDATE_VERSION "" CACHE STRING
  "Also build brisalen-desktop-update, the demo's published update, announcing this version (empty: not built)")
if(NOT BRISALEN_DEMO_UPDATE_VERSION STREQUAL "")
  generate_app_context(${GENERATED_DIR}/app_context_update.cpp VERSION ${BRISALEN_DEMO_UPDATE_VERSION})
  # Its own build_app_context() keeps the linker from taking the generated one of the app
  # library; the embedded interface files come from there.
  add_executable(brisalen-desktop-update src/main.cpp ${GENERATED_DIR}/app_context_update.cpp)
  target_link_libraries(brisalen-desktop-update PRIVATE brisalen_app brisalen_host brisalen_updater brisalen_platform brisalen_base)
endif()
