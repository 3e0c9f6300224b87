// The guest sign-up scene: a nickname, one of nine stock avatars and a
// three-step progress bar, before the first guest login.
#ifndef CLASSES_GUESTLOGIN_H_
#define CLASSES_GUESTLOGIN_H_

#include <string>
#include <vector>

#include "platform/engine/edit_box.h"
#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/widget.h"

namespace vistrel {
class Node;
class Ref;
class Scene;
}  // namespace vistrel

class GuestLogin : public vistrel::Layer, public vistrel::ui::EditBoxDelegate {
 public:
  static constexpr int kAvatarPanelTag = 241;
  static constexpr int kNameBoxTag = 531;
  static constexpr int kPreviewBaseTag = 541;
  static constexpr int kPreviewImageTag = 551;
  static constexpr int kEmptyNameBubbleTag = 891;
  static constexpr int kFirstStepTag = 961;
  static constexpr int kStepIconTag = 971;
  static constexpr int kDefaultAvatar = 2;

  // A new scene holding one sign-up layer.
  static vistrel::Scene* createScene();
  // The layer, autoreleased; null when its initialisation fails.
  static GuestLogin* create();
  // Takes the visible size.
  bool init() override;
  const char* getTypeName() const override { return "GuestLogin"; }
  // Builds the screen (the avatar list before the preview's default) and
  // listens to the keys.
  void onEnter() override;

  // Background, name box, login and close buttons.
  void GuestLoginLayer();
  // The three progress steps.
  void createIconBar();
  // The avatar panel and its grid.
  void createPlayerAvatars();
  // The preview of the chosen avatar; a first visit stores the default.
  void createProfileImage();
  // Chooses avatar |index|: preview, settings, button sound.
  void AvtarPressed(vistrel::Ref* sender, int index);
  // The login button: a touch ended on it plays the button sound and logs in.
  void login(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  // Stores the trimmed name and hands over to the controller, or shows the
  // empty-name bubble once.
  void doGuestLogin();
  // The close button: back to the login scene.
  void BackButtonClicked(vistrel::Ref* sender);
  // Every key is consumed; the back key returns to the login scene.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // The edit box's reports.
  void editBoxEditingDidBegin(vistrel::ui::EditBox* box) override;
  void editBoxEditingDidEnd(vistrel::ui::EditBox* box) override;
  void editBoxTextChanged(vistrel::ui::EditBox* box, const std::string& text) override;
  void editBoxReturn(vistrel::ui::EditBox* box) override;

  // The stock avatars in grid order.
  static const std::vector<std::string>& stockAvatars();
  // |text| without the blanks (spaces only) at both ends.
  static std::string TrimBlanks(const std::string& text);

 private:
  // Sets the state icon of step |tag| to done or not.
  void setStepDone(int tag, bool done);
  // Puts |path| in the preview base, filling it; false when it cannot be drawn.
  bool showPreview(vistrel::Node* base, const std::string& path);

  vistrel::Size m_visibleSize;
  vistrel::Node* m_background = nullptr;
  std::string m_chosenAvatarImage;
  std::vector<std::string> m_avatarImages;
};

#endif  // CLASSES_GUESTLOGIN_H_
