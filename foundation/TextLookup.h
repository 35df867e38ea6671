#pragma once
// Texts of the active language, addressed by section and key.
//
// The helpers of the foundation ask for the words and separators of the
// active language through this interface, so they do not depend on how the
// language texts are loaded. The translation client implements it over the
// translation library; tests install a TMemoryTextLookup with the texts they
// need. Section names match without regard to letter case ("Numbers" and
// "NUMBERS" are one section); keys match exactly.
//
// Lookups never fail: an unknown section or key gives an empty text, and a
// list position that is not there gives an empty item or -1.
#include <QByteArray>
#include <QHash>
#include <QString>

class TTextLookup {
public:
  virtual ~TTextLookup() = default;

  // The text of a key, or an empty text.
  virtual QString GetText(const QByteArray& section, const QByteArray& key) const = 0;

  // Item number index (from 0) of the ";"-separated list the key holds; every
  // item ends with ";", so a last piece without one is no item.
  virtual QString GetListItem(const QByteArray& section, const QByteArray& key, int index) const;

  // Position of item in that list, comparing lower-cased list and item; -1
  // when the key or the item is absent.
  virtual int GetListItemIndex(const QByteArray& section, const QByteArray& key, const QString& item) const;
};

// The process-wide lookup. Until one is installed it is an empty one that
// answers every key with an empty text.
TTextLookup& TextLookup();
// Installs a lookup the caller keeps alive; null goes back to the empty one.
void SetTextLookup(TTextLookup* lookup);

// Texts held in memory: the stand-in for the language texts in tests.
class TMemoryTextLookup : public TTextLookup {
public:
  void SetText(const QByteArray& section, const QByteArray& key, const QString& text);
  QString GetText(const QByteArray& section, const QByteArray& key) const override;

private:
  QHash<QByteArray, QString> FTexts;  // "SECTION\nkey" -> text
};

// Installs a lookup for its lifetime, then restores the earlier one.
class TScopedTextLookup {
public:
  explicit TScopedTextLookup(TTextLookup& lookup);
  ~TScopedTextLookup();
  TScopedTextLookup(const TScopedTextLookup&) = delete;
  TScopedTextLookup& operator=(const TScopedTextLookup&) = delete;

private:
  TTextLookup* FPrevious;
};
