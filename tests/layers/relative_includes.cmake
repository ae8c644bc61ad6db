# cmake -DSOURCE_FOLDER=<folder> -P relative_includes.cmake
# A quoted include is looked for beside the including file first, so
# "../model/waypoint.h" would reach any layer from any other whatever the
# include paths say: no file may name a header through "..".
file(GLOB_RECURSE files ${SOURCE_FOLDER}/*.h ${SOURCE_FOLDER}/*.cpp)
set(found)
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_FOLDER} ${file})
    list(APPEND found "${name}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " found)
  message(FATAL_ERROR "Includes through \"..\" pass by the layers' include paths:\n  ${found}")
endif()
