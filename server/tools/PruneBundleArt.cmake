# Removes the PNG files below ART_DIR that the list in LIST (one path a line) does not name: the
# pictures whose SVG source is gone.
file(STRINGS "${LIST}" wanted)
file(GLOB_RECURSE present "${ART_DIR}/*.png")
foreach(file IN LISTS present)
  list(FIND wanted "${file}" index)
  if(index EQUAL -1)
    file(REMOVE "${file}")
    message(STATUS "bundle art: removed ${file}, its SVG is gone")
  endif()
endforeach()
