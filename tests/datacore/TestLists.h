#pragma once
// A small document model for the tests of object lists, undo and
// dictionaries: a document (type 62) owns a typed list of lines (type 61)
// that link to it through the lines' properties 612 (the document's id) and
// 613 (its type number), and that load through predefined query 77.
//
// TTestListFactory makes these types on top of the model of TestObjects.h,
// and counts the lines alive, so tests can prove that lines are released.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/DBAppProject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "tests/datacore/TestObjects.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TTestLine : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 61;

  TTestLine()
      : TBasicDataObject(TypeNumber, nullptr, 0, false),
        Name(this, QString(), 611),
        OwnerId(this, 0, 612),
        OwnerType(this, 0, 613) {
    ++Alive;
  }
  ~TTestLine() override { --Alive; }

  // Orders lines by the first letter of their names.
  int CompareTo(const TBasicDataObject* other, int key) const override {
    const auto* line = dynamic_cast<const TTestLine*>(other);
    if (key != 1 || line == nullptr) {
      return 0;
    }
    const QString mine = QString(Name).left(1);
    const QString theirs = QString(line->Name).left(1);
    return mine < theirs ? -1 : (theirs < mine ? 1 : 0);
  }

  TVarcharProperty Name;
  TUnsignedIntegerProperty OwnerId;
  TUnsignedIntegerProperty OwnerType;

  inline static int Alive = 0;
};

using TTestLinesList = TItemsListBase<TTestLine, TTestLine::TypeNumber, 77>;

class TTestDocument : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 62;

  // A bare document is made without its lines.
  explicit TTestDocument(TBasicDataObject* parent = nullptr, std::uint32_t linkColumn = 0, bool bare = false)
      : TBasicDataObject(TypeNumber, parent, linkColumn, false, bare),
        Title(this, QString(), 621),
        Lines(bare ? nullptr : new TTestLinesList(this, 612, 613)) {}

  TVarcharProperty Title;
  TTestLinesList* Lines;  // a sub-object: owned through SubObjects
};

class TTestListFactory : public TTestObjectFactory {
public:
  TBasicDataObject* CreateObject(std::uint16_t typeId, bool bare) const override {
    switch (typeId) {
      case TTestLine::TypeNumber:
        return new TTestLine();
      case TTestDocument::TypeNumber:
        return new TTestDocument(nullptr, 0, bare);
      default:
        return TTestObjectFactory::CreateObject(typeId, bare);
    }
  }
};

// Installs the list factory as the program's default.
inline void InstallTestListFactory() {
  static TTestListFactory factory;
  RegisterDataObjectFactory(&factory);
  SetDefaultDataObjectFactory(&factory);
}

// The names of the list's items, in list order.
inline QStringList Names(const TBasicObjectList& list) {
  QStringList names;
  for (int i = 0; i < list.GetCount(); ++i) {
    names << QString(static_cast<TTestLine*>(list.GetItem(i))->Name);
  }
  return names;
}

// Appends lines with the given names, as stored items (not Inserted).
inline void AddLines(TTestLinesList& list, const QStringList& names) {
  for (const QString& name : names) {
    list.AddNewItem()->Name = name;
  }
}
