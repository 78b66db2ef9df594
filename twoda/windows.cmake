# The 2DA editor's windows.
add_library(twoda_windows STATIC
  _2daclassunit.cpp
  Edit2daunit.cpp
  LeftOutLines.cpp
  ProblemListModel.cpp
  ProblemsPanel.cpp
  SheetCommandStrip.cpp
  SheetDiskFollow.cpp
  SheetCompareFlow.cpp
  SheetCompareView.cpp
  SheetEditCommands.cpp
  SheetFindBar.cpp
  SheetFindFlow.cpp
  SheetFindHighlight.cpp
  SheetGrid.cpp
  SheetGridModel.cpp
  SheetLinks.cpp
  StrRefDecoration.cpp
  # Headers listed so that AUTOMOC sees the Q_OBJECT classes.
  Edit2daunit.h
  ProblemListModel.h
  ProblemsPanel.h
  SheetCommandStrip.h
  SheetFindBar.h
  SheetFindFlow.h
  SheetGrid.h
  SheetLinks.h
  StrRefDecoration.h
)
target_include_directories(twoda_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(twoda_windows PUBLIC twoda_core app_core platform Qt6::Widgets)
