# cmake -DHOME_FOLDER=<folder> -DMODE=clear|check -P TestHome.cmake
# Empties the home of the test programs before the tests, and checks after
# them that none of them wrote into it.
if(MODE STREQUAL "clear")
  file(REMOVE_RECURSE ${HOME_FOLDER})
  file(MAKE_DIRECTORY ${HOME_FOLDER})
else()
  file(GLOB_RECURSE left LIST_DIRECTORIES true ${HOME_FOLDER}/*)
  if(left)
    list(JOIN left "\n  " left)
    message(FATAL_ERROR "The tests wrote into the home they share:\n  ${left}")
  endif()
endif()
