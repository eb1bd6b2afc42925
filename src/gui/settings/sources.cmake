# Sources of gui/settings, listed by hand so that a stray file never slips into a library.
set(SOURCES_GUI_SETTINGS
  ${CMAKE_CURRENT_LIST_DIR}/about_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_box.h
  ${CMAKE_CURRENT_LIST_DIR}/dialog_kit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_kit.h
  ${CMAKE_CURRENT_LIST_DIR}/dialog_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_look.h
  ${CMAKE_CURRENT_LIST_DIR}/font_settings_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_settings_qt.h
  ${CMAKE_CURRENT_LIST_DIR}/options_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/tip_of_day.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tip_of_day.h
  ${CMAKE_CURRENT_LIST_DIR}/wizard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wizard.h
)
