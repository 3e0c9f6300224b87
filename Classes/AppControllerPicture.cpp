// The application controller's player pictures: a placeholder sprite that
// the downloaded picture replaces.
#include <memory>

#include "Classes/AppController.h"
#include "platform/engine/director.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture2d.h"
#include "platform/engine/texture_cache.h"
#include "shared/services/o_request.h"
#include "shared/services/o_response.h"
#include "shared/services/web_manager.h"

vistrel::Sprite* AppController::getSpriteFromUrl(const std::string& url) {
  vistrel::Sprite* sprite = vistrel::Sprite::create("player_male.png");
  if (sprite == nullptr) sprite = vistrel::Sprite::create();
  // The request's callback holds one reference until it is dropped: after
  // it has run, or unrun when the request is refused or never answered.
  sprite->retain();
  std::shared_ptr<vistrel::Sprite> kept(sprite, [](vistrel::Sprite* s) { s->release(); });
  auto* request = new ravlen::ORequest();
  request->url = url;
  request->ttl = 86400;
  request->callback = [kept](ravlen::OResponse* response) {
    if (response == nullptr || !response->data || response->data->empty()) return;
    auto* image = new vistrel::Image();
    const auto* bytes = reinterpret_cast<const unsigned char*>(response->data->data());
    if (image->initWithImageData(bytes, static_cast<ssize_t>(response->data->size()))) {
      vistrel::Director::getInstance()->getTextureCache()->removeUnusedTextures();
      auto* texture = new vistrel::Texture2D();
      if (texture->initWithImage(image)) kept->setTexture(texture);
      texture->release();
    }
    image->release();
  };
  // A refused request stays the caller's and is never answered.
  if (ravlen::WebManager::getInstance()->getWebPage(request) < 0) delete request;
  return sprite;
}
