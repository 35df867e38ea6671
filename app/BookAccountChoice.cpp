#include "app/BookAccountChoice.h"

#include <utility>

namespace {

TBookAccountChoiceMaker Installed;

}  // namespace

void SetBookAccountChoiceMaker(TBookAccountChoiceMaker maker) { Installed = std::move(maker); }

const TBookAccountChoiceMaker& BookAccountChoiceMaker() { return Installed; }
