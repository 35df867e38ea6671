#pragma once
// Keeping the version rule's answers through a burst of reads.
//
// Reading a record asks, for every property, whether the block's data-format
// signature holds it (the version rule, answered by the default factory). A
// load asks the same few questions for each of a few hundred thousand
// objects. While a TVersionAnswersScope lives, each answer is asked of the
// factory once per signature and metadata entry and then kept; the scope's
// end forgets them. The default factory must not change inside a scope (a
// load never changes it). Scopes nest; the outermost one decides. One thread's
// scope does not act on another thread.
class TVersionAnswersScope {
public:
  TVersionAnswersScope();
  ~TVersionAnswersScope();
  TVersionAnswersScope(const TVersionAnswersScope&) = delete;
  TVersionAnswersScope& operator=(const TVersionAnswersScope&) = delete;
};
