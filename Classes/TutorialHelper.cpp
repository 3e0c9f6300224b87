// The tutorial's pages and button pictures.
#include "Classes/TutorialHelper.h"

#include <algorithm>
#include <utility>

// Builds and trims the ordered page set of the tutorial and keeps its button bytes. Pages made
// from URLs start their own fetches, while the copying constructor takes just what the source
// pages hold at that moment.
TutorialHelper::TutorialHelper(const std::vector<std::string>& urls) {
  for (const std::string& url : urls) m_pages.push_back(std::make_unique<TutorialPage>(url));
}

TutorialHelper::TutorialHelper(const TutorialHelper* other) {
  for (const auto& page : other->m_pages) m_pages.push_back(std::make_unique<TutorialPage>(page.get()));
  if (other->m_nextButton) m_nextButton = std::make_unique<std::vector<char>>(*other->m_nextButton);
  if (other->m_exitButton) m_exitButton = std::make_unique<std::vector<char>>(*other->m_exitButton);
}

void TutorialHelper::dropPagesWithoutPictures() {
  // Erasing a page destroys it, which cancels a fetch still under way. Only the pointers shift, so
  // the remaining pages keep their order and the addresses their callbacks captured.
  m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                               [](const std::unique_ptr<TutorialPage>& page) { return !page->hasPicture(); }),
                m_pages.end());
}

void TutorialHelper::setButtonPictures(std::vector<char> next, std::vector<char> exit) {
  m_nextButton = std::make_unique<std::vector<char>>(std::move(next));
  m_exitButton = std::make_unique<std::vector<char>>(std::move(exit));
}
