#pragma once
// The fixture of the list window tests: the built-in Polish texts, a small
// company on the real ledger store, scripted message boxes and modal runs,
// a customer edit window and a customers list window over query 24.
#include "datacore/SelectQuery.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/framework/CustomerWindows.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace FrameworkTest {

class ListWindowTest : public testing::Test {
protected:
  ListWindowTest()
  {
    IdA = Company.AddCustomer(QStringLiteral("Alfa sp. z o.o."), QStringLiteral("5260001246"));
    IdB = Company.AddCustomer(QStringLiteral("Beta S.A."), QStringLiteral("7740001454"));
    IdC = Company.AddCustomer(QStringLiteral("Gamma Jan Kowalski"), QString());
    List.FQuery->OnAfterExecute = [this](TSelectQuery*) { ++Executions; };
  }

  // Runs the list's query and shows it, as the window manager does.
  void Open()
  {
    List.ExecuteQuery();
    List.ShowQueryResult();
  }
  TSelectResultFrame& Frame() { return *List.SelectResultFrame; }
  std::vector<std::int32_t> ShownIds()
  {
    std::vector<std::int32_t> ids;
    for (int row = 0; row < Frame().GetRecordCount(); ++row) ids.push_back(Frame().RecordId(Frame().GetRecord(row)));
    return ids;
  }
  std::vector<std::int32_t> SelectedIds()
  {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < Frame().GetSelectedCount(); ++i) ids.push_back(Frame().GetSelectedId(i));
    return ids;
  }
  static std::int32_t Id(std::uint32_t id) { return static_cast<std::int32_t>(id); }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TTestCustomerWnd EditWnd;
  TTestCustomersListWnd List{&EditWnd};
  std::uint32_t IdA = 0;
  std::uint32_t IdB = 0;
  std::uint32_t IdC = 0;
  int Executions = 0;
};

}  // namespace FrameworkTest
