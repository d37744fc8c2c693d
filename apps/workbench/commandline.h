// The workbench's command line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "apps/workbench/connection.h"

namespace Vexar::Workbench {

struct TStartOptions {
  std::optional<TConnectionSettings> Connection;  // --db or --driver; else the last database
  bool Sample = false;                            // --sample: the sample database
  QString SqlFile;                                // --sql
  std::optional<TDialect> Dialect;                // --dialect
  QString Screenshot;                             // --screenshot
  bool ShowHelp = false;
  bool ShowVersion = false;
};

// Reads the arguments (Arguments[0] is the program). False with Error set
// for a usage error.
bool ParseCommandLine(const QStringList& Arguments, TStartOptions& Options, QString& Error);
// The text of --help.
QString HelpText();

}  // namespace Vexar::Workbench
