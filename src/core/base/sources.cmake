# Sources of core/base, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_BASE
  ${CMAKE_CURRENT_LIST_DIR}/checked_build.h
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_names.h
  ${CMAKE_CURRENT_LIST_DIR}/font_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_settings.h
  ${CMAKE_CURRENT_LIST_DIR}/text_encoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_encoding.h
)
