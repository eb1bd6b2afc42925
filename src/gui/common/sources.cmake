# Sources of gui/common, listed by hand so that a stray file never slips into a library.
set(SOURCES_GUI_COMMON
  ${CMAKE_CURRENT_LIST_DIR}/busy_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_cursor.h
  ${CMAKE_CURRENT_LIST_DIR}/help_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_files.h
  ${CMAKE_CURRENT_LIST_DIR}/icon_set.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_set.h
  ${CMAKE_CURRENT_LIST_DIR}/long_work_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/long_work_box.h
  ${CMAKE_CURRENT_LIST_DIR}/modal_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_windows.h
  ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_placement.h
)
