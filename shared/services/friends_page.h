// Reader of one page of a Graph friends answer: the friends and the cursor of the next page.
#ifndef SHARED_SERVICES_FRIENDS_PAGE_H_
#define SHARED_SERVICES_FRIENDS_PAGE_H_

#include <string>
#include <vector>

namespace ravlen {

struct FriendsPage {
  struct Entry {
    std::string name;
    std::string id;
    std::string picture;  // empty when the element has none
  };

  // False when the body is not JSON (or not an object); nothing else is then set.
  bool parsed = false;
  std::vector<Entry> friends;
  // The next page's cursor; set only when "paging" has "next" and "cursors" with "after".
  bool hasNext = false;
  std::string after;

  // Reads |body|; pictures are read only when |withPictures|. Members of another type than
  // expected count as missing.
  static FriendsPage parse(const std::string& body, bool withPictures);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_FRIENDS_PAGE_H_
