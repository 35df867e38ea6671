// TBasicObjectList: the list's record in the object XML format, an element
// "record" with the attribute "listcount" around the records of its items.
#include "datacore/BasicObjectList.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/NetworkExceptions.h"
#include "foundation/NumberParsing.h"
#include "foundation/XmlHelpers.h"
#include "platform/XmlDom.h"

using Platform::TXmlElement;

namespace {

// Callers narrow the signed 32-bit result to the field they fill. For an optional attribute they
// test its presence first, so that an absent one leaves the field alone.
std::int32_t NumberOf(const TXmlElement& element, const char* name) {
  return SafeStrToInt(QString::fromLatin1(XmlVariableValue(element.Attribute(name), false)));
}

// Only the presence of the attribute is tested here, not its value.
void RequireType(const TXmlElement& element) {
  if (!element.HasAttribute("type")) {
    Network::RaiseInvalidResponse(QStringLiteral("Undefined object type."));
  }
}

}  // namespace

// Existing items are refreshed in place by position, or the list is emptied and refilled. When
// refilling, a list of AnyType takes each item's type from its record; other lists let AddNewItem
// make the item.
void TBasicObjectList::ReadXmlElement(const TXmlElement& element, bool skipSubRecordsWhenNew,
                                      bool intoExistingItems) {
  const int count = element.ChildElementCount();
  if (intoExistingItems) {
    // The counts are compared before anything changes: three items against two child elements
    // leave the list as it was.
    if (GetCount() != count) {
      return;
    }
  } else {
    Clear();
  }
  int index = 0;
  // The index also advances past elements skipped by name, so an item is matched by element
  // position: in record, other, record, the last one goes to item 2.
  for (TXmlElement record = element.FirstChildElement(); record; record = record.NextSiblingElement(), ++index) {
    if (XmlElementName(record) != "record") {
      continue;
    }
    TBasicDataObject* item = nullptr;
    if (intoExistingItems) {
      item = Items.At(index);
      if (item == nullptr) {
        break;
      }
    } else if (TypeId == AnyType) {
      RequireType(record);
      item = CreateDataObject(static_cast<std::uint16_t>(NumberOf(record, "type")), false);
      if (item == nullptr) {
        Network::RaiseInvalidResponse(QStringLiteral("Unable to create object."));
      }
      // The item joins the list before it reads its content, so the list already holds it if that
      // reading throws.
      AddItem(item);
    } else {
      item = AddNewItem();
      if (item == nullptr) {
        continue;
      }
    }
    item->ReadXmlElement(record, skipSubRecordsWhenNew, intoExistingItems);
  }
}

void TBasicObjectList::WriteXml(QStringList& lines, bool asRoot, bool full) const {
  const bool root = Parent == nullptr || asRoot;
  if (root) {
    lines.append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    lines.append(QStringLiteral("<object>"));
  }
  QString record = QStringLiteral("<record listcount=\"%1\"").arg(GetCount());
  // ReadXmlTree requires the type attribute, so it can take back only a list record written with
  // full set.
  if (full) {
    record += QStringLiteral(" type=\"%1\" linkcolumn=\"%2\" parenttypecolumn=\"%3\"")
                  .arg(TypeId)
                  .arg(LinkColumn)
                  .arg(ParentTypeColumn);
  }
  record += QStringLiteral(" >");
  lines.append(record);
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->WriteXml(lines, false, full);
  }
  lines.append(QStringLiteral("</record>"));
  if (root) {
    lines.append(QStringLiteral("</object>"));
  }
}

// Items are appended to those already present, since nothing is cleared here.
void TBasicObjectList::ReadXmlTree(const TXmlElement& element) {
  RequireType(element);
  TypeId = static_cast<std::uint16_t>(NumberOf(element, "type"));
  if (element.HasAttribute("linkcolumn")) {
    LinkColumn = static_cast<std::uint16_t>(NumberOf(element, "linkcolumn"));
  }
  if (element.HasAttribute("parenttypecolumn")) {
    ParentTypeColumn = static_cast<std::uint32_t>(NumberOf(element, "parenttypecolumn"));
  }
  for (TXmlElement record = element.FirstChildElement(); record; record = record.NextSiblingElement()) {
    if (XmlElementName(record) != "record") {
      continue;
    }
    auto* item = new TBasicDataObject(0, nullptr, 0, false);
    // Parent and place in the list are set first, so the item already stands in the tree while it
    // reads its own record.
    item->SetParent(this);
    Items.Add(item);
    item->ReadXmlTree(record);
  }
}
