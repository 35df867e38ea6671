#pragma once
// The fixture of the request server's tests: the store's test model with one
// predefined query, the built-in Polish texts, a server over the test store
// installed as the data core's direct server, and the database client as its
// request client.
//
// The server's extended action (51) runs what the test puts in OnExtended,
// which lets a test frame any answer it likes.
#include "storage/DBServerCore.h"
#include "storage/DatabaseClient.h"
#include "tests/storage/StorageTestSupport.h"

#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

namespace StorageTest {

// The built-in Polish language as the program has it: the translation
// library bound through the client (which then answers the text lookups too)
// and the built-in texts loaded into its active shell.
class TBuiltinTexts {
public:
  TBuiltinTexts();
  QString GetText(const QByteArray& section, const QByteArray& key) const;
};

// The test store with queries: 1 lists the customers whose name starts with
// parameter "0" (id, name, VAT id), 2 is the store's index query on the
// entries' month link (parameter "0" the month id), 3 lists the notes (text,
// owner id); every other number is refused with code 22.
class TServerTestStorage : public TTestStorage {
public:
  static constexpr std::uint32_t CustomersQuery = 1;
  static constexpr std::uint32_t EntriesOfMonthQuery = 2;
  static constexpr std::uint32_t NotesQuery = 3;

  void ExecuteQuery(TSelectRequest& record) override;
  QString GetColumnTitle(std::uint32_t propertyId) override;

  // What the last query was asked.
  bool LastAscending = false;
};

class TTestServer : public Network::TDBServerCore {
public:
  using TDBServerCore::TDBServerCore;

  QString GetErrorTextEx(std::uint32_t code) override { return ExtraTexts.value(code); }
  void ServeExtended() override;

  QHash<std::uint32_t, QString> ExtraTexts;
  std::function<void(TTestServer&)> OnExtended;
};

class ServerTest : public StoreTest {
protected:
  using TItems = std::initializer_list<std::pair<QByteArray, QString>>;

  ServerTest();
  ~ServerTest() override;

  TServerTestStorage& Storage() { return static_cast<TServerTestStorage&>(*Store); }
  // The server's whole answer to the lines, as Process writes it.
  QByteArray Answer(const QByteArrayList& lines);
  // The client's current request cleared and filled with the items.
  void Fill(TItems items);
  // Fill, then ExecuteText.
  QByteArray Send(TItems items);
  // Fill, then Exchange: the body's bytes.
  QByteArray SendForBody(TItems items);
  // Makes action 51 answer the bytes as they stand (no framing).
  void AnswerRaw(const QByteArray& bytes);
  // Makes action 51 answer the body framed by the server.
  void AnswerFramed(const QString& body);

  TBuiltinTexts Texts;
  TTestServer Server;
  Network::TDatabaseClient& Client = Network::DatabaseClient();
};

// The complaint of xmllint --noout about the document; empty when it is
// well-formed.
QString XmlLintComplaint(const QByteArray& document);

// The MD5 line the server writes after a body.
QByteArray DigestOf(const QByteArray& body);

}  // namespace StorageTest
