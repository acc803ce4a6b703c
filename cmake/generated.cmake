# Build-time generators: the embedded interface files and the compiled configuration.
add_executable(embed_assets tools/embed_assets.cpp)
target_link_libraries(embed_assets PRIVATE PkgConfig::BROTLI)
# The generator is a build tool: never instrument it.
target_compile_options(embed_assets PRIVATE -fno-sanitize=all)
target_link_options(embed_assets PRIVATE -fno-sanitize=all)

set(GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR})

set(EMBED_DEPENDS embed_assets ${CMAKE_SOURCE_DIR}/icons/128x128.png)
if(BRISALEN_BUILD_WEB)
  list(APPEND EMBED_DEPENDS web_dist ${WEB_DIST_DIR}/index.html)
endif()
add_custom_command(
  OUTPUT ${GENERATED_DIR}/embedded_files.cpp
  COMMAND embed_assets ${GENERATED_DIR}/embedded_files.cpp "${WEB_DIST_DIR}" ${CMAKE_SOURCE_DIR}/icons/128x128.png
  DEPENDS ${EMBED_DEPENDS}
  COMMENT "Compressing the interface files into the program"
  VERBATIM)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB PERMISSION_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/config/permissions/*.json)
set(CONTEXT_SETTINGS_JSON ${GENERATED_DIR}/build_settings.json)
file(GENERATE OUTPUT ${CONTEXT_SETTINGS_JSON} CONTENT "{
  \"updater_endpoint\": \"${BRISALEN_UPDATER_ENDPOINT}\",
  \"updater_pubkey\": \"${BRISALEN_EFFECTIVE_PUBKEY}\",
  \"updater_allow_http\": ${BRISALEN_UPDATER_ALLOW_HTTP_JSON}
}
")
# generate_app_context(OUT [VERSION v]): config/ compiled into OUT, announcing the
# configuration's version or VERSION.
function(generate_app_context out)
  cmake_parse_arguments(PARSE_ARGV 1 CONTEXT "" "VERSION" "")
  set(version_args)
  if(CONTEXT_VERSION)
    set(version_args --version ${CONTEXT_VERSION})
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_app_context.py
      --config ${CMAKE_SOURCE_DIR}/config/app.json
      --permissions ${CMAKE_SOURCE_DIR}/config/permissions
      --settings ${CONTEXT_SETTINGS_JSON}
      ${version_args}
      --out ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_app_context.py ${CMAKE_SOURCE_DIR}/config/app.json
      ${PERMISSION_FILES} ${CONTEXT_SETTINGS_JSON}
    COMMENT "Compiling config/ into ${out}"
    VERBATIM)
endfunction()
generate_app_context(${GENERATED_DIR}/app_context.cpp)

set(GENERATED_CONTEXT_SOURCES ${GENERATED_DIR}/embedded_files.cpp ${GENERATED_DIR}/app_context.cpp)
