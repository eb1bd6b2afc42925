# Sources of core/print, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_PRINT
  ${CMAKE_CURRENT_LIST_DIR}/print_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/print_page_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_page_texts.h
)
