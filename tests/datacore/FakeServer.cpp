/*
 * Plays the server for tests, both for direct calls with objects and for requests made of name and
 * value pairs. Both roads work on the same Store, keyed by type and id, and take new ids from the
 * same counter, so what one road writes the other can read. Calls leave a line in Log in the order
 * they arrive. Tests can steer the outcome with FailInsertAt, DuplicateId and the Select and
 * Answer hooks.
 */
#include "tests/datacore/FakeServer.h"

#include "datacore/ObjectProperty.h"

namespace {

QString KeyText(unsigned type, std::uint32_t id) {
  return QStringLiteral("%1:%2").arg(type).arg(id);
}

// Takes a snapshot of the property texts by column id; if two properties share a column, the later
// one wins.
TFakeServer::TValues ValuesOf(const TBasicDataObject* object) {
  TFakeServer::TValues values;
  for (int i = 0; i < object->GetPropertyCount(); ++i) {
    values[object->GetProperty(i)->ColumnId] = object->GetProperty(i)->AsString();
  }
  return values;
}

// The ampersand has to be replaced first. Done last, it would turn the "&lt;" made from "<" into
// "&amp;lt;".
QByteArray Escaped(const QString& text) {
  return text.toUtf8().replace('&', "&amp;").replace('<', "&lt;").replace('"', "&quot;");
}

}  // namespace

TFakeServer::TFakeServer() {
  Network::SetDirectServer(this);
  Network::SetRequestClient(this);
}

// Takes the fake out of both places, as the network layer would otherwise keep pointers to a
// destroyed object. This clears them whoever is installed, so two fakes should not be alive at
// once.
TFakeServer::~TFakeServer() {
  Network::SetDirectServer(nullptr);
  Network::SetRequestClient(nullptr);
}

void TFakeServer::DirectLoad(TBasicDataObject* object) {
  Log.append(QStringLiteral("load ") + KeyText(object->TypeId, object->Id));
  const auto stored = Store.find({object->TypeId, object->Id});
  if (stored == Store.end()) {
    throw Network::EDatabaseError(QStringLiteral("Object does not exist."));
  }
  for (int i = 0; i < object->GetPropertyCount(); ++i) {
    TObjectProperty* property = object->GetProperty(i);
    const auto value = stored->second.find(property->ColumnId);
    // A column missing from the store leaves the property with the value it already had.
    if (value != stored->second.end()) {
      property->SetAsString(value->second);
    }
  }
}

std::uint32_t TFakeServer::DirectInsert(TBasicDataObject* object, const TDuplicationParams* duplication,
                                        const std::uint32_t* dictionaryParam) {
  // Counts from 0 and includes refused calls: with FailInsertAt at 1 the second insert fails and a
  // third goes through.
  if (InsertCount++ == FailInsertAt) {
    Log.append(QStringLiteral("refused insert %1").arg(object->TypeId));
    throw Network::EDatabaseError(QStringLiteral("Insert refused."));
  }
  // A duplicate is reported only when the caller passed duplication parameters. The object then
  // keeps its id, and nothing is stored.
  if (duplication != nullptr && DuplicateId != 0) {
    Log.append(QStringLiteral("duplicate ") + KeyText(object->TypeId, DuplicateId));
    return DuplicateId;
  }
  // The id is set first because it is part of the key used on the next line.
  object->Id = NextId++;
  Store[{object->TypeId, object->Id}] = ValuesOf(object);
  Log.append(QStringLiteral("insert ") + KeyText(object->TypeId, object->Id));
  return object->Id;
}

void TFakeServer::DirectUpdate(TBasicDataObject* object, const TDuplicationParams* duplication) {
  Log.append(QStringLiteral("update ") + KeyText(object->TypeId, object->Id));
  // Replaces all stored values and does not ask whether the object was there, so updating an
  // unknown id creates it.
  Store[{object->TypeId, object->Id}] = ValuesOf(object);
}

