// One page of the picture tutorial.
#include "Classes/TutorialPage.h"

#include <utility>

#include "shared/services/o_request.h"
#include "shared/services/o_response.h"
#include "shared/services/web_manager.h"

// Fetches one tutorial picture and keeps its own copy of the bytes. The constructor files the
// request and the callback stores the result; the destructor cancels a pending request, because
// the callback holds a raw pointer to the page.
TutorialPage::TutorialPage(std::string url) : m_url(std::move(url)) {
  auto* request = new ravlen::ORequest(
      m_url,
      [this](ravlen::OResponse* response) {
        m_answered = true;
        // Cleared on a failed answer too, so the destructor does not cancel a finished request.
        m_requestId = 0;
        if (response == nullptr || response->error || response->data == nullptr || response->data->empty()) return;
        m_bytes = std::make_unique<std::vector<char>>(*response->data);
      },
      "ImageWithTag" + m_url, false, ravlen::ORequest::kDefaultTtl, false);
  // The callback may run inside this call; storing the id afterwards would mark a finished request
  // as pending.
  const int id = ravlen::WebManager::getInstance()->getWebPage(request);
  // An answer from the memory cache came before the id.
  if (!m_answered && id > 0) m_requestId = id;
}

TutorialPage::TutorialPage(const TutorialPage* other) : m_url(other->m_url), m_answered(true) {
  if (other->m_bytes) m_bytes = std::make_unique<std::vector<char>>(*other->m_bytes);
}

TutorialPage::~TutorialPage() {
  if (m_requestId > 0) ravlen::WebManager::getInstance()->cancelRequest(m_requestId);
}
