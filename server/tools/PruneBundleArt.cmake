# Removes the PNG and JSON files below ART_DIR that the list in LIST (one path a line) does not
# name: the pictures and data whose source is gone.
file(STRINGS "${LIST}" wanted)
file(GLOB_RECURSE present "${ART_DIR}/*.png" "${ART_DIR}/*.json")
foreach(file IN LISTS present)
  list(FIND wanted "${file}" index)
  if(index EQUAL -1)
    file(REMOVE "${file}")
    message(STATUS "bundle art: removed ${file}, its source is gone")
  endif()
endforeach()
