# The interface is built by Vite into this build folder, with this build's settings,
# and then compiled into the program.
set(WEB_DIST_DIR "")
if(BRISALEN_BUILD_WEB)
  find_program(NPX npx REQUIRED)
  set(WEB_DIST_DIR "${CMAKE_BINARY_DIR}/dist")
  file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/*.ts ${CMAKE_SOURCE_DIR}/web/*.tsx ${CMAKE_SOURCE_DIR}/web/*.css
    ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.svg ${CMAKE_SOURCE_DIR}/web/*.json)
  list(FILTER WEB_SOURCES EXCLUDE REGEX "\\.test\\.tsx?$")
  add_custom_command(
    OUTPUT ${WEB_DIST_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E env
      BRISALEN_WEB_OUT=${WEB_DIST_DIR}
      BRISALEN_API_BASE_URL=${BRISALEN_API_BASE_URL}
      BRISALEN_SITE_HOST=${BRISALEN_SITE_HOST}
      ${NPX} vite build --config web/vite.config.ts --logLevel warn
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS ${WEB_SOURCES} ${CMAKE_SOURCE_DIR}/package-lock.json
    COMMENT "Building the web interface"
    VERBATIM)
  add_custom_target(web_dist DEPENDS ${WEB_DIST_DIR}/index.html)
endif()
