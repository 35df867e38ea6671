#pragma once
// A stand-in for the object server and the database client in the data
// core's tests: an in-memory store of objects' column texts behind the direct
// entries, and a request road that answers the actions the data core sends as
// the server does. Every call is logged; failures and answers can be scripted.
//
// Like the real database client, a "FAIL" answer (three lines: FAIL, the code,
// the text) comes back as Network::EDatabaseError with the text.
//
// Constructing installs it as the process-wide server and client; destroying
// puts the unconnected ones back.
#include "datacore/BasicDataObject.h"
#include "datacore/ServerInterfaces.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TFakeServer : public Network::TDirectServer, public Network::TRequestClient {
public:
  using TKey = std::pair<unsigned, std::uint32_t>;  // type, id
  using TValues = std::map<std::int32_t, QString>;  // column, storage text
  using TRequest = std::vector<std::pair<QByteArray, QString>>;

  TFakeServer();
  ~TFakeServer() override;

  void DirectLoad(TBasicDataObject* object) override;
  std::uint32_t DirectInsert(TBasicDataObject* object, const TDuplicationParams* duplication,
                             const std::uint32_t* dictionaryParam) override;
  void DirectUpdate(TBasicDataObject* object, const TDuplicationParams* duplication) override;
  void DirectSelect(TSelectRequest* request) override;

  void ClearRequest() override { FCurrent.clear(); }
  void AddToRequest(const QByteArray& name, const QString& value) override { FCurrent.emplace_back(name, value); }
  void Exchange(QByteArray& answer) override;
  void Execute(QStringList& lines) override;
  QByteArray ExecuteText() override;

  // The value of the item in a request; a null text when it has none.
  static QString Item(const TRequest& request, const char* name);
  // The item names of a request, in order.
  static QByteArrayList Names(const TRequest& request);

  std::map<TKey, TValues> Store;
  std::uint32_t NextId = 100;
  // "load T:I", "insert T:I", "update T:I", "select Q", "request A T:I" in call order.
  QStringList Log;
  std::vector<TRequest> Requests;  // every request sent, in order

  // The direct insert with this number (from 0) raises EDatabaseError; -1: none.
  int FailInsertAt = -1;
  int InsertCount = 0;
  // With duplication parameters, DirectInsert answers this stored id instead
  // of adding (the object keeps its id); 0: no duplicate.
  std::uint32_t DuplicateId = 0;
  // Answers the request road's requests in place of the built-in answers
  // when set: the answer's body lines.
  std::function<QByteArrayList(const TRequest&)> Answer;
  // Fills the output lists of DirectSelect; unset: a refused query.
  std::function<void(TSelectRequest*)> Select;
  TSelectRequest LastSelect;

private:
  QByteArray Send();
  QByteArrayList Serve(const TRequest& request);

  TRequest FCurrent;
};
