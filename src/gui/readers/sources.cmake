# Sources of gui/readers, listed by hand so that a stray file never slips into a library.
set(SOURCES_GUI_READERS
  ${CMAKE_CURRENT_LIST_DIR}/cddb_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cddb_client.h
  ${CMAKE_CURRENT_LIST_DIR}/cddb_connection_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cddb_connection_test.h
  ${CMAKE_CURRENT_LIST_DIR}/column_up_down.cpp
  ${CMAKE_CURRENT_LIST_DIR}/column_up_down.h
  ${CMAKE_CURRENT_LIST_DIR}/read_disk_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_disk_window.h
  ${CMAKE_CURRENT_LIST_DIR}/read_music_cd_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_music_cd_window.h
)
