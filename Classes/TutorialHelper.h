// The tutorial's pages and the pictures of its two buttons.
#ifndef CLASSES_TUTORIALHELPER_H_
#define CLASSES_TUTORIALHELPER_H_

#include <memory>
#include <string>
#include <vector>

#include "Classes/TutorialPage.h"

// Owns its pages and the button pictures. Main thread only.
class TutorialHelper {
 public:
  // One page per URL, in order; no button pictures.
  explicit TutorialHelper(const std::vector<std::string>& urls);
  // A deep copy of the pages and the button pictures.
  explicit TutorialHelper(const TutorialHelper* other);
  TutorialHelper(const TutorialHelper&) = delete;
  TutorialHelper& operator=(const TutorialHelper&) = delete;

  std::vector<std::unique_ptr<TutorialPage>>& pages() { return m_pages; }
  const std::vector<std::unique_ptr<TutorialPage>>& pages() const { return m_pages; }
  // Drops every page without picture bytes.
  void dropPagesWithoutPictures();

  // The "next" and "exit" buttons' picture bytes; null when not set.
  const std::vector<char>* getNextButton() const { return m_nextButton.get(); }
  const std::vector<char>* getExitButton() const { return m_exitButton.get(); }
  void setButtonPictures(std::vector<char> next, std::vector<char> exit);

 private:
  std::vector<std::unique_ptr<TutorialPage>> m_pages;
  std::unique_ptr<std::vector<char>> m_nextButton;
  std::unique_ptr<std::vector<char>> m_exitButton;
};

#endif  // CLASSES_TUTORIALHELPER_H_
