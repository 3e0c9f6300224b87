// The table screen's view controller.
#include "Classes/TarsuViewController.h"

#include <algorithm>
#include <utility>

#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace {

// Added on raising and subtracted on lowering, so both must use this one value: a card at y 100
// goes to 120 and back to 100.
constexpr float kRaise = 20;

// One observer shared by every controller, created empty on first use; callers test it before the
// call.
TarsuViewController::ArrivalObserver& Observer() {
  static TarsuViewController::ArrivalObserver observer;
  return observer;
}

std::function<void(const TarsuAnimations&)>& BeforeObserver() {
  static std::function<void(const TarsuAnimations&)> observer;
  return observer;
}

}  // namespace

// Shares the controller's anchor rather than keeping the raw pointer, so the destructor can cut
// off every ref at once. A null controller leaves the anchor unset.
ViewControllerRef::ViewControllerRef(TarsuViewController* controller) {
  if (controller) m_anchor = controller->m_anchor;
}

TarsuViewController::TarsuViewController()
    : m_anchor(std::make_shared<TarsuViewController* const>(this)) {}

TarsuViewController::TarsuViewController(TarsuViewController*) : TarsuViewController() {}

TarsuViewController::~TarsuViewController() {
  // Every ref the scene's nodes hold reads null from here on.
  m_anchor.reset();
  clearSelectedCard();
  releaseScene();
  dropQueue();
  delete m_queue;
  delete m_game;
}

void TarsuViewController::setArrivalObserver(ArrivalObserver observer) {
  Observer() = std::move(observer);
}

void TarsuViewController::setBeforeArrivalObserver(std::function<void(const TarsuAnimations&)> observer) {
  BeforeObserver() = std::move(observer);
}

void TarsuViewController::notifyBeforeArrival(const TarsuAnimations& item) const {
  if (BeforeObserver()) BeforeObserver()(item);
}

// The observer takes the model by reference, so nothing is reported while there is no model.
void TarsuViewController::notifyArrival(const TarsuAnimations& item) const {
  if (Observer() && m_game) Observer()(item, *m_game);
}

// The member is nulled before the release, so code that runs during the release already finds no
// scene here.
void TarsuViewController::releaseScene() {
  if (!m_scene) return;
  GameScene* scene = m_scene;
  m_scene = nullptr;
  scene->release();
}

// The queue owns its items; the vector itself stays allocated for reuse.
void TarsuViewController::dropQueue() {
  if (!m_queue) return;
  for (TarsuAnimations* item : *m_queue) delete item;
  m_queue->clear();
}

void TarsuViewController::clearSelectedCard() {
  if (!m_selectedCard) return;
  TarsuCard* card = m_selectedCard;
  m_selectedCard = nullptr;
  card->release();
}

GamePlayLayer* TarsuViewController::getGamePlayLayer() const {
  return m_scene ? m_scene->getGamePlayLayer() : nullptr;
}

// Shows a new table built from a copy of the given model, which stays the caller's; null gives an
// empty table. Queue and model are replaced before the scene is created, because the scene
// receives this controller.
void TarsuViewController::setTarsuGame(TarsuGame* game) {
  // Nothing reaches the old table while the new one is built.
  releaseScene();
  clearSelectedCard();

  dropQueue();
  delete m_queue;
  m_queue = new std::vector<TarsuAnimations*>();

  delete m_game;
  m_game = nullptr;
  if (game) {
    m_game = new TarsuGame(game);
    // The copy's bids would share their rows with the caller's model.
    if (const Tarsu_Jabber::BetValueStruct* bids = m_game->getBids()) m_game->setBids(*bids);
  } else {
    m_game = new TarsuGame(static_cast<Tarsu_Jabber::TableInfoStruct*>(nullptr));
  }
  ++m_tableShownCount;

  vistrel::Scene* scene = GameScene::createScene(this);
  // The game layer is a child of the returned scene. It is retained because m_scene outlives this
  // call; with no such child, getGamePlayLayer keeps returning null.
  for (vistrel::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<GameScene*>(child)) {
      m_scene = layer;
      m_scene->retain();
      break;
    }
  }
  vistrel::Director::getInstance()->replaceScene(scene);
}

// Takes ownership of the item. Without a layer it stays queued; otherwise the layer is updated at
// once.
void TarsuViewController::updateUIOnNetworkEvent(TarsuAnimations* item) {
  if (!item) return;
  if (!m_queue) m_queue = new std::vector<TarsuAnimations*>();
  m_queue->push_back(item);
  if (GamePlayLayer* layer = getGamePlayLayer()) layer->updateGame(0);
}

// A first tap raises a card, a tap on the raised card or a drag hands it to the layer, and a tap
// on another card moves the selection there.
void TarsuViewController::MoveCard(TarsuCard* card, vistrel::Vec2 position, bool drag) {
  GamePlayLayer* layer = getGamePlayLayer();
  if (!layer || !card) return;
  // The raised card may have left the hand since (played by the server,
  // the hand redrawn): then nothing is raised any more.
  if (m_selectedCard) {
    // Comparing pointers is reliable because the selected card is retained: its address cannot be
    // reused by a new card.
    const std::vector<TarsuCard*>& hand = layer->getHandCards();
    if (std::find(hand.begin(), hand.end(), m_selectedCard) == hand.end()) clearSelectedCard();
  }
  if (drag || card == m_selectedCard) {
    // Keep the card alive while the layer throws it.
    card->retain();
    clearSelectedCard();
    layer->MoveCard(card, position, drag);
    card->release();
    return;
  }
  if (m_selectedCard) {
    // Lowered first, since clearing drops the pointer.
    m_selectedCard->setPositionY(m_selectedCard->getPositionY() - kRaise);
    clearSelectedCard();
  }
  card->setPositionY(card->getPositionY() + kRaise);
  m_selectedCard = card;
  m_selectedCard->retain();
}

void TarsuViewController::ShowNotYourTurnAnimation() {
  if (GamePlayLayer* layer = getGamePlayLayer()) layer->ShowNotYourTurnAnimation();
}
