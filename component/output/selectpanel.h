// TVXSelectPanel: the content of the "Selection" page. A check box on top
// makes the statement SELECT DISTINCT; below it the grid of output columns
// (TVXSelectGrid). The panel reads the model (RefreshFields) and writes only
// the DISTINCT switch itself; the grid's edits reach the model through the
// grid's events, after which the panel rebuilds the grid from the model.
#pragma once

#include <QWidget>

class QCheckBox;

namespace Vexar {

class TVXSelectGrid;
class TVXSelectParser;

class TVXSelectPanel : public QWidget {
  Q_OBJECT

 public:
  // Parent must not be null (Exception "Invalid parent for OrderPanel").
  explicit TVXSelectPanel(QWidget* Parent);

  TVXSelectGrid* Grid() const { return FGrid; }
  QCheckBox* DistinctBox() const { return FDistinctBox; }

  TVXSelectParser* Parser() const { return FParser; }
  // Takes the model root (weak) and the grid's aggregate list from it.
  void SetParser(TVXSelectParser* P);

  bool Distinct() const;
  void SetDistinct(bool Value);

  // The grid back to its blank row (an open editor is cancelled).
  void Clear();
  // Rebuilds the grid from the model: every output column in output order,
  // and the DISTINCT switch. The current cell stays where it was.
  void RefreshFields();

 protected:
  bool event(QEvent* Event) override;

 private:
  void HandleDistinctClick();

  TVXSelectGrid* FGrid = nullptr;
  QCheckBox* FDistinctBox = nullptr;
  TVXSelectParser* FParser = nullptr;
};

}  // namespace Vexar
