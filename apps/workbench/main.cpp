// vexar-workbench: starts the workbench window on a database. Without a
// display it lays the window out offscreen and saves a picture of it instead
// of waiting for a user, so the same command works on a build machine.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "apps/workbench/commandline.h"
#include "apps/workbench/mainwindow.h"
#include "component/messages.h"
#include "component/vexar.h"

using namespace Vexar;
using namespace Vexar::Workbench;

namespace {

// A QT_QPA_PLATFORM of any value counts as a display, so a chosen platform such as offscreen is
// honoured; otherwise DISPLAY or WAYLAND_DISPLAY must be non-empty.
bool HasDisplay() {
  return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Without a user to click them away, messages go to the standard error.
void PrintMessages() {
  SetMessageFunction(
      [](QWidget*, TVXMessageKind Kind, const std::string& Caption, const std::string& Text) {
        std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
        // Questions are answered No and other messages Ok, so nothing waits for a click.
        return Kind == vxmQuestion ? vxrNo : vxrOk;
      });
}

}  // namespace

int main(int argc, char** argv) {
  QStringList Arguments;
  for (int i = 0; i < argc; ++i)
    Arguments << QString::fromLocal8Bit(argv[i]);
  TStartOptions Options;
  QString Error;
  if (!ParseCommandLine(Arguments, Options, Error)) {
    std::fprintf(stderr, "vexar-workbench: %s\nTry vexar-workbench --help.\n", qPrintable(Error));
    // Usage errors exit with 2; a failed open or load in screenshot mode exits with 1 further
    // down.
    return 2;
  }
  if (Options.ShowHelp) {
    std::fputs(qPrintable(HelpText()), stdout);
    return 0;
  }
  if (Options.ShowVersion) {
    std::printf("vexar-workbench %s\n", TCustomVexar::Version().c_str());
    return 0;
  }

  const bool Headless = !HasDisplay();
  // The platform must be chosen before QApplication is built; a QT_QPA_PLATFORM the user already
  // set is kept.
  if (Headless || !Options.Screenshot.isEmpty()) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication App(argc, argv);
  App.setOrganizationName("vexar");
  App.setApplicationName("workbench");
  App.setApplicationVersion(QString::fromStdString(TCustomVexar::Version()));

  QString Screenshot = Options.Screenshot;
  if (Headless && Screenshot.isEmpty()) {
    // Without --screenshot on a machine with no display, the picture is saved next to the
    // executable.
    Screenshot = QDir(QCoreApplication::applicationDirPath()).filePath("workbench.png");
    std::printf("vexar-workbench: no display; the window is saved as a picture instead: %s\n",
                qPrintable(QDir::toNativeSeparators(Screenshot)));
  }
  if (!Screenshot.isEmpty())
    PrintMessages();

  TMainWindow Window;
  if (!Screenshot.isEmpty())
    Window.resize(1280, 800);
  bool Opened = false;
  // The command-line connection, then the sample, then the start database are tried in turn; in
  // screenshot mode a failed source that was asked for explicitly exits with 1 instead of falling
  // back.
  if (Options.Connection)
    Opened = Window.OpenDatabase(*Options.Connection, Options.Dialect).isEmpty();
  if (!Opened && Options.Connection && !Screenshot.isEmpty())
    return 1;  // the message has been printed
  else if (Options.Sample)
    Opened = Window.OpenSampleDatabase(Options.Dialect).isEmpty();
  if (!Opened && Options.Sample && !Screenshot.isEmpty())
    return 1;
  if (!Opened)
    Opened = Window.OpenStartDatabase().isEmpty();
  if (!Opened && !Screenshot.isEmpty())
    return 1;

  bool Loaded = false;
  if (!Options.SqlFile.isEmpty()) {
    Loaded = Window.LoadSqlFile(Options.SqlFile);
    if (!Loaded && !Screenshot.isEmpty())
      return 1;
  } else if (Opened && Window.Connection().DatabaseName == SampleDatabasePath()) {
    Loaded = Window.ApplySql(SampleStatement());
  }
  // Run executes the statement, so the window and the picture show its results.
  if (Loaded && Opened)
    Window.Run();

  // In screenshot mode the event loop never starts and the exit code tells whether the picture was
  // saved.
  if (!Screenshot.isEmpty())
    return Window.SaveScreenshot(Screenshot) ? 0 : 1;
  Window.show();
  return App.exec();
}
