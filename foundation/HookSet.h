#pragma once
// The one way a folder reaches windows and services of folders built after
// it. A folder that needs them declares one hook set of its own: a struct
// derived from THookSet whose members are THook fields, each naming the one
// function it stands for. A folder that provides windows fills the hook sets
// it serves in its one installer (InstallLedgerWindows, ...), which the
// program calls at start-up in the subsystem order.
//
//   struct TLedgerHooks : THookSet {
//     TLedgerHooks() : THookSet("Ledger") {}
//     THook<bool(Zkdataspace::TBook& book)> RunBookProperties{*this, "RunBookProperties"};
//   };
//   TLedgerHooks& LedgerHooks();               // the one instance, in the .cpp
//
//   LedgerHooks().RunBookProperties = [](Zkdataspace::TBook& book) { ... };   // the installer
//   if (LedgerHooks().RunBookProperties) LedgerHooks().RunBookProperties(book);  // the user
//
// Every hook knows its set and its name, so a set can say which of its hooks
// nobody installed, and every set of the program can be listed: the wiring
// test fails on a hook that no installer fills. Calling a hook that is not
// installed throws std::bad_function_call; callers that may run without one
// test it first.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class THookBase;

class THookSet {
public:
  explicit THookSet(const char* name);
  virtual ~THookSet();
  THookSet(const THookSet&) = delete;
  THookSet& operator=(const THookSet&) = delete;

  QString Name() const { return QString::fromLatin1(FName); }
  // The names of the set's hooks, in declaration order.
  QStringList Hooks() const;
  // The names of the hooks nobody installed.
  QStringList Unset() const;
  // Whether the set has a hook of that name, and whether it is installed.
  bool Has(const QString& hook) const;
  bool IsInstalled(const QString& hook) const;
  // Uninstalls every hook (tests that build the program more than once).
  void Clear();
  // The hook of that name; null when the set has none.
  const THookBase* Find(const QString& hook) const;

  // Every hook set of the program made so far, in order of making.
  static const std::vector<THookSet*>& All();

private:
  friend class THookBase;
  const char* FName;
  std::vector<THookBase*> FHooks;
};

class THookBase {
public:
  THookBase(const THookBase&) = delete;
  THookBase& operator=(const THookBase&) = delete;
  virtual ~THookBase() = default;
  QString Name() const { return QString::fromLatin1(FName); }
  virtual bool IsInstalled() const = 0;
  virtual void Reset() = 0;

protected:
  THookBase(THookSet& set, const char* name);

private:
  const char* FName;
};

template <class TSignature>
class THook;

template <class TResult, class... TArgs>
class THook<TResult(TArgs...)> : public THookBase {
public:
  using TFunction = std::function<TResult(TArgs...)>;

  THook(THookSet& set, const char* name) : THookBase(set, name) {}
  THook& operator=(TFunction function)
  {
    FFunction = std::move(function);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(FFunction); }
  TResult operator()(TArgs... args) const { return FFunction(std::forward<TArgs>(args)...); }
  // The installed function itself, to keep and put back (tests).
  const TFunction& Function() const { return FFunction; }

  bool IsInstalled() const override { return static_cast<bool>(FFunction); }
  void Reset() override { FFunction = nullptr; }

private:
  TFunction FFunction;
};

// A window of a later folder that an earlier one shows or hands objects to:
// a pointer installed by whoever makes the window; null until then.
template <class TWindow>
class TWindowHook : public THookBase {
public:
  TWindowHook(THookSet& set, const char* name) : THookBase(set, name) {}
  TWindowHook& operator=(TWindow* window)
  {
    FWindow = window;
    return *this;
  }
  TWindow* Get() const { return FWindow; }
  TWindow* operator->() const { return FWindow; }
  explicit operator bool() const { return FWindow != nullptr; }

  bool IsInstalled() const override { return FWindow != nullptr; }
  void Reset() override { FWindow = nullptr; }

private:
  TWindow* FWindow = nullptr;
};
