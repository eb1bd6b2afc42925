# Sources of core/readers, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_READERS
  ${CMAKE_CURRENT_LIST_DIR}/file_masks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_masks.h
  ${CMAKE_CURRENT_LIST_DIR}/folder_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_walk.h
  ${CMAKE_CURRENT_LIST_DIR}/mounted_drives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mounted_drives.h
  ${CMAKE_CURRENT_LIST_DIR}/read_disk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_disk.h
)
