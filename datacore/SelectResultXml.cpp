// The select XML document of a result: a "columns" element with one "column"
// (symbol, alias, type) per column, then one "record" per row with one "fld"
// (value) per cell. The server's select answer uses the same names.
#include "datacore/SelectResult.h"

#include "datacore/NetworkExceptions.h"
#include "foundation/NumberParsing.h"
#include "foundation/XmlHelpers.h"
#include "platform/AnsiCodePage.h"
#include "platform/Textmorf.h"
#include "platform/XmlDom.h"

#include <QBuffer>
#include <QIODevice>

namespace {

// The text with markup characters as entities, in UTF-8 bytes widened one
// character a byte, as the document's lines carry it.
QString XmlValueText(const QString& text) {
  // Markup characters become entities while the text is still Unicode; only then is it encoded and
  // each byte widened. So "é" goes out as two characters, one for each of its UTF-8 bytes C3 and
  // A9.
  return Platform::AnsiToUnicode(UnicodeToUTF8_2(FilterEntitiesIn_2(text, 0)));
}

QString AttributeText(const Platform::TXmlElement& element, const char* name) {
  return UTF8ToUnicode_2(XmlVariableValue(element.Attribute(name), false));
}

}  // namespace

void TSelectResult::SaveToXml(QStringList& lines) const {
  lines.clear();
  lines.append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  lines.append(QStringLiteral("<select>"));
  lines.append(QStringLiteral("<columns>"));
  const int columns = GetColumnCount();
  for (int i = 0; i < columns; ++i) {
    const auto index = static_cast<unsigned>(i);
    // Symbol and type go out as their bits read as unsigned: a code of -1 is written as
    // 4294967295.
    lines.append(QStringLiteral("<column symbol=\"") +
                 QString::number(static_cast<std::uint32_t>(GetColumnSymbol(index))) + QStringLiteral("\" alias=\"") +
                 XmlValueText(GetColumnAlias(index)) + QStringLiteral("\" type=\"") +
                 QString::number(static_cast<std::uint32_t>(GetColumnType(index))) + QStringLiteral("\" />"));
  }
  lines.append(QStringLiteral("</columns>"));
  const int rows = Count();
  for (int r = 0; r < rows; ++r) {
    lines.append(QStringLiteral("<record>"));
    // A null row still writes its record element, with no cells in it.
    if (const TSelectRecord* record = At(r)) {
      const int cells = record->Count();
      for (int i = 0; i < cells; ++i) {
        lines.append(QStringLiteral("<fld value=\"") + XmlValueText(record->GetValue(static_cast<unsigned>(i))) +
                     QStringLiteral("\" />"));
      }
    }
    lines.append(QStringLiteral("</record>"));
  }
  lines.append(QStringLiteral("</select>"));
}

void TSelectResult::LoadFromXmlStream(QIODevice* stream) {
  QByteArray document;
  if (stream != nullptr) {
    // A seekable stream is rewound so that the whole document is read wherever its position stood;
    // a sequential one cannot seek and gives what is left in it.
    if (!stream->isSequential()) {
      stream->seek(0);
    }
    document = stream->readAll();
  }
  ReadXml(document);
}

bool TSelectResult::LoadFromXmlText(const QByteArray& text) {
  // QBuffer needs a non-const array that outlives it, hence a local copy declared before the
  // stream.
  QByteArray copy = text;
  QBuffer stream(&copy);
  stream.open(QIODevice::ReadOnly);
  try {
    LoadFromXmlStream(&stream);
    return true;
  } catch (const Exception&) {
    // False does not mean unchanged: after a fault in the structure, the old content is gone and
    // the columns and rows read so far remain.
    return false;
  }
}

// Walks the root's children once in document order, so columns must precede their records. Neither
// the root's name nor unknown elements are checked; the latter are skipped.
void TSelectResult::ReadXml(const QByteArray& document) {
  const QString diagnostic = QString::fromUtf8(document);
  Platform::TXmlDocument dom;
  if (!dom.Parse(document)) {
    Network::RaiseInvalidResponse(diagnostic);
  }
  // Must follow the parse, so that text which is no XML costs the user nothing of the present
  // rows.
  Clear();
  int columnCount = 0;
  bool columnsSeen = false;
  for (Platform::TXmlElement element = dom.Root().FirstChildElement(); element;
       element = element.NextSiblingElement()) {
    const QByteArray name = XmlElementName(element);
    if (name == "columns") {
      // A document with a second "columns" element describes its columns anew.
      columnsSeen = true;
      Symbols.clear();
      Aliases.clear();
      Types.clear();
      // Records further on are measured against the new column list.
      columnCount = 0;
      for (Platform::TXmlElement column = element.FirstChildElement(); column; column = column.NextSiblingElement()) {
        if (XmlElementName(column) != "column") {
          continue;
        }
        if (!column.HasAttribute("symbol") || !column.HasAttribute("alias")) {
          Network::RaiseInvalidResponse(diagnostic);
        }
        Symbols.push_back(SafeStrToInt(AttributeText(column, "symbol")));
        Aliases.append(AttributeText(column, "alias"));
        // Type is the one optional attribute; without it the column gets type code 0, while a
        // missing symbol or alias raises.
        Types.push_back(column.HasAttribute("type") ? SafeStrToInt(AttributeText(column, "type")) : 0);
        ++columnCount;
      }
    } else if (name == "record") {
      // The row joins the result before its cells are read, so a fault in a cell leaves a partly
      // filled last row.
      TSelectRecord* record = AddRecord();
      for (Platform::TXmlElement field = element.FirstChildElement(); field; field = field.NextSiblingElement()) {
        if (XmlElementName(field) != "fld") {
          continue;
        }
        if (!field.HasAttribute("value")) {
          Network::RaiseInvalidResponse(diagnostic);
        }
        record->AddField(AttributeText(field, "value"));
      }
      // Keeps every row as wide as the columns: after three columns, a record with two cells
      // raises. A record ahead of the columns is measured against 0 and passes only when it has no
      // cells.
      if (record->Count() != columnCount) {
        Network::RaiseInvalidResponse(diagnostic);
      }
    }
  }
  // A document with columns but no records is a valid, empty result; one without any column is
  // refused even if its rows were accepted.
  if (!columnsSeen || columnCount == 0) {
    Network::RaiseInvalidResponse(diagnostic);
  }
}
