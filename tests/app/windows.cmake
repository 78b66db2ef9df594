# The main frame: settings at start-up, the editor actions and the window menu.
add_executable(app_window_tests
  MainFormTest.cpp
  FrameFixture.cpp
  TestFiles.cpp
  CodePageMenuTest.cpp
  OpenFilesTest.cpp
  RecoveryWindowTest.cpp
  RecentFilesWindowTest.cpp
  LinksWindowTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/tlk/TlkWindowTestMain.cpp
  ${CMAKE_SOURCE_DIR}/tests/tlk/TlkWindowFixture.cpp
)
target_include_directories(app_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/tlk)
target_link_libraries(app_window_tests PRIVATE app_windows tlk_windows twoda_windows platform Qt6::Test GTest::gtest)
gtest_discover_tests(app_window_tests
  TEST_PREFIX "app_window."
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
)
