/*
 * Parses the workbench's command line with QCommandLineParser into TStartOptions and builds the
 * --help text. TOptionSet holds the options and registers them on a parser, and ParseCommandLine
 * and HelpText each build their own set and parser, so both describe the same options.
 * ParseCommandLine records the help and version flags, then checks the combinations in turn: --db
 * against --driver, --sample against both, the connection fields and port range, then the dialect.
 * It stops at the first usage error with Error set.
 */
#include "apps/workbench/commandline.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace Vexar::Workbench {

namespace {

// Options given a value name such as FILE or NAME expect an argument; --sample, --help and
// --version are flags.
struct TOptionSet {
  QCommandLineOption Db{"db", "Opens the SQLite database FILE.", "FILE"};
  QCommandLineOption Sample{"sample",
                            "Opens the sample shop database (made on first use) with the sample "
                            "statement."};
  QCommandLineOption Sql{"sql", "Loads the statement of FILE into the designer.", "FILE"};
  QCommandLineOption Dialect{"dialect",
                             "Designs in dialect NAME: generic, mysql, firebird or interbase "
                             "(default: the one that fits the database).",
                             "NAME"};
  QCommandLineOption Screenshot{"screenshot",
                                "Lays the window out with the statement run, saves a picture "
                                "of it as FILE (PNG) and exits.",
                                "FILE"};
  QCommandLineOption Driver{"driver", "Connects with driver NAME: QSQLITE, QMYSQL or QIBASE.",
                            "NAME"};
  QCommandLineOption Host{"host", "The database server's host.", "HOST"};
  QCommandLineOption Port{"port", "The database server's port.", "PORT"};
  QCommandLineOption User{"user", "The user name.", "USER"};
  QCommandLineOption Password{"password", "The password.", "PASSWORD"};
  QCommandLineOption Database{"database", "The database (name, or file for Firebird).", "NAME"};
  QCommandLineOption ConnectOptions{
      "connect-options", "The driver's connect options, e.g. UNIX_SOCKET=/path.", "OPTIONS"};
  QCommandLineOption Help{QStringList{"h", "help"}, "Shows this text."};
  QCommandLineOption Version{QStringList{"v", "version"}, "Shows the version."};

  void AddTo(QCommandLineParser& P) const {
    P.setApplicationDescription(
        "The Vexar workbench: compose SQL SELECT statements with the mouse on a real database "
        "and run them.\nWithout --db or --driver it opens the database of the last session, "
        "or the sample shop database.");
    // Help and version are ordinary options here, so they come back through ShowHelp and
    // ShowVersion for the caller to act on.
    P.addOptions({Db, Sample, Sql, Dialect, Screenshot, Driver, Host, Port, User, Password,
                  Database, ConnectOptions, Help, Version});
  }
};

}  // namespace

bool ParseCommandLine(const QStringList& Arguments, TStartOptions& Options, QString& Error) {
  TOptionSet O;
  QCommandLineParser P;
  O.AddTo(P);
  // parse() rather than process(): an unknown option or a missing value comes back as errorText
  // instead of ending the program.
  if (!P.parse(Arguments)) {
    Error = P.errorText();
    return false;
  }
  if (!P.positionalArguments().isEmpty()) {
    Error = QStringLiteral("Unexpected argument: %1").arg(P.positionalArguments().first());
    return false;
  }
  // The flags are recorded before the checks below, so "--help --sample --db x" still fails with a
  // usage error.
  Options.ShowHelp = P.isSet(O.Help);
  Options.ShowVersion = P.isSet(O.Version);
  if (P.isSet(O.Db) && P.isSet(O.Driver) && P.value(O.Driver) != "QSQLITE") {
    Error = QStringLiteral("--db opens an SQLite file; use --database with --driver %1")
                .arg(P.value(O.Driver));
    return false;
  }
  Options.Sample = P.isSet(O.Sample);
  if (Options.Sample && (P.isSet(O.Db) || P.isSet(O.Driver))) {
    Error = QStringLiteral("--sample opens the sample database; leave out --db and --driver");
    return false;
  }
  if (P.isSet(O.Db) || P.isSet(O.Driver)) {
    TConnectionSettings S;
    // Without --driver, --db means SQLite. The name is upper-cased and QMARIADB is folded in, so
    // "--driver mariadb" connects with QMYSQL.
    S.Driver = P.isSet(O.Driver) ? P.value(O.Driver).toUpper() : QStringLiteral("QSQLITE");
    if (S.Driver == "QMARIADB")
      S.Driver = "QMYSQL";
    if (!SupportedDrivers().contains(S.Driver)) {
      // The message shows the driver as typed, before upper-casing.
      Error = QStringLiteral("Unknown driver: %1 (use %2)")
                  .arg(P.value(O.Driver), SupportedDrivers().join(", "));
      return false;
    }
    // --db wins over --database when both are given.
    S.DatabaseName = P.isSet(O.Db) ? P.value(O.Db) : P.value(O.Database);
    S.Host = P.value(O.Host);
    S.User = P.value(O.User);
    S.Password = P.value(O.Password);
    S.Options = P.value(O.ConnectOptions);
    if (P.isSet(O.Port)) {
      bool Ok = false;
      S.Port = P.value(O.Port).toInt(&Ok);
      // toInt fails on anything but a number, and the range check turns away both "--port 0" and
      // "--port 70000".
      if (!Ok || S.Port <= 0 || S.Port > 65535) {
        Error = QStringLiteral("Not a port number: %1").arg(P.value(O.Port));
        return false;
      }
    }
    Options.Connection = S;
  } else if (P.isSet(O.Host) || P.isSet(O.Port) || P.isSet(O.User) || P.isSet(O.Database)) {
    Error = QStringLiteral("--host, --port, --user and --database need --driver");
    return false;
  }
  if (P.isSet(O.Dialect)) {
    // DialectByName also takes aliases such as mariadb or sqlite, ignoring case and surrounding
    // blanks.
    Options.Dialect = DialectByName(P.value(O.Dialect));
    if (!Options.Dialect) {
      Error = QStringLiteral("Unknown dialect: %1 (use generic, mysql, firebird or interbase)")
                  .arg(P.value(O.Dialect));
      return false;
    }
  }
  // value() of an unset option is empty, so SqlFile and Screenshot stay empty without their
  // options.
  Options.SqlFile = P.value(O.Sql);
  Options.Screenshot = P.value(O.Screenshot);
  return true;
}

QString HelpText() {
  TOptionSet O;
  QCommandLineParser P;
  O.AddTo(P);
  // Replaces the first word after "Usage: ", whatever name the parser put there, with the fixed
  // name vexar-workbench.
  return P.helpText().replace(QRegularExpression("^Usage: \\S+"), "Usage: vexar-workbench");
}

}  // namespace Vexar::Workbench
