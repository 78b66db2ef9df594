# The talk table editor's windows driven through the flows a user goes
# through, on the offscreen platform with scripted dialogs.
add_executable(tlk_window_tests
  TlkWindowTestMain.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/FrameFixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/TestFiles.cpp
  TlkWindowFixture.cpp
  TlkWindowFileTest.cpp
  TlkWindowRowTest.cpp
  TlkWindowSearchTest.cpp
  TlkWindowReplaceTest.cpp
  TlkWindowAppendTest.cpp
  TlkWindowHistoryTest.cpp
  TlkWindowKeysTest.cpp
  TlkWindowDiskTest.cpp
)
target_include_directories(tlk_window_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
target_link_libraries(tlk_window_tests PRIVATE twoda_windows tlk_windows app_windows platform Qt6::Test GTest::gtest)
# Discovery runs the binary (which makes a QApplication), so it waits until
# the tests run; the prefix lets "ctest -R tlk_window" pick them.
gtest_discover_tests(tlk_window_tests
  TEST_PREFIX "tlk_window."
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
)
