// The extended-action client calls against the ledger's server over a
// started shell: the request items and their order, the shapes of the
// answers; the receipt preparation; the automatic customer copy; the
// company data between the settings and a company object.
#include "app/ClientCalls.h"
#include "app/CompanySettings.h"
#include "app/DisplayNames.h"
#include "app/ReceiptCloning.h"
#include "foundation/MySettings.h"
#include "ledger/Company.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "tests/app/ShellFixture.h"

#include <optional>

namespace ShellTest {
namespace {

// The ledger's server that keeps the lines of every request and, when an
// answer is set, answers action 51 with it.
class TRecordingServer : public Network::TZkDBServer {
public:
  TRecordingServer() : TZkDBServer(Dbstorage::ZkDBStorage()) {}
  void Process(const QByteArrayList& lines, QIODevice* answer) override
  {
    Requests.append(lines);
    TZkDBServer::Process(lines, answer);
  }
  void ServeExtended() override
  {
    if (Answer) WriteResponse(*Answer, true);
    else TZkDBServer::ServeExtended();
  }
  QList<QByteArrayList> Requests;
  std::optional<QString> Answer;
};

class ClientCallsTest : public TShellFixture {
protected:
  void SetUp() override
  {
    Start();
    Network::SetDirectServer(&Server);
  }
  void TearDown() override { Network::SetDirectServer(&Network::ZkDBServer()); }

