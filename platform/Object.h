#pragma once
// TObject: the root of the program's plain object classes, in place of the
// class library's root object class.
//
// The lists of the shared base units (TCommonContainer and the lists derived
// from it) hold and free their entries through this class, so every object
// such a list may own derives from it. It has no state; its only duty is the
// virtual destructor that lets a list free an entry of any derived class.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};
