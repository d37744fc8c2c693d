// Runs the workbench tests inside a QApplication on the offscreen platform.
// Each test process gets settings and data folders of its own, so that no
// test reads or writes the user's, and tests run side by side do not see
// each other's last database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir Home;
  if (!Home.isValid())
    return 1;
  qputenv("XDG_CONFIG_HOME", Home.filePath("config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", Home.filePath("data").toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication App(argc, argv);
  App.setOrganizationName("vexar-tests");
  App.setApplicationName("workbench-tests");
  return RUN_ALL_TESTS();
}
