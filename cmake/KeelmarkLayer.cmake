# keelmark_layer(<layer> SOURCES <file>... USES <target>...)
#
# One static library per folder of src/, named keelmark_<layer>. Its headers
# are included as "<layer>/<file>.h" through an include root of its own in the
# build tree, which holds nothing but a link named <layer> to src/<layer>. A
# target therefore reaches a layer's headers only by linking that layer, and an
# include of a layer it may not use fails to compile.
function(keelmark_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  set(root ${PROJECT_BINARY_DIR}/include/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  add_library(keelmark_${layer} STATIC ${arg_SOURCES})
  target_include_directories(keelmark_${layer} PUBLIC ${root})
  target_link_libraries(keelmark_${layer} PUBLIC ${arg_USES} keelmark_options)
endfunction()
