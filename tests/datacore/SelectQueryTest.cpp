// Select queries: execution through the server's direct entry, the events,
// failures, and the settings the query keeps for its holders.
#include "datacore/NetworkExceptions.h"
#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"
#include "tests/datacore/FakeServer.h"

#include <gtest/gtest.h>

namespace {

// Answers every query with the columns 171 (id) and 173 (text) and one row
// per parameter.
void AnswerWithParams(TSelectRequest* request) {
  request->Symbols = {"171", "173"};
  request->Aliases = {"Id", "Tre\xC5\x9B\xC4\x87"};
  request->Types = {"3", "10"};
  // Values is flat, row after row: two parameters give four cells, with the ids 1 and 2. Without
  // parameters the answer has columns but no rows.
  for (int i = 0; i < request->Params.size(); ++i) {
    request->Values.append(QByteArray::number(i + 1));
    request->Values.append(request->Params[i].toUtf8());
  }
}

class SelectQueryTest : public testing::Test {
protected:
  // Server is declared before Query, so it exists before the query is built and is destroyed after
  // it.
  TFakeServer Server;
  TSelectQuery Query;
  QStringList Events;

  void SetUp() override {
    Server.Select = AnswerWithParams;
    Query.OnBeforeExecute = [this](TSelectQuery* query) {
      EXPECT_EQ(query, &Query);
      Events.append("before");
    };
    Query.OnAfterExecute = [this](TSelectQuery* query) {
      // Reads the row count from the result, which shows that the answer is already loaded when
      // this event runs.
      Events.append("after " + QString::number(query->Result->GetRecordCount()));
    };
  }
};

TEST_F(SelectQueryTest, ExecuteHandsTheQueryToTheServerAndLoadsTheAnswer) {
  Query.SetQueryId(7);
  Query.SetAscending(false);
  Query.SetRange(3, 4);
  const QStringList params{"styczeń", "2019"};
  Query.SetParams(&params);
  Query.SetText("not sent");
  Query.AddColumn(171, "Id");

  Query.ExecuteDefault();

  EXPECT_EQ(Server.LastSelect.QueryId, 7u);
  EXPECT_FALSE(Server.LastSelect.Ascending);
  EXPECT_EQ(Server.LastSelect.RangeFirst, 3);
  EXPECT_EQ(Server.LastSelect.RangeSecond, 4);
  EXPECT_EQ(Server.LastSelect.Params, params);
  // Two parameters were set, so the after event sees two rows.
  EXPECT_EQ(Events, QStringList({"before", "after 2"}));
  ASSERT_EQ(Query.Result->GetRecordCount(), 2);
  EXPECT_EQ(Query.Result->GetColumnAlias(1), "Treść");
  EXPECT_EQ(Query.Result->GetRecord(0)->GetField(1)->Value, "styczeń");

  // Every execution refills the same result.
  TSelectResult* result = Query.Result.get();
  // A null pointer empties the parameters, and the answer to the next execution has no rows.
  Query.SetParams(nullptr);
  Query.ExecuteWith(5);
  EXPECT_TRUE(Server.LastSelect.Params.isEmpty());
  // The result object stays the same, so a pointer to it taken earlier remains valid across
  // executions.
  EXPECT_EQ(Query.Result.get(), result);
  EXPECT_EQ(Query.Result->GetRecordCount(), 0);
}

TEST_F(SelectQueryTest, RefusedQueryLeavesTheResultAndSkipsTheAfterEvent) {
  const QStringList params{"a"};
  Query.SetParams(&params);
  Query.ExecuteDefault();
  Events.clear();

  Server.Select = nullptr;
  EXPECT_THROW(Query.ExecuteDefault(), Network::EDatabaseError);
  // A symbol without its alias and type makes the answer malformed. It has to be rejected before
  // the old result is touched, as the row from the first execution is checked below.
  Server.Select = [](TSelectRequest* request) { request->Symbols = {"1"}; };
  EXPECT_THROW(Query.ExecuteDefault(), Network::EInvalidResponse);

  // The before event runs ahead of the request, so both failed attempts record it.
  EXPECT_EQ(Events, QStringList({"before", "before"}));
  ASSERT_EQ(Query.Result->GetRecordCount(), 1);
  EXPECT_EQ(Query.Result->GetRecord(0)->GetField(1)->Value, "a");
}

TEST_F(SelectQueryTest, OrderSettingsStayWithTheQuery) {
  EXPECT_EQ(Query.GetOrderMode(), 2);
  EXPECT_EQ(Query.GetOrderValue(), 1);
  EXPECT_TRUE(Query.GetAscending());

  // Ordering by column switches to mode 1 with the column id as its value; ordering by index keeps
  // the index instead. A mode without a value of its own, such as 7, gives 0.
  Query.SetOrderByColumn(173);
  EXPECT_EQ(Query.GetOrderMode(), 1);
  EXPECT_EQ(Query.GetOrderValue(), 173);
  Query.SetOrderByIndex(3);
  EXPECT_EQ(Query.GetOrderValue(), 3);
  Query.SetOrderMode(7);
  EXPECT_EQ(Query.GetOrderValue(), 0);

  Query.SetQueryId(4);
  Query.SetOption(2);
  Query.SetAscending(false);
  Query.SetRange(1, 2);
  Query.AddColumn(171, "Id");
  Query.AddColumn(173, "Tekst");
  EXPECT_EQ(Query.IndexOfColumn(173), 1);
  EXPECT_EQ(Query.IndexOfColumn(174), -1);
  const QStringList params{"x"};
  Query.SetParams(&params);

  // Reset doesn't restore the state of a new query: the order mode becomes 0, not the 2 it starts
  // with. Columns, range and direction are cleared, while the query id, the option and the
  // parameters stay.
  Query.Reset();

  EXPECT_EQ(Query.GetOrderMode(), 0);
  EXPECT_EQ(Query.GetOrderValue(), 0);
  EXPECT_TRUE(Query.GetAscending());
  EXPECT_TRUE(Query.Columns.empty());
  EXPECT_EQ(Query.RangeFirst, 0);
  EXPECT_EQ(Query.GetQueryId(), 4u);
  EXPECT_EQ(Query.Option, 2);
  EXPECT_EQ(Query.Params, params);
}

// Runs without the fixture, as its Server member would supply a server. The query has an empty
// result from the start, so it can be read even though nothing was executed.
TEST(SelectQueryWithoutServerTest, RaisesInsteadOfRunningAgainstNoStore) {
  TSelectQuery query;
  EXPECT_THROW(query.ExecuteDefault(), EAbstractError);
  EXPECT_EQ(query.Result->GetColumnCount(), 0);
}

}  // namespace
