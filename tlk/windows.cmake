# The talk table editor's windows.
add_library(tlk_windows STATIC
  TlkAppendFlow.cpp
  TlkDiskFollow.cpp
  TlkGridModel.cpp
  TlkLinks.cpp
  TlkReplaceDialog.cpp
  TlkRowCommands.cpp
  TlkSearchBar.cpp
  Tlkeditunit.cpp
  Tlkeditrecunit.cpp
  Appendtlkunit.cpp
  # Headers listed so that AUTOMOC sees the Q_OBJECT classes.
  Tlkeditunit.h
  TlkLinks.h
  TlkReplaceDialog.h
)
target_include_directories(tlk_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# Find uses searches the 2DA tabs with the 2DA core.
target_link_libraries(tlk_windows PUBLIC tlk_core twoda_core app_core platform Qt6::Widgets)
