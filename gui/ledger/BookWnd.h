#pragma once
// TBookWnd: one ledger book month by month. The month chooser shows each
// month with its status; the month commands open an empty month, close an
// open one, reopen a closed one or delete an open one back to empty. Any
// month may be opened, closed or reopened in any order. Every status change
// and every change of the book's properties is written to the store and
// the company's data file at once; closing the window (by any way) stores
// the book and writes the data file too.
//
// It is the edit window of the books list: mode 1 for a stored book, mode 3
// for a book just made there. The window's object id follows the book shown,
// so saving a book that was already inserted updates it.
#include "gui/framework/edit/ObjectBaseWnd.h"

#include <cstdint>

class QLabel;
class QMenu;
class QPushButton;
class TBookItemsFrame;
class TBookMonthsFrame;

namespace Zkdataspace {
class TBook;
class TBookMonth;
}  // namespace Zkdataspace

class TBookWnd : public TObjectBaseWndEx {
  Q_OBJECT
public:
  explicit TBookWnd(QWidget* parent = nullptr);

  void ObjectToControls() override;
  bool ControlsToObject(bool validate) override;

  virtual void LoadMonthItems();
  virtual void MonthSelected();
  // Month buttons and caption for the selected month.
  virtual void UpdateMonthControls();
  virtual void SetMonthStatus(std::uint32_t status);
  // Writes the book and the equipment record back, then the data file.
  virtual void SaveBook();

  void BAddMonthClick();
  void BOpenMonthClick();
  void BCloseMonthClick();
  void BDeleteMonthClick();
  void BCloseClick();
  void BBookMenuClick();
  void APropertiesExecute();
  void AAnnualReportExecute();
  void ABookSummaryExecute();
  void AStockTakingsTableExecute();

  Zkdataspace::TBook* Book() const { return FBook; }

  QLabel* Label1 = nullptr;
  TBookMonthsFrame* BookMonthsFrame = nullptr;
  TBookItemsFrame* BookItemsFrame = nullptr;
  QPushButton* BAddMonth = nullptr;
  QPushButton* BOpenMonth = nullptr;
  QPushButton* BCloseMonth = nullptr;
  QPushButton* BDeleteMonth = nullptr;
  QPushButton* BBookMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* BookMenu = nullptr;
  QAction* AProperties = nullptr;
  QAction* AAnnualReport = nullptr;
  QAction* AStockTakingsTable = nullptr;
  QAction* ABookSummary = nullptr;

protected:
  void FormShow() override;
  void FormCloseQuery(bool& canClose) override;

private:
  void CreateComponents();
  // Asks the question of a month command and, on Yes, sets the status.
  void MonthCommand(const char* question, std::uint32_t status, bool reset);
  void UpdateEquipmentRecord();

  Zkdataspace::TBook* FBook = nullptr;  // the framework's edited object
};
