# The talk table editor's windows.
add_library(tlk_windows STATIC
  TlkAppendFlow.cpp
  TlkDiskFollow.cpp
  TlkGridModel.cpp
  TlkRowCommands.cpp
  TlkSearchBar.cpp
  Tlkeditunit.cpp
  Tlkeditrecunit.cpp
  Appendtlkunit.cpp
  # Headers listed so that AUTOMOC sees the Q_OBJECT classes.
  Tlkeditunit.h
)
target_include_directories(tlk_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tlk_windows PUBLIC tlk_core app_core platform Qt6::Widgets)
