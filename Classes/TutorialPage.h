// One page of the picture tutorial: its picture's URL and, once fetched, its bytes.
#ifndef CLASSES_TUTORIALPAGE_H_
#define CLASSES_TUTORIALPAGE_H_

#include <memory>
#include <string>
#include <vector>

// Main thread only. A page deleted before its picture arrives cancels the request.
class TutorialPage {
 public:
  // Stores |url| and asks the web layer for the picture (tag "ImageWithTag"
  // + URL, a day's time to live); a picture in its memory cache arrives at once.
  explicit TutorialPage(std::string url);
  // The URL and the bytes; no request.
  explicit TutorialPage(const TutorialPage* other);
  ~TutorialPage();
  TutorialPage(const TutorialPage&) = delete;
  TutorialPage& operator=(const TutorialPage&) = delete;

  const std::string& getUrl() const { return m_url; }
  // The picture's bytes; null until they arrive.
  const std::vector<char>* getBytes() const { return m_bytes.get(); }
  bool hasPicture() const { return m_bytes != nullptr && !m_bytes->empty(); }

 private:
  std::string m_url;
  std::unique_ptr<std::vector<char>> m_bytes;
  // The web layer's id of the request under way; 0 for none.
  int m_requestId = 0;
  bool m_answered = false;
};

#endif  // CLASSES_TUTORIALPAGE_H_