  TRecordingServer Server;
};

TEST_F(ClientCallsTest, TemplateNumberRequestCarriesItsItemsInOrder)
{
  Server.Answer = QStringLiteral("DW/1/03/2019");
  EXPECT_EQ(ClientCalls::GetNextTemplateSeqNo(1, EncodeDate(2019, 3, 5), QStringLiteral("DW/"),
                                              QStringLiteral("/#MM#/#RRRR#"), 0),
            QStringLiteral("DW/1/03/2019"));
  ASSERT_EQ(Server.Requests.size(), 1);
  EXPECT_EQ(Server.Requests.front(), (QByteArrayList{"action=51", "exaction=1", "documenttype=1",
                                                     "documentdate=2019-03-05", "seqnoprefix=DW/",
                                                     "seqnosuffix=/#MM#/#RRRR#", "seqnopadding=0"}));
}

TEST_F(ClientCallsTest, AnswersAreReadByTheirShapes)
{
  Zkdataspace::TInternalReceipt receipt;
  receipt.DocumentData->SeqNo = QStringLiteral("7/2019");
  Server.Answer = QStringLiteral("  YES ");
  EXPECT_TRUE(ClientCalls::SeqNoExists(receipt));
  EXPECT_EQ(Server.Requests.back().mid(2),
            (QByteArrayList{"referentialseqno=7/2019", "referentialdocumentid=0",
                            "referentialobjecttype=" + QByteArray::number(receipt.TypeId)}));
  Server.Answer = QStringLiteral("yes");
  EXPECT_FALSE(ClientCalls::SeqNoExists(receipt));

  Server.Answer = QStringLiteral("NULL");
  EXPECT_EQ(ClientCalls::GetNextSeqNo(2), QString());
  Server.Answer = QStringLiteral("12/2019");
  EXPECT_EQ(ClientCalls::GetNextSeqNo(2), QStringLiteral("12/2019"));
  EXPECT_EQ(Server.Requests.back(), (QByteArrayList{"action=51", "exaction=6", "documenttype=2"}));

  Server.Answer = QStringLiteral("abc");
  EXPECT_EQ(ClientCalls::GetInternalReceiptCount(), 0);
  Server.Answer = QStringLiteral("14");
  EXPECT_EQ(ClientCalls::GetCostUpdateReceiptCount(), 14);
  EXPECT_EQ(Server.Requests.back(), (QByteArrayList{"action=51", "exaction=10"}));
}

TEST_F(ClientCallsTest, DateRangeNeedsExactlyTwoLines)
{
  const struct {
    QString Answer;
    TDateTime First, Last;
  } cases[] = {
      {QStringLiteral("2019-01-02\r\n2019-12-31"), EncodeDate(2019, 1, 2), EncodeDate(2019, 12, 31)},
      {QStringLiteral("2019-01-02"), 0, 0},
      {QStringLiteral("2019-01-02\r\n2019-12-31\r\n2020-01-01"), 0, 0},
      {QStringLiteral("x\r\n2019-12-31"), 0, EncodeDate(2019, 12, 31)},
  };
  for (const auto& c : cases) {
    Server.Answer = c.Answer;
    TDateTime first = 1, last = 1;
    ClientCalls::GetCostUpdateReceiptsDateRange(first, last);
    EXPECT_EQ(first, c.First) << c.Answer.toStdString();
    EXPECT_EQ(last, c.Last) << c.Answer.toStdString();
  }
  EXPECT_EQ(Server.Requests.back(), (QByteArrayList{"action=51", "exaction=11"}));
}

TEST_F(ClientCallsTest, CostUpdateReceiptIsIssuedOnTheLastDayOfItsMonth)
{
  const struct {
    int Month, Year;
    bool Result;
    TDateTime Issue;
  } cases[] = {
      {2, 2020, true, EncodeDate(2020, 2, 29)}, {2, 2019, true, EncodeDate(2019, 2, 28)},
      {12, 2019, true, EncodeDate(2019, 12, 31)}, {13, 2019, false, 0}, {0, 2019, true, 0}, {3, 0, true, 0},
  };
  for (const auto& c : cases) {
    Zkdataspace::TCostUpdateReceipt receipt;
    const TDateTime issue = receipt.DocumentData->IssueDate;
    const std::uint32_t month = receipt.ReceiptData->UpdateMonth;
    EXPECT_EQ(ClientCalls::InitNewCostUpdateReceipt(receipt, c.Month, c.Year), c.Result) << c.Month;
    const bool set = c.Result && c.Month != 0 && c.Year != 0;
    EXPECT_EQ(static_cast<TDateTime>(receipt.DocumentData->IssueDate), set ? c.Issue : issue) << c.Month;
    EXPECT_EQ(static_cast<std::uint32_t>(receipt.ReceiptData->UpdateMonth), set ? std::uint32_t(c.Month) : month);
  }
}

TEST_F(ClientCallsTest, ClonedReceiptsAreNewUnnumberedAndUnbooked)
{
  Zkdataspace::TCostUpdateReceipt source;
  source.Id = 5;
  source.DocumentData->SeqNo = QStringLiteral("K/1");
  source.DocumentData->BookItem = Zkdataspace::TBasicDocumentData::Booked;
  source.DocumentData->IssueDate = EncodeDate(2018, 6, 30);
  source.ReceiptData->UpdateMonth = 6u;
  source.ReceiptData->UpdateYear = 2018u;
  source.ReceiptData->Invoice = QStringLiteral("FV 12");
  Zkdataspace::TCostUpdateReceipt clone;
  ASSERT_TRUE(ClientCalls::CloneCostUpdateReceipt(clone, source));
  EXPECT_EQ(clone.Id, 0u);
  EXPECT_EQ(clone.DocumentData->SeqNo.AsString(), QString());
  EXPECT_EQ(static_cast<std::uint32_t>(clone.DocumentData->BookItem), 0u);
  EXPECT_EQ(static_cast<TDateTime>(clone.DocumentData->IssueDate), EncodeDate(2019, 3, 5));
  EXPECT_EQ(static_cast<std::uint32_t>(clone.ReceiptData->UpdateMonth), 6u);
  EXPECT_EQ(static_cast<std::uint32_t>(clone.ReceiptData->UpdateYear), 2018u);
  EXPECT_EQ(clone.ReceiptData->Invoice.AsString(), QStringLiteral("FV 12"));

  Zkdataspace::TInternalReceipt internal;
  internal.ReceiptData->TransactionDate = EncodeDate(2018, 1, 1);
  internal.ReceiptData->Title = QStringLiteral("paliwo");
  Zkdataspace::TInternalReceipt internalClone;
  ASSERT_TRUE(ClientCalls::CloneInternalReceipt(internalClone, internal));
  EXPECT_EQ(static_cast<TDateTime>(internalClone.ReceiptData->TransactionDate), EncodeDate(2019, 3, 5));
  EXPECT_EQ(internalClone.ReceiptData->Title.AsString(), QStringLiteral("paliwo"));
}

TEST_F(ClientCallsTest, AutoSavedCustomerKeepsTheStoredNipAndAddress)
{
  Zkdataspace::TCustomer stored;
  stored.Name = QStringLiteral("Hurtownia Baltyk");
  stored.VatId = QStringLiteral("5260250274");
  stored.Address = QStringLiteral("ul. Morska 1, Gdynia");
  const std::uint32_t ownCustomers = 1;  // recorded in the customers' dictionary, as the customer windows do
  stored.Insert(nullptr, &ownCustomers);

  Zkdataspace::TCustomer typed;  // only the name typed into an entry
  typed.Name = QStringLiteral("hurtownia baltyk");
  ClientCalls::AutoSaveCustomer(typed);
  ASSERT_EQ(CustomerCount(), 1);
  auto* container = Dbstorage::ZkDBStorage().FindContainer(Zkdataspace::ZkType::Customer);
  const auto* result = dynamic_cast<const Zkdataspace::TCustomer*>(container->GetObject(0));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->VatId.AsString(), QStringLiteral("5260250274"));
  EXPECT_EQ(result->Address.AsString(), QStringLiteral("ul. Morska 1, Gdynia"));
  EXPECT_EQ(result->Name.AsString(), QStringLiteral("hurtownia baltyk"));

