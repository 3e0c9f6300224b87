// Records the codes of the items the table screen shows, in order, while it
// lives (it is the view controllers' arrival observer meanwhile).
#ifndef CLASSES_TESTS_SHOWN_ITEMS_H_
#define CLASSES_TESTS_SHOWN_ITEMS_H_

#include <vector>

#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuViewController.h"

class ShownItems {
 public:
  ShownItems() {
    TarsuViewController::setArrivalObserver(
        [this](const TarsuAnimations& item, const TarsuGame&) { codes_.push_back(item.getEvent()); });
  }
  ~ShownItems() { TarsuViewController::setArrivalObserver(nullptr); }
  ShownItems(const ShownItems&) = delete;
  ShownItems& operator=(const ShownItems&) = delete;

  const std::vector<int>& codes() const { return codes_; }
  void clear() { codes_.clear(); }

 private:
  std::vector<int> codes_;
};

#endif  // CLASSES_TESTS_SHOWN_ITEMS_H_
