// A paged picture tutorial: a shade showing one page picture at a time with
// a "next" and an "exit" button under it.
#ifndef CLASSES_TUTORIALOVERLAY_H_
#define CLASSES_TUTORIALOVERLAY_H_

#include <memory>
#include <string>
#include <vector>

#include "Classes/TutorialHelper.h"
#include "platform/engine/layer.h"

namespace vistrel {
class EventListenerTouchOneByOne;
class Node;
class Sprite;
}  // namespace vistrel

// Swallows every touch while entered. Its exit deletes the page set. Main
// thread only.
class TutorialOverlay : public vistrel::Layer {
 public:
  static constexpr const char* kDefaultNext = "button-green.png";
  static constexpr const char* kDefaultExit = "glossy-red-button.png";

  // A new autoreleased overlay; null when its initialisation fails.
  static TutorialOverlay* createTutorialLayer();
  static TutorialOverlay* create();

  ~TutorialOverlay() override;
  const char* getTypeName() const override { return "TutorialOverlay"; }
  void onEnter() override;
  void onExit() override;
  bool init() override;

  // Holds a new page set (from the URLs, or a copy of |pages|) without the
  // pages whose pictures have not arrived by now.
  void setTutHelper(const std::vector<std::string>& urls);
  void setTutHelper(const TutorialHelper* pages);
  // The buttons' image names; with either empty both buttons use the defaults.
  void setBtnImgs(const std::string& nextImage, const std::string& exitImage);
  // The buttons' pictures as zero-terminated byte strings, stored in the page
  // set (which must be held first; else nothing).
  void setBtnImgs(const unsigned char* nextBytes, const unsigned char* exitBytes);

  void OnButtonOnePressed(vistrel::Ref* sender);
  void OnButtonTwoPressed(vistrel::Ref* sender);
  void closeTutorial();
  // The next page's picture, or an empty sprite when no page is left.
  vistrel::Sprite* nextBGLayer();

  TutorialHelper* getPageSet() const { return m_pages.get(); }
  int getPageCounter() const { return m_pageCounter; }

 private:
  void releaseTouchListener();
  // The normal and pressed sprites of both buttons.
  void buttonSprites(vistrel::Node** next, vistrel::Node** nextPressed, vistrel::Node** exit,
                     vistrel::Node** exitPressed);

  vistrel::Size size;
  vistrel::EventListenerTouchOneByOne* m_touchListener = nullptr;
  int m_pageCounter = 0;
  std::unique_ptr<TutorialHelper> m_pages;
  std::string m_nextImage;
  std::string m_exitImage;
};

#endif  // CLASSES_TUTORIALOVERLAY_H_
