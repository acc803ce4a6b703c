# The demo and test builds trust a throw-away minisign key pair made at configure time;
# its secret key stays in the build folder (fakes/updates signs with it), never in git.
if(BRISALEN_DEMO_KEYS)
  find_program(MINISIGN minisign REQUIRED)
  set(BRISALEN_DEMO_KEY_DIR "${CMAKE_BINARY_DIR}/updater-keys")
  if(NOT EXISTS "${BRISALEN_DEMO_KEY_DIR}/demo.key")
    file(MAKE_DIRECTORY "${BRISALEN_DEMO_KEY_DIR}")
    execute_process(
      COMMAND ${MINISIGN} -G -W -f -p "${BRISALEN_DEMO_KEY_DIR}/demo.pub" -s "${BRISALEN_DEMO_KEY_DIR}/demo.key"
      RESULT_VARIABLE keygen_result OUTPUT_QUIET ERROR_QUIET)
    if(NOT keygen_result EQUAL 0)
      message(FATAL_ERROR "minisign could not generate the demo key pair")
    endif()
  endif()
  set(BRISALEN_UPDATER_PUBKEY_FILE "${BRISALEN_DEMO_KEY_DIR}/demo.pub")
  set(BRISALEN_UPDATER_PUBKEY "")
endif()

if(BRISALEN_UPDATER_PUBKEY STREQUAL "")
  file(READ "${BRISALEN_UPDATER_PUBKEY_FILE}" pubkey_file_text)
  string(REGEX REPLACE "\n$" "" pubkey_file_text "${pubkey_file_text}")
  # The configured key is the base64 text of the whole key file, with its final newline.
  execute_process(COMMAND base64 -w0 "${BRISALEN_UPDATER_PUBKEY_FILE}"
    OUTPUT_VARIABLE BRISALEN_EFFECTIVE_PUBKEY OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(BRISALEN_EFFECTIVE_PUBKEY "${BRISALEN_UPDATER_PUBKEY}")
endif()
