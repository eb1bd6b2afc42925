# Sources of core/files, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_FILES
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_names.h
  ${CMAKE_CURRENT_LIST_DIR}/project_file.h
  ${CMAKE_CURRENT_LIST_DIR}/project_file_bytes.h
  ${CMAKE_CURRENT_LIST_DIR}/project_file_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_file_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_encoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_encoding.h
)
