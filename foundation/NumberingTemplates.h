#pragma once
// Document numbering templates: one template per document type the program
// numbers itself. A number is the resolved prefix (its date tokens replaced
// for the document's date), the counter left-padded with "0" to the
// template's width, and the resolved suffix; the counter of a new number is
// one more than the highest counter among the stored numbers that fit the
// resolved prefix and suffix, so a sequence restarts whenever they change.
//
// TSeqNoTemplates owns its templates and keeps them in order; in an INI
// section a template is known by its position only ("Template<i>Prefix",
// "Template<i>Suffix", "Template<i>LPadding"), so a list must hold its
// templates before it is loaded. Nothing here raises an error of its own;
// accessors yield none where nothing fits.
#include "foundation/DateTime.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TMemIniFile;

class TSeqNoTemplate {
public:
  TSeqNoTemplate() = default;
  TSeqNoTemplate(const TSeqNoTemplate& src) = default;
  TSeqNoTemplate& operator=(const TSeqNoTemplate& src) = default;
  void Copy(const TSeqNoTemplate& src) { *this = src; }

  quint32 DocumentType() const { return FDocumentType; }
  void SetDocumentType(quint32 value) { FDocumentType = value; }
  const QString& Suffix() const { return FSuffix; }
  void SetSuffix(const QString& value) { FSuffix = value; }
  const QString& Prefix() const { return FPrefix; }
  void SetPrefix(const QString& value) { FPrefix = value; }
  // The counter's minimum number of characters; 0 = no padding.
  quint32 Padding() const { return FPadding; }
  void SetPadding(quint32 value) { FPadding = value; }

private:
  quint32 FDocumentType = 0;
  QString FSuffix;
  QString FPrefix;
  quint32 FPadding = 0;
};

class TSeqNoTemplates {
public:
  TSeqNoTemplates() = default;
  TSeqNoTemplates(const TSeqNoTemplates&) = delete;
  TSeqNoTemplates& operator=(const TSeqNoTemplates&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // The template at the index, or none.
  TSeqNoTemplate* getPointer(int index) const;
  TSeqNoTemplate* getFirst() const { return getPointer(0); }
  TSeqNoTemplate* getLast() const { return getPointer(Count() - 1); }
  TSeqNoTemplate* First() const { return getFirst(); }
  TSeqNoTemplate* Last() const { return getLast(); }
  // The first template of the type, or none.
  TSeqNoTemplate* FindByType(quint32 type) const;
  // Appends a template (also when one of the type exists; FindByType then
  // keeps finding the first) and returns it.
  TSeqNoTemplate* AddItem(quint32 docType, const QString& prefix, const QString& suffix, quint32 padding);
  // Empties the list and appends a copy of each template of `src`, in order.
  void Copy(const TSeqNoTemplates& src);
  void Clear() { FItems.clear(); }

  // Writes the three keys of every template, prefix and suffix escaped by
  // TAppSettingsBase::EncodeSpecialChars. Keys of positions past the list's
  // end that the section already holds stay as they are.
  void SaveToIni(TMemIniFile& ini, const QString& section) const;
  // Reads each template of the list from its position's keys, only when all
  // three are there; the list is never extended or shortened. A padding
  // outside 0 to MaxPadding reads as 0.
  void LoadFromIni(const TMemIniFile& ini, const QString& section);

  // The template with "#RRRR#", "#RR#", "#YYYY#", "#YY#", "#MM#", "#M#",
  // "#DD#", "#D#" (any letter case) replaced, in this order, by the date's
  // year, two-digit year, month and day (the double forms zero-padded).
  static QString TranslateSeqNoTemplate(const QString& tmpl, TDateTime documentDate);
  // The number begins with the prefix and ends with the suffix (letter case
  // counts) and what lies between is digits only or nothing.
  static bool SeqNoMatchesTemplate(const QString& seqNo, const QString& prefix, const QString& suffix);
  // The digits between prefix and suffix (the lengths only are used) read as
  // a number; 0 when there are none or the value passes 2147483647.
  static quint32 GetSeqNoCounter(const QString& seqNo, const QString& prefix, const QString& suffix);
  // The next number for the template at the date, given the stored numbers.
  static QString NextSeqNo(const QString& prefixTemplate, const QString& suffixTemplate, quint32 padding,
                           TDateTime documentDate, const QStringList& storedNumbers);

  // No document number needs a wider counter; a larger padding read from a
  // file is damage, not a setting.
  static constexpr quint32 MaxPadding = 32;

private:
  std::vector<std::unique_ptr<TSeqNoTemplate>> FItems;
};
