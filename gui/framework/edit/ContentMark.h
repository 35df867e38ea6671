#pragma once
// TContentMark: what an edited object tree held when the mark was taken, so
// that a window can tell on closing whether anything was changed since.
//
// Counted: every object's type, id, its Inserted and Deleted flags and its
// stored values, and the items of each list in list order (moves count).
// Not counted: the rows' selection and the flags the lists keep for saving,
// which change without the user changing the data. Without a mark taken of
// an object, or for no object, Differs answers true, so that a window asks
// as it would without a mark. Nothing here throws.
#include <QByteArray>

class TBasicDataObject;

class TContentMark {
public:
  void Take(const TBasicDataObject* object);
  bool Differs(const TBasicDataObject* object) const;

private:
  static QByteArray ContentOf(const TBasicDataObject* object);
  QByteArray FContent;
};
