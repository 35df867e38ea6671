#pragma once
// An element that counts its destructions, so container tests can prove that
// each element is destroyed exactly once, or not at all.
#include <map>
#include <string>

class TDestructionLog {
public:
  int Count(const std::string& name) const {
    const auto found = FCounts.find(name);
    return found == FCounts.end() ? 0 : found->second;
  }
  void Record(const std::string& name) { ++FCounts[name]; }

private:
  std::map<std::string, int> FCounts;
};

class TTrackedItem {
public:
  TTrackedItem(TDestructionLog& log, std::string name) : Name(std::move(name)), FLog(log) {}
  TTrackedItem(const TTrackedItem&) = delete;
  TTrackedItem& operator=(const TTrackedItem&) = delete;
  ~TTrackedItem() { FLog.Record(Name); }

  const std::string Name;

private:
  TDestructionLog& FLog;
};
