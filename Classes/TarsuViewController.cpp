// The table screen's controller in its recording form.
#include "Classes/TarsuViewController.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace {

TarsuViewController::AnimationObserver& Observer() {
  static TarsuViewController::AnimationObserver observer;
  return observer;
}

}  // namespace

TarsuViewController::TarsuViewController() = default;

TarsuViewController::~TarsuViewController() = default;

void TarsuViewController::setAnimationObserver(AnimationObserver observer) {
  Observer() = std::move(observer);
}

void TarsuViewController::setTarsuGame(TarsuGame* game) {
  if (!game) return;
  m_animations.clear();
  m_game = std::make_unique<TarsuGame>(game);
  ++m_tableShownCount;
}

void TarsuViewController::updateUIOnNetworkEvent(TarsuAnimations* animation) {
  if (!animation) return;
  m_animations.emplace_back(animation);
  playQueue();
}

void TarsuViewController::playQueue() {
  // An observer may hand the model an action that produces further
  // animations; they join the queue and are played by the outer loop.
  if (m_playing) return;
  m_playing = true;
  while (!m_animations.empty()) {
    std::unique_ptr<TarsuAnimations> animation = std::move(m_animations.front());
    m_animations.pop_front();
    apply(*animation);
  }
  m_playing = false;
}

void TarsuViewController::apply(const TarsuAnimations& animation) {
  m_playedCodes.push_back(animation.getEvent());
  if (m_game && animation.getEvent() == ANIM_TRICK_WINNER) {
    if (auto* winner = animation.getItemAs<Tarsu_Jabber::TableCardReceivedStruct>()) {
      if (const Tarsu_Jabber::BetValueStruct* bids = m_game->getBids()) {
        for (const Tarsu_Jabber::SeatRow& row : bids->seats) {
          if (row && row->player == winner->player) {
            row->hand_count = static_cast<int>(std::strtol(winner->hand_count.c_str(), nullptr, 10));
          }
        }
      }
      m_game->getMapOfPlayerAndCard().clear();
    }
  }
  if (Observer() && m_game) Observer()(animation, *m_game);
}
