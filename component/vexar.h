// TCustomVexar: the query-designer control. It owns the parser (and through
// it the whole query model), the appearance settings, and the views: the
// diagram on top and, below a splitter, a page control with four pages
// (conditions, output fields, grouping conditions, sorting). It reads and
// writes the statement as SQL text and publishes the vocabularies, settings
// and events. TSQLVexar is the generic-SQL component; the dialect components
// derive from TCustomVexar and make their own parser.
//
// Construction runs in two phases so that the parser is made by the most
// derived CreateParser: the constructor of each published component runs
// Initialize() once the object is complete. A class derived from a published
// component uses its protected TVXDeferInit constructor and calls Initialize()
// in its own constructor.
//
// Published properties are Qt properties. A property that is written to a
// form only when it differs from its default has an invokable
// Is<Property>Stored() that tells (Qt 6 takes only constants for STORED).
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/settings.h"
#include "component/types.h"
#include "parser/schemaloader.h"
#include "parser/selectparser.h"

class QMimeData;
class QSplitter;
class QTabWidget;

namespace Vexar {

// Views of the diagram; they come with the diagram.
class TVXTable;
class TVXLink;
class TVXListItem;
class TCustomVexar;
// --- Output grid and sorting panel (begin) ---
class TVXSelectPanel;
class TVXOrderPanel;
// --- Output grid and sorting panel (end) ---
// --- diagram: the work area and the table list ---
class TVXFloatObject;
class TVXTableList;
class TVXWorkArea;
// --- end diagram ---
// Condition panels (component/conditions/conditionpanels.h).
class TVXWherePanel;
class TVXHavingPanel;

// Asks the application for the columns (the fields of DataSet) and, for a
// stored procedure, the parameters of the table NameOfTable. The objects stay
// the application's.
using TGetTableFieldsEvent = TVXGetTableFields;
using TAddRemoveTableEvent =
    std::function<void(TCustomVexar* Sender, TVXTable* Table, TVXAction Action, bool& Accept)>;
using TAddRemoveLinkEvent =
    std::function<void(TCustomVexar* Sender, TVXLink* Link, TVXAction Action, bool& Accept)>;
using TEnterProcParameter =
    std::function<void(TCustomVexar* Sender, TVXTable* SProcedure, TVXListItem* ListItem)>;
// --- drag events of the component (begin) ---
// A drag over the diagram: entering it, leaving it, moving over it.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// A column drag starts on the diagram; Data is what it carries (the
// application may add formats of its own).
using TStartDragEvent = std::function<void(TCustomVexar* Sender, QMimeData* Data)>;
// A drag that does not come from the diagram is over it at (X, Y), in the
// component's client coordinates. Source is the widget it comes from (null
// from another application); Data is null when it leaves. Accept comes
// preset (true for a table of the application's table list) and is the
// answer.
using TDragOverEvent =
    std::function<void(TCustomVexar* Sender, QObject* Source, const QMimeData* Data, int X, int Y,
                       TDragState State, bool& Accept)>;
// Such a drag was dropped on the diagram at (X, Y); a dropped table has
// already become a box there.
using TDragDropEvent =
    std::function<void(TCustomVexar* Sender, QObject* Source, const QMimeData* Data, int X, int Y)>;
// A column drag of the diagram ended elsewhere: on Target (null when it was
// dropped nowhere or cancelled), the mouse at (X, Y) in the component's
// client coordinates.
using TEndDragEvent = std::function<void(TCustomVexar* Sender, QObject* Target, int X, int Y)>;
// --- drag events of the component (end) ---

// Tag for the constructors that leave Initialize() to a derived class.
struct TVXDeferInit {};
// Design time: tag for the constructors of a component placed on a form in
// a form designer (design mode).
struct TVXDesigning {};

class TCustomVexar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QStringList Aggregates READ AggregateNames WRITE SetAggregateNames)
  Q_PROPERTY(QStringList Functions READ FunctionNames WRITE SetFunctionNames)
  Q_PROPERTY(QStringList Keywords READ KeywordNames WRITE SetKeywordNames)
  // Design time: Options and VisibleTabs are set through checking setters.
  Q_PROPERTY(Vexar::TVXOptions Options READ Options WRITE SetOptionsProperty)
  // Forms keep Palette and Style through the Palette_... and Style_...
  // properties (design time, below).
  Q_PROPERTY(Vexar::TVXPalette* Palette READ Palette WRITE SetPalette DESIGNABLE false STORED false)
  Q_PROPERTY(bool QuoteIdentifiers READ QuoteIdentifiers WRITE SetQuoteIdentifiers)
  Q_PROPERTY(Vexar::TVXStyle* Style READ Style WRITE SetStyle DESIGNABLE false STORED false)
  Q_PROPERTY(int TabHeight READ TabHeight WRITE SetTabHeight)
  Q_PROPERTY(Vexar::TVXVisibleTabs VisibleTabs READ VisibleTabs WRITE SetVisibleTabsProperty)
  // Shown by a form designer, never written to a form; writing it changes nothing.
  Q_PROPERTY(QString _Version READ VersionName WRITE SetVersionName STORED false)
  // Design time: the operator table as text lines, kept on forms.
  Q_PROPERTY(QStringList Operators READ OperatorLines WRITE SetOperatorLines)

 public:
  // The initial height of the page control; TabHeight accepts only larger values.
  static constexpr int DefaultTabHeight = 170;
  static constexpr TVXOptions DefaultOptions = TVXOptions(vxoRowSelect);
  static constexpr TVXVisibleTabs AllTabs =
      TVXVisibleTabs(vxtCriterions | vxtSelection | vxtGroupCriterions | vxtSorting);
  // Page indexes of the page control.
  enum TVXPage { vxpCriteria, vxpSelection, vxpGroupingCriteria, vxpSorting, vxpCount };

  ~TCustomVexar() override;

  TVXSelectParser* Parser() const { return FParser.get(); }

  // The statement written from the model at the moment of the call.
  virtual std::string GetSQL();
  // Loads a statement: clears the model and the views, parses Text (errors
  // go to OnParserError, or raise EVXParserError when it is not set), asks
  // OnGetTableFields for each table's columns in order and drops output
  // columns that do not exist. The loading of columns stops at the first
  // table for which no data set is supplied.
  virtual void SetSQL(const std::string& Text);
  // Empties the model and every view.
  void Clear();
  // Bracket a replacement of the operator table: the condition panels
  // remember their rows' operators by name and re-bind them afterwards.
  virtual void BeginReload();
  virtual void EndReload();
  // Asks the application (OnAddRemoveTable, OnAddRemoveLink) whether a box
  // or a link may be added or removed; true when nobody objects.
  bool DoAddRemoveTable(TVXTable* Table, TVXAction Action);
  bool DoAddRemoveLink(TVXLink* Link, TVXAction Action);

  // Vocabularies. The setters copy the lines as given (a sorted list keeps
  // itself sorted), unless Value is the list itself.
  TStringList* Aggregates() const { return FParser->Aggregates(); }
  void SetAggregates(const TStringList* Value);
  TStringList* Functions() const { return FParser->Scanner()->Functions(); }
  void SetFunctions(const TStringList* Value);
  TStringList* Keywords() const { return FParser->Scanner()->Keywords(); }
  void SetKeywords(const TStringList* Value);
  // Stored only when different from the dialect's default list, compared
  // in the list's current order.
  Q_INVOKABLE bool IsAggregatesStored() const;
  Q_INVOKABLE bool IsFunctionsStored() const;
  Q_INVOKABLE bool IsKeywordsStored() const;

  TVXOperators* Operators() const { return FParser->Operators(); }
  void SetOperators(const TVXOperators* Value);
  TVXScriptFormat* ScriptFormat() const { return FParser->ScriptFormat(); }
  void SetScriptFormat(const TVXScriptFormat* Value);
  bool QuoteIdentifiers() const;
  void SetQuoteIdentifiers(bool Value);
  Q_INVOKABLE bool IsQuoteIdentifiersStored() const { return !QuoteIdentifiers(); }

  TVXOptions Options() const { return FOptions; }
  // Only stores the set; the views read it when they next paint or act.
  void SetOptions(TVXOptions Value);
  Q_INVOKABLE bool IsOptionsStored() const { return FOptions != DefaultOptions; }

  TVXPalette* Palette() const { return FPalette.get(); }
  void SetPalette(const TVXPalette* Value);
  TVXStyle* Style() const { return FStyle.get(); }
  void SetStyle(const TVXStyle* Value);

  // The height of the page control. Only values above DefaultTabHeight are
  // taken; smaller ones are ignored.
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int Value);
  Q_INVOKABLE bool IsTabHeightStored() const { return FTabHeight != DefaultTabHeight; }

  // The pages whose tabs are shown; with none, the page control and the
  // splitter are hidden.
  TVXVisibleTabs VisibleTabs() const { return FVisibleTabs; }
  void SetVisibleTabs(TVXVisibleTabs Value);
  Q_INVOKABLE bool IsVisibleTabsStored() const { return FVisibleTabs != AllTabs; }

  // The version of the library (the _Version property); it cannot be set.
  static std::string Version() { return "2.02"; }

  // The parser's error event, read and written in place.
  TVXParserErrorEvent& OnParserError() { return FParser->OnParserError; }

  TGetTableFieldsEvent OnGetTableFields;
  TAddRemoveTableEvent OnAddRemoveTable;
  TAddRemoveLinkEvent OnAddRemoveLink;
  TEnterProcParameter OnEnterProcParameter;
  // --- drag events of the component (begin) ---
  // The diagram passes on the drags that are not its own (TDragOverEvent).
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
  // --- drag events of the component (end) ---

  // The page control ("PageCtrl"), its pages and the splitter above it.
  QTabWidget* PageControl() const { return FPageCtrl; }
  QWidget* Page(TVXPage Index) const { return FPages[Index]; }
  QSplitter* Splitter() const { return FSplitter; }

  // Asks View to repaint because a setting it paints with has changed.
  // Every request is also recorded in RepaintRequests, in order.
  void RequestRepaint(TVXView View);
  const std::vector<TVXView>& RepaintRequests() const { return FRepaintRequests; }
  void ClearRepaintRequests() { FRepaintRequests.clear(); }

  // --- Output grid and sorting panel (begin) ---
  // The panels of the "Selection" and "Sorting" pages.
  TVXSelectPanel* SelectPanel() const { return FSelectPanel; }
  TVXOrderPanel* OrderPanel() const { return FOrderPanel; }

  // What the output grid and the sorting panel need of the diagram's boxes.
  // The assembly fills these from the work area. While one is not set, the
  // model's table definitions and output fields stand in for the boxes.
  struct TVXBoxColumns {
    // Every column of every box as alias + "." + column, boxes in diagram
    // order, boxes being closed left out.
    std::function<void(TStringList& Columns)> ListColumns;
    // Whether the box whose alias is Alias has the column Column;
    // TableName receives the box's table name.
    std::function<bool(const std::string& Alias, const std::string& Column, std::string& TableName)>
        FindColumn;
    // Ticks or unticks the box's row of Column without a check event.
    std::function<void(const std::string& Alias, const std::string& Column, bool Checked)>
        UpdateCheck;
  };
  TVXBoxColumns BoxColumns;

  // The output grid's list of offered source fields: every column of every box.
  void RefreshSelectGridFields();
  // Strings := every column of every box (nothing for null).
  void GetAvailableFields(TStringList* Strings);

  // Handlers of the output grid's events. A source must name a column of a
  // box (else Exception "Source field ... is not a column ..."), an
  // aggregate must be one of Aggregates, and an output name must read back
  // as itself from the statement (else Exception "... can't be used as the
  // name of an output field"). Output names are never empty and never
  // shared by two output columns. Stored-procedure input parameters are
  // never touched.
  void HandleSelectField(const std::string& FieldValue, const std::string& AggregateValue,
                         const std::string& AliasValue);
  void HandleUnselectField(const std::string& FieldValue, const std::string& AggregateValue,
                           const std::string& AliasValue);
  void HandleDeleteField(const std::string& FieldValue, const std::string& AggregateValue,
                         const std::string& AliasValue);
  void HandleChangeFieldAlias(const std::string& FieldName, const std::string& Alias,
                              std::string& NewAlias);
  // The sorting panel's offered fields: every column of every box.
  void HandleGetOrderFields(QObject* Sender, TStringList& Strings);
  // --- Output grid and sorting panel (end) ---
  // Design time. The operator table as lines (component/operatorlines.h);
  // setting them replaces the table between BeginReload and EndReload,
  // leaving out (with a warning) the lines that cannot be read.
  QStringList OperatorLines() const;
  void SetOperatorLines(const QStringList& Value);
  // Whether the component was made for a form designer: then it has only
  // its pages and the splitter, no views.
  bool IsDesigning() const { return FDesigning; }
  // The Options and VisibleTabs properties: a set with a member no switch
  // or page has (a form names one wrongly, which reads as all bits) is
  // reported and ignored.
  void SetOptionsProperty(TVXOptions Value);
  void SetVisibleTabsProperty(TVXVisibleTabs Value);
  // End of design time.

  // --- Design time: the appearance settings on forms (begin) ---
  // Each published field of Palette and Style is a property of its own,
  // named after its path ("Palette_TableClient", "Style_ObjectStyle_Flat"),
  // so that a form designer shows, stores and reads it; a form keeps it only
  // when it differs from its default (the owning object's Is...Stored). A
  // colour is text: "#rrggbb" for a plain colour, "system:N" for system
  // colour N, or the colour's number; a form may also give a colour name
  // ("navy"). A value that names no colour, border kind or button style is
  // reported and ignored.
  Q_PROPERTY(
      QString Palette_ActiveCondition READ PaletteActiveCondition WRITE SetPaletteActiveCondition)
  Q_PROPERTY(QString Palette_ProcClient READ PaletteProcClient WRITE SetPaletteProcClient)
  Q_PROPERTY(QString Palette_TableClient READ PaletteTableClient WRITE SetPaletteTableClient)
  Q_PROPERTY(QString Palette_ConditionItemText READ PaletteConditionItemText WRITE
                 SetPaletteConditionItemText)
  Q_PROPERTY(QString Palette_ConditionText READ PaletteConditionText WRITE SetPaletteConditionText)
  Q_PROPERTY(QString Palette_ItemText READ PaletteItemText WRITE SetPaletteItemText)
  Q_PROPERTY(QString Palette_SelectedItemText READ PaletteSelectedItemText WRITE
                 SetPaletteSelectedItemText)
  Q_PROPERTY(
      QString Palette_InactiveCaption READ PaletteInactiveCaption WRITE SetPaletteInactiveCaption)
  Q_PROPERTY(QString Palette_ActiveCaption READ PaletteActiveCaption WRITE SetPaletteActiveCaption)
  Q_PROPERTY(ButtonStyleKind Style_ButtonStyle READ StyleButtonStyle WRITE SetStyleButtonStyle)
  Q_PROPERTY(bool Style_ObjectStyle_Flat READ StyleFlat WRITE SetStyleFlat)
  Q_PROPERTY(bool Style_ObjectStyle_FlatButtons READ StyleFlatButtons WRITE SetStyleFlatButtons)
  Q_PROPERTY(
      BorderKindKind Style_ObjectStyle_BorderKind READ StyleBorderKind WRITE SetStyleBorderKind)

 public:
  // TVXButtonStyle and TVXBorderKind as these properties see them: they
  // hold any int, so that a value a form names wrongly (-1) can be refused.
  enum ButtonStyleKind : int {
    vxsFlat = Vexar::vxsFlat,
    vxs3DLook = Vexar::vxs3DLook,
    vxsRaise = Vexar::vxsRaise
  };
  Q_ENUM(ButtonStyleKind)
  enum BorderKindKind : int {
    vxkBump = Vexar::vxkBump,
    vxkEtched = Vexar::vxkEtched,
    vxkRaised = Vexar::vxkRaised,
    vxkSunken = Vexar::vxkSunken
  };
  Q_ENUM(BorderKindKind)

 private:
  using TPaletteGet = TColor (TVXPalette::*)() const;
  using TPaletteSet = void (TVXPalette::*)(TColor);
  QString PaletteColor(TPaletteGet Get) const;
  void SetPaletteColor(const char* Property, TPaletteSet Set, const QString& Text);
  QString PaletteActiveCondition() const { return PaletteColor(&TVXPalette::ActiveCondition); }
  void SetPaletteActiveCondition(const QString& V) {
    SetPaletteColor("Palette_ActiveCondition", &TVXPalette::SetActiveCondition, V);
  }
  QString PaletteProcClient() const { return PaletteColor(&TVXPalette::ProcClient); }
  void SetPaletteProcClient(const QString& V) {
    SetPaletteColor("Palette_ProcClient", &TVXPalette::SetProcClient, V);
  }
  QString PaletteTableClient() const { return PaletteColor(&TVXPalette::TableClient); }
  void SetPaletteTableClient(const QString& V) {
    SetPaletteColor("Palette_TableClient", &TVXPalette::SetTableClient, V);
  }
  QString PaletteConditionItemText() const { return PaletteColor(&TVXPalette::ConditionItemText); }
  void SetPaletteConditionItemText(const QString& V) {
    SetPaletteColor("Palette_ConditionItemText", &TVXPalette::SetConditionItemText, V);
  }
  QString PaletteConditionText() const { return PaletteColor(&TVXPalette::ConditionText); }
  void SetPaletteConditionText(const QString& V) {
    SetPaletteColor("Palette_ConditionText", &TVXPalette::SetConditionText, V);
  }
  QString PaletteItemText() const { return PaletteColor(&TVXPalette::ItemText); }
  void SetPaletteItemText(const QString& V) {
    SetPaletteColor("Palette_ItemText", &TVXPalette::SetItemText, V);
  }
  QString PaletteSelectedItemText() const { return PaletteColor(&TVXPalette::SelectedItemText); }
  void SetPaletteSelectedItemText(const QString& V) {
    SetPaletteColor("Palette_SelectedItemText", &TVXPalette::SetSelectedItemText, V);
  }
  QString PaletteInactiveCaption() const { return PaletteColor(&TVXPalette::InactiveCaption); }
  void SetPaletteInactiveCaption(const QString& V) {
    SetPaletteColor("Palette_InactiveCaption", &TVXPalette::SetInactiveCaption, V);
  }
  QString PaletteActiveCaption() const { return PaletteColor(&TVXPalette::ActiveCaption); }
  void SetPaletteActiveCaption(const QString& V) {
    SetPaletteColor("Palette_ActiveCaption", &TVXPalette::SetActiveCaption, V);
  }
  ButtonStyleKind StyleButtonStyle() const { return ButtonStyleKind(FStyle->ButtonStyle()); }
  void SetStyleButtonStyle(ButtonStyleKind Value);
  bool StyleFlat() const { return FStyle->ObjectStyle()->Flat(); }
  void SetStyleFlat(bool Value) { FStyle->ObjectStyle()->SetFlat(Value); }
  bool StyleFlatButtons() const { return FStyle->ObjectStyle()->FlatButtons(); }
  void SetStyleFlatButtons(bool Value) { FStyle->ObjectStyle()->SetFlatButtons(Value); }
  BorderKindKind StyleBorderKind() const {
    return BorderKindKind(FStyle->ObjectStyle()->BorderKind());
  }
  void SetStyleBorderKind(BorderKindKind Value);

 public:
  // --- Design time: the appearance settings on forms (end) ---

  // Statement notification (the option panels follow loads and clears).
 signals:
  // The model was emptied (Clear) or replaced by a load (SetSQL, also one
  // that stopped on an error): views showing the statement's values read
  // them again.
  void StatementReset();
  // End of the statement notification.

 public:
  // --- diagram: the work area, the table list and the handlers of the
  // diagram's events (component/vexardiagram.cpp) ---
  // The diagram ("WorkArea"), in the area above the splitter.
  TVXWorkArea* WorkArea() const { return FWorkArea; }
  // The boxes of the diagram, for applications.
  TVXTableList* TableList() const { return FTableList.get(); }
  // A box was added: its table definition is found by the box's alias (or
  // made), named, and given the procedure's parameters.
  void HandleAddTable(TVXWorkArea* Sender, TVXFloatObject* Object);
  // A box is being closed: its table definition goes, with its fields,
  // joins and the joins that target it.
  void HandleRemoveTable(TVXWorkArea* Sender, TVXFloatObject* Object);
  // A box's alias changed from OldValue: its table definition (found by the
  // old alias) takes the new one, and join targets follow.
  void HandleChangeAlias(TVXTable* Box, const std::string& OldValue);
  // A column was ticked (an output field named after it is added to its
  // table) or unticked (that field is removed).
  void HandleCheckField(TVXTable* Box, TVXListItem* Row);
  // --- end diagram ---
  // --- Condition panels (defined in component/vexarconditions.cpp) ---
  // The WHERE panel on page vxpCriteria and the HAVING panel on page
  // vxpGroupingCriteria.
  TVXWherePanel* WherePanel() const { return FWherePanel; }
  TVXHavingPanel* HavingPanel() const { return FHavingPanel; }
  // --- end of condition panels ---

 protected:
  explicit TCustomVexar(QWidget* Parent);
  TCustomVexar(QWidget* Parent, TVXDesigning);  // design time
  // Second construction phase: the parser, the settings and the views.
  void Initialize();
  virtual std::unique_ptr<TVXSelectParser> CreateParser();
  // Rebuilds the panel of the active page from the model.
  virtual void RefreshActivePage();

  // Every event handler of the control runs inside the exception boundary.
  bool event(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  // Qt property access in Qt types.
  QStringList AggregateNames() const;
  void SetAggregateNames(const QStringList& Value);
  QStringList FunctionNames() const;
  void SetFunctionNames(const QStringList& Value);
  QStringList KeywordNames() const;
  void SetKeywordNames(const QStringList& Value);
  QString VersionName() const { return QString::fromStdString(Version()); }
  void SetVersionName(const QString&) {}

  void CreatePages();
  void RetranslatePages();
  void ApplyTabHeight();
  void HandlePagesChange();
  // Whether List, as it stands, differs from the same list (chosen by Pick)
  // of a new parser of this component's dialect, which holds the defaults.
  bool DiffersFromDefault(const TStringList* List,
                          TStringList* (*Pick)(const TVXSelectParser&)) const;

  std::unique_ptr<TVXSelectParser> FParser;
  std::unique_ptr<TVXPalette> FPalette;
  std::unique_ptr<TVXStyle> FStyle;
  TVXOptions FOptions = DefaultOptions;
  TVXVisibleTabs FVisibleTabs;
  int FTabHeight = DefaultTabHeight;
  bool FInitialized = false;
  bool FDesigning = false;  // design time

  QSplitter* FSplitter = nullptr;
  QWidget* FTopArea = nullptr;  // holds the diagram
  QTabWidget* FPageCtrl = nullptr;
  QWidget* FPages[vxpCount] = {};
  std::vector<TVXView> FRepaintRequests;

  // --- Output grid and sorting panel (begin) ---
  void CreateOutputPanels();
  void RefreshOutputPage(int Page);
  void ClearOutputPanels();
  // The output column a grid row (source text, output name) stands for.
  TVXFieldDef* FindOutputField(const std::string& FieldValue, const std::string& AliasValue) const;
  // Splits a source text into a box alias and one of its columns; false
  // when no box has such a column.
  bool SplitSource(const std::string& Source, std::string& Alias, std::string& Column,
                   std::string& TableName) const;
  // Whether Alias, written as an output name, reads back as itself.
  bool IsWritableAlias(const std::string& Alias);
  // A free output name for F: Base (or Base numbered when Force is set or
  // Base is taken by another output column).
  std::string UniqueAlias(TVXFieldDef* F, const std::string& Base, bool Force) const;

  TVXSelectPanel* FSelectPanel = nullptr;
  TVXOrderPanel* FOrderPanel = nullptr;
  // The output column the grid's last unselect event named: the following
  // select event replaces it in place.
  struct {
    int OutputIndex = -1;
    std::string Alias;
  } FReplaced;
  // --- Output grid and sorting panel (end) ---
  // --- diagram ---
  void CreateDiagram();
  TVXWorkArea* FWorkArea = nullptr;
  std::unique_ptr<TVXTableList> FTableList;
  // --- end diagram ---
  // --- Condition panels (defined in component/vexarconditions.cpp) ---
  void CreateConditionPanels();
  // Ends open edits and empties both panels, before the model is cleared.
  void ClearConditionPanels();
  // Rebuilds the panel of page Page; false when Page holds no condition panel.
  bool RefreshConditionPage(int Page);
  void RepaintConditionPanel(TVXView View);
  void BeginConditionReload();
  void EndConditionReload();
  // Nesting of BeginReload/EndReload: only the outermost pair re-binds.
  int FConditionReloads = 0;
  TVXWherePanel* FWherePanel = nullptr;
  TVXHavingPanel* FHavingPanel = nullptr;
  // --- end of condition panels ---
  // --- assembly (component/vexarassembly.cpp) ---
  void ConnectBoxColumns();
  // The condition panels' field list lists the boxes' columns; a link's
  // properties open the link dialog, whose choice reaches the pair's joins.
  void ConnectFieldListAndLinkDialog();
  void LoadStatementBoxes();
  void FollowAliasChange(const std::string& New, const std::string& Old);
  void DetachViews();
  // The table definition whose box is being made by a load: the box binds
  // to it, whatever other definition goes by the box's first alias.
  TVXTableDef* FLoadingDef = nullptr;
  // --- end assembly ---
};

// The generic-SQL component.
class TSQLVexar : public TCustomVexar {
  Q_OBJECT

 public:
  explicit TSQLVexar(QWidget* Parent = nullptr);
  TSQLVexar(QWidget* Parent, TVXDesigning);  // design time

 protected:
  TSQLVexar(QWidget* Parent, TVXDeferInit) : TCustomVexar(Parent) {}
};

}  // namespace Vexar
