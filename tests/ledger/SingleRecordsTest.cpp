// The single stored records gain their one stored object on first use.
#include "datacore/ServerInterfaces.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/Payroll.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace Zkdataspace;

// Answers the existence test as told and gives an inserted object id 1;
// records the actions asked for.
class TSingleRecordServer : public Network::TRequestClient {
public:
  // Construction registers the object as the request client and destruction sets the client back
  // to null, so two of these must not overlap: the end of the first would unregister the second.
  explicit TSingleRecordServer(bool stored) : FStored(stored) { Network::SetRequestClient(this); }
  ~TSingleRecordServer() override { Network::SetRequestClient(nullptr); }

  void ClearRequest() override { FRequest.clear(); }
  void AddToRequest(const QByteArray& name, const QString& value) override {
    FRequest << QString::fromLatin1(name) + u'=' + value;
  }
  void Exchange(QByteArray& answer) override { answer = Answer(); }
  void Execute(QStringList& lines) override { lines = QString::fromLatin1(Answer()).split(u'\n'); }
  QByteArray ExecuteText() override { return Answer(); }

  QStringList Requests;  // each request's items joined by "&"

private:
  // All three ways of sending end here, so each sent request is logged once, whichever is used.
  // The items stay until ClearRequest, which a caller must call first or the old ones are joined
  // in again.
  QByteArray Answer() {
    Requests << FRequest.join(u'&');
    // The list is searched for a whole item, so "action=110" would not match.
    if (FRequest.contains(QStringLiteral("action=11"))) {
      return FStored ? "yes" : "NO";
    }
    // Anything but the existence test counts as the insert, after which that test answers "yes".
    FStored = true;
    return "id=1";
  }

  bool FStored;
  QStringList FRequest;
};

TEST(SingleRecordsTest, StoredOnceOnFirstUse) {
  struct TCase {
    const char* Name;
    void (*Ensure)();
    QString Type;
  };
  const TCase cases[] = {
      {"Payroll", EnsurePayrollStored, QStringLiteral("48")},
      {"FixedAssetsRecord", EnsureFixedAssetsRecordStored, QStringLiteral("39")},
      {"EquipmentRecord", EnsureEquipmentRecordStored, QStringLiteral("25")},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    {
      TSingleRecordServer server(false);
      row.Ensure();
      // Stops the test here on a wrong count, as the lines below index both requests.
      ASSERT_EQ(server.Requests.size(), 2);
      EXPECT_EQ(server.Requests[0], QStringLiteral("action=11&objecttype=%1&id=1").arg(row.Type));
      EXPECT_TRUE(server.Requests[1].startsWith(QStringLiteral("action=4&objecttype=%1").arg(row.Type)))
          << server.Requests[1].toStdString();
      // Once stored, it is only asked for.
      row.Ensure();
      // Two requests from the first call plus one existence test make 3; a repeated insert would
      // make 4.
      EXPECT_EQ(server.Requests.size(), 3);
    }
    // Created only after the block above has destroyed its server, so this registration stays in
    // force.
    TSingleRecordServer stored(true);
    row.Ensure();
    EXPECT_EQ(stored.Requests.size(), 1);
  }
}

}  // namespace
