#pragma once
// One request of the text road: an ordered list of name/value items that
// writes itself as lines "name=value".
//
// The database client fills its current TRequest and hands the lines to the
// in-process server, which reads them back with TPostArray; the online backup
// client uses the same class in form-encoding mode for its HTTPS posts.
//
// Raw mode (the default, the database client's): a value travels as its UTF-8
// bytes with each CR LF written as "%0D%0A", so one item is always one line,
// and a "%" that begins "%0D%0A" or "%25" in the value itself written as
// "%25", so such a text arrives as it was; nothing else is escaped ("=" and
// other "%" pass unchanged, a lone CR or LF too).
// Form mode: the UTF-8 bytes are form-encoded for an HTTP POST body.
//
// Ownership: the request owns its items; Clear, removal and destruction free
// them. Items keep the order they were added in; two items may share a name
// (a reader finds the first).
//
// Throws: nothing of its own.
#include "datacore/CommonContainer.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace Network {

class TRequestItem {
public:
  TRequestItem(const QByteArray& name, const QString& value);
  TRequestItem(const TRequestItem& other);
  TRequestItem& operator=(const TRequestItem&) = delete;

  // The value encoded as UTF-8.
  virtual QByteArray GetValueUTF8() const;
  virtual ~TRequestItem();

  const QByteArray& GetName() const { return FName; }
  const QString& GetValue() const { return FValue; }

private:
  QByteArray FName;  // a protocol key: plain ASCII
  QString FValue;
};

class TRequest : public CommonContainer<TRequestItem> {
public:
  TRequest();
  // Independent copies of the other's items, in order, and its mode.
  TRequest(const TRequest& other);
  TRequest& operator=(const TRequest&) = delete;

  // Removes and frees every item.
  void Clear() override;
  virtual int GetCount() const;
  // The item at the index, or null outside 0 .. count - 1.
  virtual TRequestItem* GetItem(int index) const;
  using CommonContainer<TRequestItem>::Add;
  virtual void Add(const QByteArray& name, const QString& value);
  // Appends one line per item to the caller's list and returns the number of
  // items. A batch index above 0 prefixes each name with the index and "_"
  // (index 2 writes "2_action"); 0 and negative indexes leave names as they are.
  virtual int WriteLines(QByteArrayList& lines, int batchIndex) const;

  bool GetRawMode() const { return FRawMode; }
  void SetRawMode(bool rawMode) { FRawMode = rawMode; }

private:
  bool FRawMode = true;
};

}  // namespace Network
