# A wrong-way include fails the build. Each case compiles one header with exactly the
# include folders a layer's own sources get: a header of a layer it must not see is not
# found; one it may see compiles (so a refusal is never an empty command line's doing).
function(layer_include_case layer header outcome)
  string(REGEX REPLACE "[^A-Za-z0-9]+" "_" case "${layer}_${outcome}_${header}")
  add_test(NAME "Layers.${case}"
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
      "-I$<JOIN:$<TARGET_PROPERTY:brisalen_${layer},INCLUDE_DIRECTORIES>,;-I>"
      -include "${header}" -x c++ /dev/null
    COMMAND_EXPAND_LISTS)
  if(outcome STREQUAL "refuses")
    set_tests_properties("Layers.${case}" PROPERTIES
      PASS_REGULAR_EXPRESSION "${ARGN}: No such file or directory")
  endif()
endfunction()

layer_include_case(base net/url.hpp refuses net/url.hpp)
layer_include_case(net host/request.hpp refuses host/request.hpp)
layer_include_case(net base/result.hpp sees)
layer_include_case(platform host/app_context.hpp refuses host/app_context.hpp)
layer_include_case(platform updater/target.hpp refuses updater/target.hpp)
layer_include_case(platform base/json.hpp sees)
layer_include_case(async host/request.hpp refuses host/request.hpp)
layer_include_case(async commands/convert/convert.hpp refuses commands/convert/convert.hpp)
layer_include_case(async base/result.hpp sees)
layer_include_case(updater host/resources.hpp refuses host/resources.hpp)
layer_include_case(updater commands/files/files.hpp refuses commands/files/files.hpp)
layer_include_case(updater platform/installer.hpp sees)
layer_include_case(updater async/task.hpp sees)
layer_include_case(host commands/files/files.hpp refuses commands/files/files.hpp)
layer_include_case(host app/run.hpp refuses app/run.hpp)
layer_include_case(host platform/gtk/gtk_platform.hpp refuses gtk/gtk.h)
layer_include_case(host net/http_client.hpp refuses net/http_client.hpp)
layer_include_case(host platform/platform.hpp sees)
layer_include_case(host updater/updater.hpp sees)
layer_include_case(commands platform/platform.hpp refuses platform/platform.hpp)
layer_include_case(commands host/args.hpp refuses host/args.hpp)
layer_include_case(commands updater/updater.hpp refuses updater/updater.hpp)
layer_include_case(commands async/runtime.hpp sees)
layer_include_case(app platform/platform.hpp sees)
