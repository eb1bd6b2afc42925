# Sources of gui/help, listed by hand so that a stray file never slips into a library.
set(SOURCES_GUI_HELP
  ${CMAKE_CURRENT_LIST_DIR}/help_contexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_contexts.h
  ${CMAKE_CURRENT_LIST_DIR}/help_desk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_desk.h
  ${CMAKE_CURRENT_LIST_DIR}/help_popup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_popup.h
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.h
)
