# Sources of core/document, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_DOCUMENT
  ${CMAKE_CURRENT_LIST_DIR}/cell_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cell_text.h
  ${CMAKE_CURRENT_LIST_DIR}/lookup_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup_list.h
  ${CMAKE_CURRENT_LIST_DIR}/paste_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paste_text.h
  ${CMAKE_CURRENT_LIST_DIR}/project.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project.h
  ${CMAKE_CURRENT_LIST_DIR}/project_templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_templates.h
  ${CMAKE_CURRENT_LIST_DIR}/table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table.h
  ${CMAKE_CURRENT_LIST_DIR}/table_change.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_change.h
)