void TFakeServer::DirectSelect(TSelectRequest* request) {
  Log.append(QStringLiteral("select %1").arg(request->QueryId));
  // Copied before the hook runs, so the test sees the request as it arrived, even if it is refused
  // or the hook changes it.
  LastSelect = *request;
  if (!Select) {
    throw Network::EDatabaseError(QStringLiteral("Query refused."));
  }
  Select(request);
}

QString TFakeServer::Item(const TRequest& request, const char* name) {
  for (const auto& item : request) {
    if (item.first == name) {
      // An item that is present without a value gives an empty text; only a missing item gives a
      // null one, so tests can tell the two apart.
      return item.second.isNull() ? QStringLiteral("") : item.second;
    }
  }
  return QString();
}

QByteArrayList TFakeServer::Names(const TRequest& request) {
  QByteArrayList names;
  for (const auto& item : request) {
    names.append(item.first);
  }
  return names;
}

QByteArray TFakeServer::Send() {
  // Recorded before it is answered, so failed requests are found in Requests too.
  Requests.push_back(FCurrent);
  Log.append(QStringLiteral("request %1 ").arg(Item(FCurrent, "action")) +
             KeyText(Item(FCurrent, "objecttype").toUInt(), Item(FCurrent, "id").toUInt()));
  const QByteArrayList lines = Answer ? Answer(FCurrent) : Serve(FCurrent);
  // A refusal is exactly three lines starting with FAIL; the third becomes the exception's
  // message.
  if (lines.size() == 3 && lines[0] == "FAIL") {
    throw Network::EDatabaseError(QString::fromUtf8(lines[2]));
  }
  QByteArray body;
  for (const QByteArray& line : lines) {
    body += line + "\r\n";
  }
  return body;
}

QByteArrayList TFakeServer::Serve(const TRequest& request) {
  const int action = Item(request, "action").toInt();
  const unsigned type = Item(request, "objecttype").toUInt();
  const std::uint32_t id = Item(request, "id").toUInt();
  switch (action) {
    case 4: {
      TValues values;
      for (const auto& item : request) {
        bool number = false;
        const int column = item.first.toInt(&number);
        // Only items whose name is a number are columns; names such as "action" or "objecttype"
        // fail the conversion and are skipped.
        if (number) {
          values[column] = item.second;
        }
      }
      const std::uint32_t added = NextId++;
      Store[{type, added}] = values;
      return {"id=" + QByteArray::number(added)};
    }
    case 6: {
      const auto stored = Store.find({type, id});
      if (stored == Store.end()) {
        return {"FAIL", "14", "Object does not exist."};
      }
      QByteArrayList lines{"<object>", "<record>"};
      for (const auto& [column, value] : stored->second) {
        lines.append("<fld column=\"" + QByteArray::number(column) + "\" value=\"" + Escaped(value) + "\" />");
      }
      lines.append("</record>");
      lines.append("</object>");
      return lines;
    }
    case 8:
      // The id may be a list: "3;7" removes both objects, and ids not in the store are passed over
      // without an error.
      for (const QString& each : Item(request, "id").split(u';')) {
        Store.erase({type, each.toUInt()});
      }
      return {"OK"};
    case 10:
      return {"NO"};
    case 11:
      return {Store.count({type, id}) != 0 ? "YES" : "NO"};
    default:
      return {"OK"};
  }
}

// The answer keeps the line end after its last line, unlike in the other two calls, which cut it
// off.
void TFakeServer::Exchange(QByteArray& answer) {
  answer = Send();
}

void TFakeServer::Execute(QStringList& lines) {
  QByteArray body = Send();
  // Removes the final line end, which would otherwise add an empty last line when splitting. An
  // answer without lines stays empty and gives an empty list, where splitting it would give one
  // empty string.
  body.chop(2);
  lines = body.isEmpty() ? QStringList() : QString::fromLatin1(body).split(QStringLiteral("\r\n"));
}

QByteArray TFakeServer::ExecuteText() {
  QByteArray body = Send();
  body.chop(2);
  return body;
}
