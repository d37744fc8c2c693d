// The command line read into start options.
#include "apps/workbench/commandline.h"

#include <gtest/gtest.h>

namespace Vexar::Workbench {
namespace {

// Checks that ParseCommandLine turns argument lists into TStartOptions and refuses the lists it
// cannot use. The first test parses three argument lists into one options object, resets it
// between them, and reads back the connection, SQL file, dialect, screenshot and sample flag. The
// second test gives each bad list a fresh options object and checks both the false result and a
// phrase in the error text. The leading "wb" takes the program name's place and is not read as an
// argument.
TEST(CommandLine, ReadsDatabasesDialectsAndFiles) {
  TStartOptions O;
  QString Error;
  ASSERT_TRUE(ParseCommandLine(
      {"wb", "--db", "a.sqlite", "--sql", "q.sql", "--dialect", "MySQL", "--screenshot", "s.png"},
      O, Error));
  ASSERT_TRUE(O.Connection);
  // The --db option on its own gives the SQLite driver, even though no --driver option was passed.
  EXPECT_EQ(O.Connection->Driver, "QSQLITE");
  EXPECT_EQ(O.Connection->DatabaseName, "a.sqlite");
  EXPECT_EQ(O.SqlFile, "q.sql");
  EXPECT_EQ(O.Dialect, TDialect::MySQL);
  EXPECT_EQ(O.Screenshot, "s.png");

  // Resetting to an empty object keeps fields from the previous parse from satisfying the next
  // checks.
  O = {};
  ASSERT_TRUE(ParseCommandLine({"wb", "--driver", "qmariadb", "--host", "db.local", "--port",
                                "3307", "--user", "ann", "--database", "shop"},
                               O, Error));
  ASSERT_TRUE(O.Connection);
  // The lowercase qmariadb is accepted and comes out as QMYSQL.
  EXPECT_EQ(O.Connection->Driver, "QMYSQL");
  EXPECT_EQ(O.Connection->Host, "db.local");
  EXPECT_EQ(O.Connection->Port, 3307);
  EXPECT_EQ(O.Connection->User, "ann");
  EXPECT_EQ(O.Connection->DatabaseName, "shop");
  EXPECT_FALSE(O.Dialect);  // the driver's own

  O = {};
  ASSERT_TRUE(ParseCommandLine({"wb"}, O, Error));
  EXPECT_FALSE(O.Connection);  // the last database, or the sample
  EXPECT_FALSE(O.Sample);
  ASSERT_TRUE(ParseCommandLine({"wb", "--sample"}, O, Error));
  EXPECT_TRUE(O.Sample);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // Each case pairs arguments with a phrase the error must contain; 99999 is above 65535, the
  // largest TCP port.
  const std::pair<QStringList, const char*> Cases[] = {
      {{"wb", "--dialect", "cobol"}, "Unknown dialect"},
      {{"wb", "--driver", "QODBC"}, "Unknown driver"},
      {{"wb", "--driver", "QMYSQL", "--port", "99999"}, "Not a port number"},
      {{"wb", "--host", "db.local"}, "need --driver"},
      {{"wb", "--db", "a", "--driver", "QIBASE"}, "--db opens an SQLite file"},
      {{"wb", "extra"}, "Unexpected argument"},
      {{"wb", "--sample", "--db", "a"}, "--sample opens the sample database"},
      {{"wb", "--nonsense"}, "nonsense"},
  };
  for (const auto& [Arguments, Expected] : Cases) {
    TStartOptions O;
    QString Error;
    EXPECT_FALSE(ParseCommandLine(Arguments, O, Error)) << Arguments.join(' ').toStdString();
    EXPECT_TRUE(Error.contains(Expected)) << Error.toStdString();
  }
}

}  // namespace
}  // namespace Vexar::Workbench
