/*
 * A form for TConnectionSettings. The constructor fills each field from Initial, and UpdateFields
 * enables the server fields only for drivers other than SQLite, running again on each driver
 * change. Browse fills the database field from a file dialog, and Settings reads the fields back
 * into a new value. The widgets are children of the dialog and carry object names, so they can be
 * found by name.
 */
#include "apps/workbench/connectiondialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace Vexar::Workbench {

TConnectionDialog::TConnectionDialog(const TConnectionSettings& Initial, QWidget* Parent)
    : QDialog(Parent) {
  setWindowTitle(tr("Connect to a database"));
  auto* Form = new QFormLayout(this);
  FDriver = new QComboBox(this);
  FDriver->setObjectName("Driver");
  FDriver->addItem(tr("SQLite file"), "QSQLITE");
  FDriver->addItem(tr("MySQL / MariaDB"), "QMYSQL");
  FDriver->addItem(tr("Firebird"), "QIBASE");
  // findData gives -1 for a driver not in the list, such as QMARIADB, and max then picks the first
  // entry, SQLite.
  FDriver->setCurrentIndex(std::max(0, FDriver->findData(Initial.Driver)));
  Form->addRow(tr("&Driver:"), FDriver);

  auto* DbRow = new QHBoxLayout;
  FDatabase = new QLineEdit(Initial.DatabaseName, this);
  FDatabase->setObjectName("Database");
  auto* BrowseButton = new QPushButton(tr("Browse..."), this);
  DbRow->addWidget(FDatabase, 1);
  DbRow->addWidget(BrowseButton);
  Form->addRow(tr("Data&base:"), DbRow);
  FHost = new QLineEdit(Initial.Host, this);
  FHost->setObjectName("Host");
  FHost->setPlaceholderText(tr("empty: local (Firebird: embedded)"));
  Form->addRow(tr("&Host:"), FHost);
  FPort = new QSpinBox(this);
  FPort->setObjectName("Port");
  // 0 shows as "default" through the special value text, in line with Port 0 meaning the driver's
  // default.
  FPort->setRange(0, 65535);
  FPort->setSpecialValueText(tr("default"));
  FPort->setValue(Initial.Port);
  Form->addRow(tr("&Port:"), FPort);
  FUser = new QLineEdit(Initial.User, this);
  FUser->setObjectName("User");
  Form->addRow(tr("&User:"), FUser);
  FPassword = new QLineEdit(Initial.Password, this);
  FPassword->setObjectName("Password");
  FPassword->setEchoMode(QLineEdit::Password);
  Form->addRow(tr("Pass&word:"), FPassword);
  FOptions = new QLineEdit(Initial.Options, this);
  FOptions->setObjectName("Options");
  FOptions->setPlaceholderText(tr("e.g. UNIX_SOCKET=/run/mysqld/mysqld.sock"));
  Form->addRow(tr("&Options:"), FOptions);

  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Form->addRow(Buttons);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(BrowseButton, &QPushButton::clicked, this, [this] { Browse(); });
  // setCurrentIndex above ran before this connection existed, so UpdateFields is called once by
  // hand to match the initial driver.
  connect(FDriver, &QComboBox::currentIndexChanged, this, [this] { UpdateFields(); });
  UpdateFields();
}

TConnectionSettings TConnectionDialog::Settings() const {
  TConnectionSettings S;
  S.Driver = FDriver->currentData().toString();
  S.DatabaseName = FDatabase->text().trimmed();
  // For SQLite the server fields are not read, so text left in them stays on screen but is not
  // returned.
  const bool Server = S.Driver != "QSQLITE";
  if (Server) {
    S.Host = FHost->text().trimmed();
    S.Port = FPort->value();
    S.User = FUser->text().trimmed();
    // The password is not trimmed, since blanks may be part of it.
    S.Password = FPassword->text();
    S.Options = FOptions->text().trimmed();
  }
  return S;
}

void TConnectionDialog::UpdateFields() {
  const bool Server = FDriver->currentData().toString() != "QSQLITE";
  for (QWidget* W :
       {static_cast<QWidget*>(FHost), static_cast<QWidget*>(FPort), static_cast<QWidget*>(FUser),
        static_cast<QWidget*>(FPassword), static_cast<QWidget*>(FOptions)})
    W->setEnabled(Server);
}

void TConnectionDialog::Browse() {
  const QString File = QFileDialog::getOpenFileName(
      this, tr("Database file"), FDatabase->text(),
      tr("Databases (*.sqlite *.sqlite3 *.db *.fdb *.gdb);;All files (*)"));
  if (!File.isEmpty())
    FDatabase->setText(File);
}

}  // namespace Vexar::Workbench
