// The connection dialog: the driver, the database and, for a server, the
// host, port, user, password and the driver's connect options.
#pragma once

#include <QDialog>

#include "apps/workbench/connection.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Vexar::Workbench {

class TConnectionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TConnectionDialog(const TConnectionSettings& Initial, QWidget* Parent = nullptr);

  TConnectionSettings Settings() const;

  QComboBox* DriverBox() const { return FDriver; }
  QLineEdit* DatabaseEdit() const { return FDatabase; }

 private:
  void UpdateFields();
  void Browse();

  QComboBox* FDriver = nullptr;
  QLineEdit* FDatabase = nullptr;
  QLineEdit* FHost = nullptr;
  QSpinBox* FPort = nullptr;
  QLineEdit* FUser = nullptr;
  QLineEdit* FPassword = nullptr;
  QLineEdit* FOptions = nullptr;
};

}  // namespace Vexar::Workbench
