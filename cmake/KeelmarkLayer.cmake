# keelmark_layer(<layer> SOURCES <file>... USES <target>...)
#
# One static library per folder of src/, named keelmark_<layer> with any "/"
# of a nested folder as "_" (framework/system: keelmark_framework_system). Its
# headers are included as "<layer>/<file>.h" through an include root of its
# own in the build tree, which holds nothing but a link <layer> to
# src/<layer>. A target therefore reaches a layer's headers only by linking
# that layer, and an include of a layer it may not use fails to compile.
function(keelmark_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  string(REPLACE "/" "_" name ${layer})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${layer} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  add_library(keelmark_${name} STATIC ${arg_SOURCES})
  target_include_directories(keelmark_${name} PUBLIC ${root})
  target_link_libraries(keelmark_${name} PUBLIC ${arg_USES} keelmark_options)
endfunction()
