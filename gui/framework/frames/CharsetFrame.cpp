/*
 * Offers a fixed table of character sets in a combo box and translates between the chosen row and
 * the set's number. A row's position in the table is also its item index, so GetCharset looks the
 * number up by index and SetCharset searches the table for the number. Item texts play no part in
 * that lookup and can be translated freely. AcceptLoss is the gate an export passes before
 * writing: it asks the user when the watch has counted damaged texts.
 */
#include "gui/framework/frames/CharsetFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "platform/Textmorf.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <iterator>

namespace {

struct TCharsetItem {
  const char* Name;  // stands in until the window is translated
  // The numbers follow no item order, so an index must not be used as a charset number: item 17 is
  // Windows1250, whose number is 11.
  int Charset;
};

// In item order.
const TCharsetItem CharsetItems[] = {
  {"ISO-8859-1", 1},    {"ISO-8859-2", 2},    {"ISO-8859-3", 15},   {"ISO-8859-4", 16},  {"ISO-8859-5", 17},
  {"KOI8-R", 13},       {"KOI8-U", 14},       {"ISO-8859-6", 18},   {"ISO-8859-7", 19},  {"ISO-8859-8-I", 20},
  {"ISO-8859-9", 21},   {"ISO-8859-10", 22},  {"ISO-8859-11", 23},  {"ISO-8859-13", 24}, {"ISO-8859-14", 25},
  {"ISO-8859-15", 26},  {"ISO-8859-16", 27},  {"Windows1250", 11},  {"Windows1251", 10}, {"Windows1252", 9},
  {"Windows1253", 8},   {"Windows1254", 7},   {"Windows1255", 6},   {"Windows1256", 5},  {"Windows1257", 4},
  {"Windows1258", 3},   {"UTF-8", 12},
};
// Must stay the position of the UTF-8 row: the table has 27 rows and UTF-8 is the last, so 26. A
// row inserted before it shifts this value.
constexpr int Utf8Item = 26;
constexpr int Utf8Charset = 12;
// A text named in the question is cut to this many characters.
constexpr qsizetype NamedTextLength = 60;

} // namespace

TCharsetFrame::TCharsetFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("CharsetFrame"));
  CBCharset = MakeComponent<QComboBox>(this, "CBCharset");
  CBCharset->setMaxVisibleItems(16);
  for (const TCharsetItem& item : CharsetItems)
    CBCharset->addItem(QString::fromLatin1(item.Name));
  CBCharset->setCurrentIndex(Utf8Item);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBCharset);
  layout->addStretch();
  setFocusProxy(CBCharset);
}

int TCharsetFrame::GetCharset() const
{
  const int index = CBCharset->currentIndex();
  // The index is -1 when nothing is chosen, and that too ends in UTF-8 rather than a read outside
  // the table.
  if (index < 0 || index >= static_cast<int>(std::size(CharsetItems))) return Utf8Charset;
  return CharsetItems[index].Charset;
}

void TCharsetFrame::SetCharset(int charset)
{
  for (int i = 0; i < static_cast<int>(std::size(CharsetItems)); ++i)
    if (CharsetItems[i].Charset == charset) {
      CBCharset->setCurrentIndex(i);
      return;
    }
}

bool TCharsetFrame::AcceptLoss(const TCharsetLossWatch& watch)
{
  if (watch.Count() == 0) return true;
  QString first = watch.First().simplified();
  // A longer text keeps 59 characters and gets the ellipsis as the 60th, so the result is exactly
  // NamedTextLength long.
  if (first.size() > NamedTextLength) first = first.left(NamedTextLength - 1) + QChar(0x2026);
  const QString question =
      VRT_LngStrW("CHARSETFRAMEMESSAGES", "LossPrompt",
                  VRT_StrArgsW(CBCharset->currentText(), first, QString::number(watch.Count())), 3);
  // The second button is the default, so pressing Enter without reading does not accept the loss.
  if (MsgBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) return true;
  CBCharset->setFocus();
  return false;
}
