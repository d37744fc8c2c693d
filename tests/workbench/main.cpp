// Runs the workbench tests inside a QApplication on the offscreen platform,
// with settings and data folders of the test mode, so that no test reads or
// writes the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication App(argc, argv);
  App.setOrganizationName("vexar-tests");
  App.setApplicationName("workbench-tests");
  QStandardPaths::setTestModeEnabled(true);
  return RUN_ALL_TESTS();
}