  Zkdataspace::TCustomer other;
  other.Name = QStringLiteral("Sklep Nowy");
  ClientCalls::AutoSaveCustomer(other);
  EXPECT_EQ(CustomerCount(), 2);
  // Both stand in the customers' dictionary, which the customers list reads;
  // the updated one is not recorded twice.
  const Dbstorage::TGlobalContainer* dictionary = Dbstorage::ZkDBStorage().FindContainer(
      static_cast<std::uint16_t>(container->GetDictionaryType()));
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->GetCount(), 2);
}

TEST_F(ClientCallsTest, AliasesOfCodes)
{
  EXPECT_EQ(ClientCalls::VatQualificationAlias(2048), QStringLiteral("inne"));
  EXPECT_EQ(ClientCalls::VatQualificationAlias(3), QString());
  EXPECT_EQ(ClientCalls::BookAccountAlias(9), QStringLiteral("działalność bad.-rozw. (16)"));
  EXPECT_EQ(ClientCalls::BookAccountAlias(7), QString());
}

TEST_F(ClientCallsTest, CompanyRoundTripsThroughTheSettings)
{
  Zkdataspace::TCompany company;
  company.Partnership = false;
  company.FirstName = QStringLiteral("Anna");
  company.LastName = QStringLiteral("Wiśniewska");
  company.FullName = QStringLiteral("Pracownia Anna");
  company.VatId = QStringLiteral("1234563218");
  company.Pesel = QStringLiteral("80010112345");
  company.BirthDate = EncodeDate(1980, 1, 1) + 0.75;
  company.City = QStringLiteral("Kraków");
  company.Post = QStringLiteral("Kraków");
  company.Zip = QStringLiteral("30-001");
  TMySettings settings;
  ClientCalls::CompanyToSettings(company, settings);
  EXPECT_EQ(settings.CompanyLastName(), QStringLiteral("Wiśniewska"));
  Zkdataspace::TCompany back;
  back.Partnership = true;
  ClientCalls::SettingsToCompany(settings, back);
  EXPECT_FALSE(static_cast<bool>(back.Partnership));
  for (auto [a, b] : {std::pair{&company.FirstName, &back.FirstName}, {&company.LastName, &back.LastName},
                      {&company.FullName, &back.FullName}, {&company.VatId, &back.VatId},
                      {&company.Pesel, &back.Pesel}, {&company.City, &back.City}, {&company.Zip, &back.Zip},
                      {&company.Post, &back.Post}})
    EXPECT_EQ(a->AsString(), b->AsString());
  EXPECT_EQ(static_cast<TDateTime>(back.BirthDate), EncodeDate(1980, 1, 1));
}

}  // namespace
}  // namespace ShellTest
