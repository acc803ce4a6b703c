# brisalen_layer(NAME [LAYERS ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
#
# Builds src/NAME/**.cpp into the static library brisalen_NAME. Layers hold each other by
# construction, not by care:
# - a layer's include root is a folder of its own in the build tree holding one link,
#   NAME -> src/NAME, so "NAME/..." is all that its root offers;
# - links between layers are PRIVATE, so a layer sees the roots of the layers it names in
#   LAYERS and no others, and nothing it links passes on to its users.
# An include of a layer not named (the platform including "host/...") fails the build.
# Libraries whose headers a layer's own headers include go in PUBLIC_LIBS. A layer whose
# headers include another layer's headers makes its users name that layer too.
#
# The layers, each seeing only those before it that it names:
#   base      small helpers; sees nothing of the program's own
#   net       HTTP client                                    base
#   platform  window, web view, dialogs, processes           base
#   async     worker pool, tasks, blocking pool, semaphore   base
#   updater   the signed self-update, installed per platform base net platform async
#   host      the web-view host and its services             base platform async updater
#   commands  the seven native commands                      base net async
#   app       start-up and the command dispatcher            all of them
# So the commands never see the host, and the host sees no HTTP client but the updater's.
function(brisalen_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "LAYERS;PUBLIC_LIBS;PRIVATE_LIBS")
  set(root "${CMAKE_BINARY_DIR}/layers/${name}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${name}" "${root}/${name}" SYMBOLIC)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  add_library(brisalen_${name} STATIC ${sources})
  target_include_directories(brisalen_${name} PUBLIC "${root}")
  set(layers)
  foreach(layer IN LISTS LAYER_LAYERS)
    list(APPEND layers brisalen_${layer})
  endforeach()
  target_link_libraries(brisalen_${name} PUBLIC ${LAYER_PUBLIC_LIBS} PRIVATE ${layers} ${LAYER_PRIVATE_LIBS})
endfunction()
