#include "gui/framework/edit/StoredTextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>

#include <algorithm>
#include <memory>

namespace {

// UTF-8 bytes of one UTF-16 unit run; a lone surrogate counts as the three
// bytes of the replacement character it would become.
std::size_t Utf8Bytes(const QString& text, qsizetype from, qsizetype to)
{
  std::size_t bytes = 0;
  for (qsizetype i = from; i < to; ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < to && QChar::isLowSurrogate(text[i + 1].unicode())) {
      bytes += 4;
      ++i;
    } else {
      bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  return bytes;
}

}  // namespace

TStoredTextValidator::TStoredTextValidator(std::size_t maxBytes, QObject* parent)
  : QValidator(parent),
    FMaxBytes(maxBytes)
{
}

QString TStoredTextValidator::Cut(const QString& text, std::size_t maxBytes, qsizetype maxUnits)
{
  if (Utf8Bytes(text, 0, text.size()) <= maxBytes && (maxUnits < 0 || text.size() <= maxUnits) &&
      (text.isEmpty() || !text.back().isHighSurrogate()))
    return text;
  // Walk whole characters as the user sees them and keep those that fit.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  qsizetype kept = 0;
  std::size_t bytes = 0;
  for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
    const std::size_t more = Utf8Bytes(text, kept, next);
    if (bytes + more > maxBytes || (maxUnits >= 0 && next > maxUnits)) break;
    // A high surrogate whose partner was cut away is no character.
    if (next - kept == 1 && text[kept].isHighSurrogate()) break;
    bytes += more;
    kept = next;
  }
  return text.left(kept);
}

QValidator::State TStoredTextValidator::validate(QString& input, int& pos) const
{
  const QString cut = Cut(input, FMaxBytes);
  if (cut.size() != input.size()) {
    input = cut;
    pos = std::min(pos, static_cast<int>(input.size()));
  }
  return Acceptable;
}

void LimitToStoredText(QLineEdit* edit, std::size_t maxBytes)
{
  if (edit == nullptr) return;
  edit->setValidator(new TStoredTextValidator(maxBytes, edit));
  const QString cut = TStoredTextValidator::Cut(edit->text(), maxBytes);
  if (cut != edit->text()) edit->setText(cut);
}

void LimitToStoredText(QPlainTextEdit* edit, std::size_t maxBytes, qsizetype maxUnits)
{
  if (edit == nullptr) return;
  // The cut changes the text again; that change is no new input.
  auto cutting = std::make_shared<bool>(false);
  const auto cut = [edit, maxBytes, maxUnits, cutting] {
    if (*cutting) return;
    const QString text = edit->toPlainText();
    const QString kept = TStoredTextValidator::Cut(text, maxBytes, maxUnits);
    if (kept.size() == text.size()) return;
    *cutting = true;
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(static_cast<int>(kept.size()));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
    *cutting = false;
  };
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, cut);
  cut();
}
