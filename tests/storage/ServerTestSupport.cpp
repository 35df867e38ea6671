/*
 * Sets up a request server and the database client in one process and joins them through
 * SetDirectServer, so that tests can exchange real requests. A test either fills the client and
 * sends, or hands lines straight to the server and reads the framed bytes. Below the server lies a
 * test store with three queries, which give the select action something to answer. OnExtended lets
 * a test supply the answer to actions the core does not serve itself. The fixture registers server
 * and client on construction and withdraws them on destruction, so two fixtures must not live at
 * once.
 */
#include "tests/storage/ServerTestSupport.h"

#include "datacore/ServerInterfaces.h"
#include "foundation/GuiTalvero.h"
#include "resources/Resources.h"
#include "storage/StorageErrors.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace StorageTest {

// The order matters: the resources and the library must be ready before the language shells can be
// loaded. The library is initialised only if it is not loaded yet, and old shells are freed so
// that texts come from the built-in language alone. ADD_FAILURE is used because the ASSERT macros
// cannot return from a constructor.
TBuiltinTexts::TBuiltinTexts()
{
  Resources::InitResources();
  if (!IsGUITalveroLoaded()) InitGUITalvero(QStringLiteral(ZK_TALVERO_LIBRARY));
  VRT_SetResourceModule(nullptr);
  VRT_FreeAllShells();
  const std::vector<std::int32_t> parts(std::begin(Resources::BuiltinLanguage), std::end(Resources::BuiltinLanguage));
  if (!VRT_LoadMultiPartShellRes(parts.data(), static_cast<std::uint32_t>(parts.size())))
    ADD_FAILURE() << "built-in texts do not load";
}

QString TBuiltinTexts::GetText(const QByteArray& section, const QByteArray& key) const
{
  return VRT_LngStrW(section, key);
}

// Values is one flat list without row marks: each row must add exactly one value per result
// column, in column order, three for customers and two for notes. The sort order is only recorded
// for the tests; the two loops here list objects in container order.
void TServerTestStorage::ExecuteQuery(TSelectRequest& record)
{
  LastAscending = record.Ascending;
  switch (record.QueryId) {
    case CustomersQuery: {
      AddResultColumn(record, 1, 3, QStringLiteral("Id"));
      AddResultColumn(record, 202, 6, GetColumnTitle(202));
      AddResultColumn(record, 204, 6, GetColumnTitle(204));
      // Without a parameter the prefix is empty, and every name starts with an empty text, so all
      // customers are listed.
      const QString prefix = record.Params.value(0);
      const Dbstorage::TGlobalContainer* customers = FindContainer(CustomerType);
      for (int i = 0; i < customers->GetCount(); ++i) {
        const auto* customer = static_cast<const TCustomer*>(customers->GetObject(i));
        if (!customer->Name.AsString().startsWith(prefix)) continue;
        record.Values << QByteArray::number(customer->Id) << customer->Name.AsUTF8() << customer->VatId.AsUTF8();
      }
      return;
    }
    case NotesQuery: {
      AddResultColumn(record, 842, 10, QStringLiteral("Tekst"));
      AddResultColumn(record, 840, 3, QStringLiteral("Właściciel"));
      const Dbstorage::TGlobalContainer* notes = FindContainer(NoteType);
      for (int i = 0; i < notes->GetCount(); ++i) {
        const auto* note = static_cast<const TNote*>(notes->GetObject(i));
        record.Values << note->Text.AsUTF8() << note->OwnerId.AsUTF8();
      }
      return;
    }
    case EntriesOfMonthQuery:
      ExecuteIndexQuery(record, EntryType, 1, 232);
      return;
    default:
      throw Dbstorage::EStorageError(22);
  }
}

// The title of 202 holds quotes, an ampersand, angle brackets and Polish letters on purpose, so
// that a select answer has to escape and encode its aliases.
QString TServerTestStorage::GetColumnTitle(std::uint32_t propertyId)
{
  switch (propertyId) {
    case 202: return QStringLiteral("Nazwa \"pełna\" & <skrót>");
    case 204: return QStringLiteral("NIP");
    default: return QString();
  }
}

void TTestServer::ServeExtended()
{
  if (OnExtended) OnExtended(*this);
}

namespace {

// The store the fixture's server works on: the test store with queries.
Dbstorage::TDBStorageCore& ServerStorage(std::unique_ptr<TTestStorage>& store)
{
  // Runs while the fixture's Server is being initialised and fills Store as a side effect. Store
  // must therefore already be constructed by then, and must outlive the server, which keeps
  // working on this object.
  store = std::make_unique<TServerTestStorage>();
  return *store;
}

}  // namespace

ServerTest::ServerTest() : Server(ServerStorage(Store))
{
  Network::SetDirectServer(&Server);
  Network::SetRequestClient(&Client);
  Client.ClearRequest();
  Client.SetLastErrorCode(0);
  Client.OnUpdateDicts = nullptr;
  Client.OnUpdateLists = nullptr;
}

// The body runs before the members are destroyed, so the registrations are gone before the server
// they point to.
ServerTest::~ServerTest()
{
  Network::SetDirectServer(nullptr);
  Network::SetRequestClient(nullptr);
  Client.OnUpdateDicts = nullptr;
  Client.OnUpdateLists = nullptr;
}

// Goes past the client and returns everything the server wrote, the digest line included.
QByteArray ServerTest::Answer(const QByteArrayList& lines)
{
  QBuffer answer;
  answer.open(QIODevice::ReadWrite);
  Server.Process(lines, &answer);
  return answer.data();
}

void ServerTest::Fill(TItems items)
{
  Client.ClearRequest();
  for (const auto& [name, value] : items) Client.AddToRequest(name, value);
}

QByteArray ServerTest::Send(TItems items)
{
  Fill(items);
  return Client.ExecuteText();
}

// Differs from Send in using Exchange, which hands over the answer's body; the tests of XML
// answers compare it whole.
QByteArray ServerTest::SendForBody(TItems items)
{
  Fill(items);
  QByteArray body;
  Client.Exchange(body);
  return body;
}

void ServerTest::AnswerRaw(const QByteArray& bytes)
{
  // The bytes are captured by value, because the handler runs only later, when a request arrives.
  Server.OnExtended = [bytes](TTestServer& server) { server.WriteRaw(bytes); };
}

void ServerTest::AnswerFramed(const QString& body)
{
  Server.OnExtended = [body](TTestServer& server) { server.WriteResponse(body, true); };
}

// Returns an empty text for a well-formed document and a message otherwise, also when the tool
// cannot be started or runs longer than 60 seconds. What it prints while exiting with 0 is passed
// over.
QString XmlLintComplaint(const QByteArray& document)
{
  QProcess xmllint;
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("-")});
  if (!xmllint.waitForStarted()) return QStringLiteral("xmllint did not start");
  xmllint.write(document);
  // The tool reads its standard input to the end, so without closing the channel it would wait for
  // more and the call below would time out.
  xmllint.closeWriteChannel();
  if (!xmllint.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
  const QString complaint = QString::fromUtf8(xmllint.readAllStandardError());
  if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
    return complaint.isEmpty() ? QStringLiteral("xmllint failed") : complaint;
  return QString();
}

QByteArray DigestOf(const QByteArray& body)
{
  return QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
}

}  // namespace StorageTest
