# GoogleTest for the Windows build comes from Debian's sources, built in this
# project with the cross compiler (cmake/windows.cmake); its targets exist
# already when the tests look for it.
if(NOT TARGET GTest::gtest)
  set(GTest_FOUND FALSE)
  set(GTest_NOT_FOUND_MESSAGE "GoogleTest for Windows was not built (cmake/windows.cmake)")
endif()
