# Sources of core/app, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_APP
  ${CMAKE_CURRENT_LIST_DIR}/long_work.cpp
  ${CMAKE_CURRENT_LIST_DIR}/long_work.h
  ${CMAKE_CURRENT_LIST_DIR}/program_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_version.h
  ${CMAKE_CURRENT_LIST_DIR}/questions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/questions.h
  ${CMAKE_CURRENT_LIST_DIR}/user_error.h
)
