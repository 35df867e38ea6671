#pragma once
// TPostArray: the server's reader of request lines (as TRequest writes them),
// with typed getters.
//
// Each line is split at its first "=": the name before it, lower-cased (ASCII
// letters), and the value after it, kept as received (UTF-8 bytes; later "="
// belong to the value). First, in one pass over the line, "%0D%0A" becomes
// CR LF again and "%25" a "%" (the raw-mode escapes of TRequest). A line
// without "=" is kept with an empty name and an empty value.
//
// Lookup lower-cases the key the same way and takes the first line of that
// name. The typed getters all read the raw value, so a missing key gives 0,
// 0.0, false or the empty date; numbers are read leniently (the digits and one
// leading "-"), dates and times in the storage forms "yyyy-mm-dd",
// "hh:nn:ss" and "yyyy-mm-dd hh:nn:ss".
//
// Throws: nothing; what does not read as a value gives that value's zero.
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdint>

class QIODevice;

namespace Network {

class TPostArray {
public:
  TPostArray();
  TPostArray(const TPostArray&) = delete;
  TPostArray& operator=(const TPostArray&) = delete;

  virtual ~TPostArray();
  // Reads the whole stream from position 0 as lines (CR LF, LF or CR).
  virtual void LoadFromStream(QIODevice* stream);
  // Replaces the content by the parse of the lines.
  virtual void LoadFromStrings(const QByteArrayList& lines);
  // Parses the text as LoadFromStream would parse a stream of its bytes.
  virtual void LoadFromString(const QByteArray& text);
  // The value decoded from UTF-8; empty when no line has the name.
  virtual QString GetString(const QByteArray& key) const;
  // The value's bytes as received; empty when missing.
  virtual QByteArray GetRawString(const QByteArray& key) const;
  virtual std::int32_t GetInteger(const QByteArray& key) const;
  virtual std::uint32_t GetUnsigned(const QByteArray& key) const;
  // "." as the decimal point whatever the locale.
  virtual double GetFloat(const QByteArray& key) const;
  // Whether the value read as an integer is not 0.
  virtual bool GetBoolean(const QByteArray& key) const;
  virtual TDateTime GetDate(const QByteArray& key) const;
  virtual TDateTime GetTime(const QByteArray& key) const;
  virtual TDateTime GetDateTime(const QByteArray& key) const;
  // Whether a line of that name was parsed, also one with an empty value.
  virtual bool HasKey(const QByteArray& key) const;

private:
  qsizetype IndexOfKey(const QByteArray& key) const;

  QByteArrayList FNames;   // lower-cased, one per line
  QByteArrayList FValues;  // as received, index-aligned with FNames
};

}  // namespace Network
