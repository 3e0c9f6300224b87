// Buttons: a widget with normal, pressed and disabled pictures and a title.
#ifndef PLATFORM_ENGINE_BUTTON_H_
#define PLATFORM_ENGINE_BUTTON_H_

#include <string>

#include "platform/engine/widget.h"

namespace vistrel {

class Label;

namespace ui {

class Scale9Sprite;

// The pictures fill the button's box: stretched, or nine-sliced when
// scale-9 is on. The box is the normal picture's size until the content
// size is set. The pressed picture shows while highlighted (else the normal
// one grows by the zoom scale when pressed actions are on), the disabled one
// while disabled (each falls back to the normal one). The title is a label
// at the box's centre. The pictures and title are the button's own parts,
// not children. Touch is on from creation.
class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& selected = "",
                        const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  Button();
  ~Button() override;
  bool init() override;

  const char* getTypeName() const override { return "Button"; }
  void describeContent(std::string& out) const override;
  void draw(Renderer& renderer, const DrawState& state) override;
  void setContentSize(const Size& size) override;
  void setEnabled(bool enabled) override;

  // Files, or frame names with PLIST. An empty name leaves that picture
  // out; one that cannot be loaded is logged and left out.
  void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  // When off, the box follows the normal picture again.
  void ignoreContentAdaptWithSize(bool ignore);

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& font);
  std::string getTitleFontName() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  Label* getTitleLabel() const { return title_; }

  void setPressedActionEnabled(bool enabled) { zoom_on_press_ = enabled; }
  void setZoomScale(float scale) { zoom_scale_ = scale; }
  float getZoomScale() const { return zoom_scale_; }

  Scale9Sprite* getRendererNormal() const { return normal_; }
  Scale9Sprite* getRendererClicked() const { return pressed_; }
  Scale9Sprite* getRendererDisabled() const { return disabled_; }

 private:
  void load(Scale9Sprite*& slot, const std::string& name, TextureResType type, std::string& name_slot);
  Label* title();

  Scale9Sprite* normal_ = nullptr;
  Scale9Sprite* pressed_ = nullptr;
  Scale9Sprite* disabled_ = nullptr;
  std::string normal_name_, pressed_name_, disabled_name_;
  Label* title_ = nullptr;
  bool scale9_ = false;
  Rect cap_insets_;
  bool size_set_ = false;
  bool zoom_on_press_ = false;
  float zoom_scale_ = 0.1f;
};

}  // namespace ui
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_BUTTON_H_
