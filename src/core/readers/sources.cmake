# Sources of core/readers, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_READERS
  ${CMAKE_CURRENT_LIST_DIR}/cd_audio_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cd_audio_device.h
  ${CMAKE_CURRENT_LIST_DIR}/cddb_conversation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cddb_conversation.h
  ${CMAKE_CURRENT_LIST_DIR}/cddb_line_splitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cddb_line_splitter.h
  ${CMAKE_CURRENT_LIST_DIR}/cddb_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cddb_settings.h
  ${CMAKE_CURRENT_LIST_DIR}/disc_id.cpp
  ${CMAKE_CURRENT_LIST_DIR}/disc_id.h
  ${CMAKE_CURRENT_LIST_DIR}/libcdio_audio_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/libcdio_audio_device.h
  ${CMAKE_CURRENT_LIST_DIR}/track_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/track_rows.h
)
