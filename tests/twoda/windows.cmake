# The 2DA editor driven through the flows a user goes through, on the
# offscreen platform with scripted dialogs.
add_executable(twoda_window_tests
  ${CMAKE_SOURCE_DIR}/tests/tlk/TlkWindowTestMain.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/FrameFixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/TestFiles.cpp
  TwoDaWindowFixture.cpp
  TwoDaWindowFileTest.cpp
  TwoDaWindowCommandTest.cpp
  TwoDaWindowCompareTest.cpp
  TwoDaWindowFindTest.cpp
  TwoDaWindowHistoryTest.cpp
  TwoDaWindowSafetyTest.cpp
  TwoDaWindowDiskTest.cpp
  TwoDaWindowEverydayTest.cpp
)
target_include_directories(twoda_window_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
target_link_libraries(twoda_window_tests PRIVATE twoda_windows app_windows platform Qt6::Test GTest::gtest)
gtest_discover_tests(twoda_window_tests
  TEST_PREFIX "twoda_window."
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
)
