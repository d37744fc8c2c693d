// Files and pictures: SQL files opened and saved, recent files, the diagram
// exported as PNG and SVG, and the executable's --screenshot, --help and
// usage errors.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSplitter>
#include <QTest>

#include "apps/workbench/sqlpane.h"
#include "component/vexar.h"
#include "fixture.h"

namespace Vexar::Workbench {
namespace {

// Covers files and pictures: loading and saving SQL files, the recent files list, exporting the
// diagram, reopening the last database and layout in a later window, and the executable's own
// options. ReadAll returns a file's bytes, or an empty array if the file cannot be opened.
// RunWorkbench starts the executable as a separate process with the offscreen platform and the
// config and data folders under the given home. It returns the exit code together with both output
// streams.
QByteArray ReadAll(const QString& File) {
  QFile F(File);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

TEST_F(WorkbenchTest, AnSqlFileSavedAndOpenedAgainGivesTheSameStatement) {
  // shop.sql has a HAVING clause, so more than SELECT and FROM has to survive the round trip.
  ASSERT_TRUE(FWindow->LoadSqlFile(SourceFile("samples/shop.sql")));
  const std::string Loaded = FWindow->Vexar()->GetSQL();
  ASSERT_NE(Loaded.find("HAVING"), std::string::npos);
  const QString Saved = Path("saved.sql");
  ASSERT_TRUE(FWindow->SaveSqlFile(Saved));
  // The saved file holds exactly the pane's text in UTF-8 and ends with a line feed.
  EXPECT_EQ(ReadAll(Saved), FWindow->SqlPane()->Text().toUtf8());
  EXPECT_TRUE(ReadAll(Saved).endsWith("\n"));

  // A different statement in between shows that the reload really replaces the model.
  ASSERT_TRUE(FWindow->ApplySql("SELECT p.name FROM products p"));
  ASSERT_TRUE(FWindow->LoadSqlFile(Saved));
  EXPECT_EQ(FWindow->Vexar()->GetSQL(), Loaded);
  EXPECT_EQ(FWindow->FileName(), Saved);
  const QStringList Recent = FWindow->RecentFiles();
  // The file opened most recently comes first, and each entry is stored as an absolute path.
  ASSERT_GE(Recent.size(), 2);
  EXPECT_EQ(Recent[0], QFileInfo(Saved).absoluteFilePath());
  EXPECT_EQ(Recent[1], QFileInfo(SourceFile("samples/shop.sql")).absoluteFilePath());
}

TEST_F(WorkbenchTest, AFileThatCannotBeReadOrParsedKeepsItsTextAndSaysWhy) {
  EXPECT_FALSE(FWindow->LoadSqlFile(Path("missing.sql")));
  ASSERT_FALSE(FMessages->Messages().empty());
  // The last message names the file that could not be read.
  EXPECT_NE(FMessages->Messages().back().Text.find("missing.sql"), std::string::npos);

  const QString Broken = Path("broken.sql");
  QFile F(Broken);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write("SELECT c.name\nFROM customers c\nWHERE c.city = 'Oslo");
  F.close();
  EXPECT_FALSE(FWindow->LoadSqlFile(Broken));
  // A file that fails to parse still puts its text into the pane unchanged, so it can be corrected
  // there.
  EXPECT_EQ(FWindow->SqlPane()->Text().toUtf8(), ReadAll(Broken));
  EXPECT_TRUE(FWindow->SqlPane()->ErrorText().startsWith("Line 3"))
      << FWindow->SqlPane()->ErrorText().toStdString();

  EXPECT_FALSE(FWindow->SaveSqlFile(Path("no/such/folder/x.sql")));
}

TEST_F(WorkbenchTest, TheDiagramIsExportedAsPngAndSvg) {
  ASSERT_TRUE(FWindow->ApplySql(SampleStatement()));
  FWindow->show();
  ASSERT_TRUE(FWindow->ExportDiagram(Path("diagram.png")));
  const QImage Png(Path("diagram.png"));
  ASSERT_FALSE(Png.isNull());
  // The PNG matches the diagram widget's size.
  EXPECT_EQ(Png.size(), FWindow->DiagramWidget()->size());
  ASSERT_TRUE(FWindow->ExportDiagram(Path("diagram.svg")));
  const QByteArray Svg = ReadAll(Path("diagram.svg"));
  EXPECT_TRUE(Svg.contains("<svg"));
  EXPECT_TRUE(Svg.contains("customers"));  // the statement is the picture's description
}

TEST_F(WorkbenchTest, TheNextSessionOpensTheLastDatabaseWithTheLayoutLeft) {
  const QString Copy = Path("copy.sqlite");
  ASSERT_TRUE(QFile::copy(FSamplePath, Copy));
  TConnectionSettings S;
  S.DatabaseName = Copy;
  ASSERT_EQ(FWindow->OpenDatabase(S), "");
  auto* Center = FWindow->findChild<QSplitter*>("CenterSplitter");
  ASSERT_TRUE(Center);
  FWindow->show();
  // The sizes are read back because the splitter may adjust the requested 300, 200 and 250.
  Center->setSizes({300, 200, 250});
  const QList<int> Sizes = Center->sizes();
  FWindow->close();
  // Closing and destroying the first window ends its session before the next window is made.
  FWindow.reset();

  TMainWindow Next;
  Next.show();
  ASSERT_EQ(Next.OpenStartDatabase(), "");
  EXPECT_EQ(Next.Connection().DatabaseName, Copy);
  EXPECT_EQ(Next.findChild<QSplitter*>("CenterSplitter")->sizes(), Sizes);

  // A remembered database that has gone gives way to the sample.
  Next.close();
  // Removing the copy leaves the remembered database missing, so the next start falls back to the
  // sample.
  ASSERT_TRUE(QFile::remove(Copy));
  TMainWindow Third;
  EXPECT_EQ(Third.OpenStartDatabase(), "");
  // The fallback is the default sample location from SampleDatabasePath, not the fixture's
  // FSamplePath.
  EXPECT_EQ(Third.Connection().DatabaseName, SampleDatabasePath());
}

struct TRun {
  // It stays -1 when the process crashed or had to be killed.
  int Code = -1;
  QString Out, Err;
};

TRun RunWorkbench(const QStringList& Arguments, const QString& Home) {
  QProcess P;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert("QT_QPA_PLATFORM", "offscreen");
  Env.insert("HOME", Home);  // its settings and data folder stay in the test's folder
  Env.insert("XDG_CONFIG_HOME", Home + "/config");
  Env.insert("XDG_DATA_HOME", Home + "/data");
  P.setProcessEnvironment(Env);
  P.start(VEXAR_WORKBENCH_EXE, Arguments);
  // A run still going after 2 minutes is killed, which Qt reports as a crash exit, so Code becomes
  // -1.
  if (!P.waitForFinished(120000))
    P.kill();
  return {P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1,
          QString::fromLocal8Bit(P.readAllStandardOutput()),
          QString::fromLocal8Bit(P.readAllStandardError())};
}

TEST_F(WorkbenchTest, ScreenshotWritesAPictureOfTheWindowAndExits) {
  const QString Shot = Path("shot.png");
  // The sample database is made in the data folder on first use.
  const TRun R = RunWorkbench({"--sample", "--screenshot", Shot}, FDir.path());
  ASSERT_EQ(R.Code, 0) << R.Err.toStdString();
  // This path lies under the XDG_DATA_HOME that RunWorkbench sets.
  EXPECT_TRUE(QFile::exists(Path("data/vexar/workbench/shop.sqlite")));
  const QImage Image(Shot);
  ASSERT_FALSE(Image.isNull());
  EXPECT_EQ(Image.size(), QSize(1280, 800));
  // The second run opens the fixture's sample and a SQL file before taking the picture.
  const TRun File = RunWorkbench(
      {"--db", FSamplePath, "--sql", SourceFile("samples/shop.sql"), "--screenshot", Shot},
      FDir.path());
  EXPECT_EQ(File.Code, 0) << File.Err.toStdString();

  // A database that cannot be opened fails the picture with the driver's message.
  const TRun Missing =
      RunWorkbench({"--db", Path("missing.sqlite"), "--screenshot", Path("x.png")}, FDir.path());
  // A failed picture exits with 1, unlike the usage error below, which exits with 2.
  EXPECT_EQ(Missing.Code, 1);
  EXPECT_TRUE(Missing.Err.contains("No such database file")) << Missing.Err.toStdString();
  // No picture file is written when the database cannot be opened.
  EXPECT_FALSE(QFile::exists(Path("x.png")));
}

TEST_F(WorkbenchTest, HelpVersionAndUsageErrors) {
  const TRun Help = RunWorkbench({"--help"}, FDir.path());
  EXPECT_EQ(Help.Code, 0);
  EXPECT_TRUE(Help.Out.startsWith("Usage: vexar-workbench"));
  for (const char* Option : {"--db", "--sql", "--dialect", "--screenshot", "--driver"})
    EXPECT_TRUE(Help.Out.contains(Option)) << Option;
  const TRun Version = RunWorkbench({"--version"}, FDir.path());
  EXPECT_EQ(Version.Code, 0);
  EXPECT_EQ(Version.Out.trimmed(),
            "vexar-workbench " + QString::fromStdString(TCustomVexar::Version()));
  const TRun Bad = RunWorkbench({"--dialect", "cobol"}, FDir.path());
  // A usage error exits with 2 and names the bad value on standard error.
  EXPECT_EQ(Bad.Code, 2);
  EXPECT_TRUE(Bad.Err.contains("Unknown dialect: cobol"));
}

}  // namespace
}  // namespace Vexar::Workbench
