// TBasicDataObject: the object XML format ("object", "record", "fld").
//
// The writer appends one line per element, without indentation, in the layout
// the server's get-object answers share. Attribute values are entity-filtered
// UTF-8: markup characters become entities and CR, LF and TAB become character
// references, so line breaks and tabs survive a parser's attribute-value
// normalisation.
//
// The readers walk the parsed tree once. A record's field values are gathered
// before any property is set, so each property is set once; what a record does
// not carry stays as it was. Malformed records raise through
// RaiseInvalidResponse; the Text forms turn every failure into false.
#include "datacore/BasicDataObject.h"

#include "datacore/BasicObjectList.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/TypedProperties.h"
#include "foundation/Clock.h"
#include "foundation/NumberParsing.h"
#include "foundation/XmlHelpers.h"
#include "platform/Textmorf.h"
#include "platform/XmlDom.h"

#include <memory>
#include <vector>

using Platform::TXmlAttribute;
using Platform::TXmlDocument;
using Platform::TXmlElement;

namespace {

const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

constexpr std::int32_t BlobTypeCode = 11;

void AppendAttribute(QString& line, QLatin1StringView name, qint64 value) {
  line += u' ';
  line += name;
  line += QLatin1StringView("=\"");
  line += QString::number(value);
  line += u'"';
}

void AppendFlag(QString& line, QLatin1StringView name, bool value) {
  line += u' ';
  line += name;
  line += value ? QLatin1StringView("=\"1\"") : QLatin1StringView("=\"0\"");
}

std::int32_t NumberOf(const TXmlAttribute& attribute) {
  return SafeStrToInt(QString::fromLatin1(XmlVariableValue(attribute, false)));
}

// "inserted", "deleted", "selected" and "referential" set their flag when
// present and leave it otherwise.
void ReadFlag(const TXmlElement& element, const char* name, bool& flag) {
  if (const TXmlAttribute attribute = element.Attribute(name)) {
    flag = NumberOf(attribute) != 0;
  }
}

void RequireTypeAndId(const TXmlElement& element) {
  if (!element.HasAttribute("type") || !element.HasAttribute("id")) {
    Network::RaiseInvalidResponse(QStringLiteral("Undefined object type or identifier."));
  }
}

// An absent "accessmode" makes the object read-only.
bool ReadOnlyOf(const TXmlElement& element) {
  const TXmlAttribute accessMode = element.Attribute("accessmode");
  return !accessMode || NumberOf(accessMode) == 0;
}

// The "fld" children go to onField in document order; the "record" children
// are returned in order; other elements are ignored.
template <class TOnField>
std::vector<TXmlElement> WalkRecord(const TXmlElement& element, TOnField onField) {
  std::vector<TXmlElement> subRecords;
  for (TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
    const QByteArray name = XmlElementName(child);
    if (name == "fld") {
      onField(child);
    } else if (name == "record") {
      subRecords.push_back(child);
    }
  }
  return subRecords;
}

// The marks both readers take from a record: the read-only mark (set when
// "accessmode" is absent) and the flags "inserted", "deleted" and "selected".
void ReadRecordMarks(const TXmlElement& element, TBasicDataObject& object) {
  object.ReadOnly = ReadOnlyOf(element);
  ReadFlag(element, "inserted", object.Inserted);
  ReadFlag(element, "deleted", object.Deleted);
  ReadFlag(element, "selected", object.Selected);
}

bool IsListObject(const TBasicDataObject* object) { return dynamic_cast<const TBasicObjectList*>(object) != nullptr; }

// The "value" of a "fld" as text: references decoded unless the value belongs
// to a blob, whose hexadecimal digits are taken as they stand.
QString FieldValue(const TXmlAttribute& value, bool blob) { return UTF8ToUnicode_2(XmlVariableValue(value, blob)); }

// A property of the kind the type code names, declared by the owner with the
// initial value of a new generic field; null for a code that names no kind.
TObjectProperty* MakeProperty(TBasicDataObject* owner, std::int32_t typeCode, unsigned columnId) {
  switch (typeCode) {
    case 1: return new TBooleanProperty(owner, false, columnId);
    case 2: return new TIntegerProperty(owner, 0, columnId);
    case 3: return new TUnsignedIntegerProperty(owner, 0, columnId);
    case 4: return new TDoubleProperty(owner, 0.0, columnId);
    case 5: return new TCurrencyProperty(owner, Currency(), columnId);
    case 6: return new TVarcharProperty(owner, QString(), columnId);
    case 7: return new TDateTimeProperty(owner, Now(), columnId);
    case 8: return new TDateProperty(owner, Date(), columnId);
    case 9: return new TTimeProperty(owner, Now(), columnId);
    case 10: return new TTextProperty(owner, QString(), columnId);
    case 11: return new TBlobProperty(owner, nullptr, columnId);
    case 13: return new TByteProperty(owner, 0, columnId);
    case 14: return new TWordProperty(owner, 0, columnId);
    default: return nullptr;
  }
}

// Whether elements below `top` (itself level 1) reach past `maxDepth`
// levels; walked with a list of its own, so no depth can exhaust the stack.
bool NestsDeeperThan(const TXmlElement& top, int maxDepth) {
  std::vector<std::pair<TXmlElement, int>> pending{{top, 1}};
  while (!pending.empty()) {
    const auto [element, depth] = pending.back();
    pending.pop_back();
    if (depth > maxDepth) {
      return true;
    }
    for (TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
      pending.emplace_back(child, depth + 1);
    }
  }
  return false;
}

// Parses the text and hands the root's first child element to read; false for
// a text that does not parse, elements nested too deep to be read safely, a
// root without children, or any failure while reading.
template <class TRead>
bool ReadFirstRecord(const QByteArray& text, TRead read) {
  TXmlDocument document;
  if (!document.Parse(text) || NestsDeeperThan(document.Root(), TBasicDataObject::MaxXmlDepth + 1)) {
    return false;
  }
  try {
    const TXmlElement record = document.Root().FirstChildElement();
    if (!record) {
      Network::RaiseInvalidResponse(QStringLiteral("Empty root element."));
    }
    read(record);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

void TBasicDataObject::SetDBFields(const std::vector<TDBField>& fields) {
  for (int i = 0, count = Properties.Count(); i < count; ++i) {
    TObjectProperty* property = Properties.At(i);
    for (const TDBField& field : fields) {
      if (field.Column == property->ColumnId) {
        property->SetAsString(field.Value);
        break;
      }
    }
  }
}

void TBasicDataObject::TakeField(const TXmlElement& field, std::vector<TDBField>& fields) const {
  const TXmlAttribute column = field.Attribute("column");
  const TXmlAttribute value = field.Attribute("value");
  if (column && value) {
    const std::int32_t columnId = NumberOf(column);
    const bool blob = dynamic_cast<const TBlobProperty*>(FindProperty(static_cast<unsigned>(columnId))) != nullptr;
    fields.push_back(TDBField{columnId, FieldValue(value, blob), 0});
  }
}

// --- writing ---

void TBasicDataObject::WriteXml(QStringList& lines, bool asRoot, bool full) const {
  const bool root = Parent == nullptr || asRoot;
  if (root) {
    lines.append(Declaration);
    QString object = QStringLiteral("<object");
    AppendAttribute(object, QLatin1StringView("type"), TypeId);
    AppendAttribute(object, QLatin1StringView("id"), Id);
    object += u'>';
    lines.append(object);
  }

  QString record = QStringLiteral("<record");
  AppendAttribute(record, QLatin1StringView("accessmode"), ReadOnly ? 0 : 1);
  AppendAttribute(record, QLatin1StringView("type"), TypeId);
  AppendAttribute(record, QLatin1StringView("id"), Id);
  AppendFlag(record, QLatin1StringView("inserted"), Inserted);
  AppendFlag(record, QLatin1StringView("deleted"), Deleted);
  AppendFlag(record, QLatin1StringView("selected"), Selected);
  if (full) {
    AppendFlag(record, QLatin1StringView("referential"), Referential);
    AppendAttribute(record, QLatin1StringView("linkcolumn"), LinkColumn);
  }
  record += QLatin1StringView(" >");
  lines.append(record);

  for (int i = 0, count = GetPropertyCount(); i < count; ++i) {
    const TObjectProperty* property = GetProperty(i);
    QString field = QStringLiteral("<fld");
    AppendAttribute(field, QLatin1StringView("column"), property->ColumnId);
    field += QLatin1StringView(" value=\"");
    field += QString::fromUtf8(property->AsXmlUTF8());
    field += u'"';
    if (full) {
      AppendAttribute(field, QLatin1StringView("type"), property->GetTypeCode());
    }
    field += QLatin1StringView(" />");
    lines.append(field);
  }

  // Plain sub-objects before object lists: the order in which the readers
  // hand records out, so that what is written reads back.
  for (const bool lists : {false, true}) {
    for (int i = 0, count = GetSubObjectCount(); i < count; ++i) {
      const TBasicDataObject* sub = GetSubObject(i);
      if (IsListObject(sub) == lists) {
        sub->WriteXml(lines, false, full);
      }
    }
  }

  lines.append(QStringLiteral("</record>"));
  if (root) {
    lines.append(QStringLiteral("</object>"));
  }
}

// --- reading into an existing object ---

void TBasicDataObject::ReadXmlElement(const TXmlElement& element, bool skipSubRecordsWhenNew,
                                      bool intoExistingItems) {
  RequireTypeAndId(element);
  if (XmlVariableValue(element.Attribute("type"), false) != QByteArray::number(TypeId)) {
    Network::RaiseInvalidResponse(QStringLiteral("Object types do not match."));
  }
  Id = static_cast<std::uint32_t>(NumberOf(element.Attribute("id")));
  ReadRecordMarks(element, *this);

  std::vector<TDBField> fields;
  const std::vector<TXmlElement> subRecords =
      WalkRecord(element, [&](const TXmlElement& field) { TakeField(field, fields); });
  SetDBFields(fields);

  if (Id == 0 && skipSubRecordsWhenNew) {
    return;
  }
  if (static_cast<int>(subRecords.size()) != GetSubObjectCount()) {
    Network::RaiseInvalidResponse(QStringLiteral("Subobject counts do not match."));
  }
  std::size_t next = 0;
  for (const bool lists : {false, true}) {
    for (int i = 0, count = GetSubObjectCount(); i < count; ++i) {
      TBasicDataObject* sub = GetSubObject(i);
      if (IsListObject(sub) == lists) {
        sub->ReadXmlElement(subRecords[next++], skipSubRecordsWhenNew, intoExistingItems);
      }
    }
  }
}

bool TBasicDataObject::ReadXmlText(const QByteArray& text, bool intoExistingItems) {
  return ReadFirstRecord(text, [&](const TXmlElement& record) { ReadXmlElement(record, false, intoExistingItems); });
}

// --- building a generic object ---

void TBasicDataObject::ReadXmlTree(const TXmlElement& element) {
  RequireTypeAndId(element);
  TypeId = static_cast<std::uint16_t>(NumberOf(element.Attribute("type")));
  Id = static_cast<std::uint32_t>(NumberOf(element.Attribute("id")));
  ReadRecordMarks(element, *this);
  ReadFlag(element, "referential", Referential);
  if (const TXmlAttribute linkColumn = element.Attribute("linkcolumn")) {
    LinkColumn = static_cast<std::uint16_t>(NumberOf(linkColumn));
  }

  struct TField {
    unsigned Column;
    std::int32_t TypeCode;
    QString Value;
  };
  std::vector<TField> fields;
  const std::vector<TXmlElement> subRecords = WalkRecord(element, [&](const TXmlElement& field) {
    const TXmlAttribute column = field.Attribute("column");
    const TXmlAttribute value = field.Attribute("value");
    const TXmlAttribute type = field.Attribute("type");
    if (column && value && type) {
      const std::int32_t typeCode = NumberOf(type);
      fields.push_back(TField{static_cast<unsigned>(NumberOf(column)), typeCode,
                              FieldValue(value, typeCode == BlobTypeCode)});
    }
  });

  // The properties made now belong to no class: the list owns them (and only
  // them, not the properties a class declared as members).
  Properties.SetOwnsObjects(true);
  for (const TField& field : fields) {
    if (TObjectProperty* property = MakeProperty(this, field.TypeCode, field.Column)) {
      property->SetAsString(field.Value);
    }
  }

  // The records of plain sub-objects, then those of object lists ("listcount");
  // from the first record out of that order on, nothing is read. An object
  // made with link column 0 does not join this one's sub-objects: it is read
  // and then dropped.
  std::size_t next = 0;
  for (; next < subRecords.size() && !subRecords[next].HasAttribute("listcount"); ++next) {
    const TXmlElement record = subRecords[next];
    const auto linkColumn = static_cast<std::uint32_t>(NumberOf(record.Attribute("linkcolumn")));
    auto sub = std::make_unique<TBasicDataObject>(0, this, linkColumn, false);
    TBasicDataObject* attached = linkColumn != 0 ? sub.release() : sub.get();
    attached->ReadXmlTree(record);
  }
  for (; next < subRecords.size() && subRecords[next].HasAttribute("listcount"); ++next) {
    const TXmlElement record = subRecords[next];
    const auto linkColumn = static_cast<std::uint16_t>(NumberOf(record.Attribute("linkcolumn")));
    auto list = std::make_unique<TBasicObjectList>(0, this, linkColumn, 0);
    TBasicDataObject* attached = linkColumn != 0 ? list.release() : list.get();
    attached->ReadXmlTree(record);
  }
}

bool TBasicDataObject::ReadXmlTreeText(const QByteArray& text) {
  return ReadFirstRecord(text, [&](const TXmlElement& record) { ReadXmlTree(record); });
}
