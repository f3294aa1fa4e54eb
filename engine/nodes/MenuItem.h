#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/SpriteSheet.h"

#include <functional>
#include <string>

namespace engine {

class Label;

using MenuCallback = std::function<void(Ref* sender)>;

// Binds a target and one of its member functions taking the sender; the target is not retained.
template <typename T>
MenuCallback menuCallback(T* target, void (T::*selector)(Ref*))
{
    if (!target || !selector) return {};
    return [target, selector](Ref* sender) { (target->*selector)(sender); };
}

// Something a menu can press: it is selected while a finger holds it and fires its call-back
// when the finger lifts on it. Placed by its centre; opacity and colour pass to its pictures.
// While held it looks pressed, drawn smaller about its centre and a little darker, and springs
// back on lift; where it takes touches stays where it is drawn at rest.
class MenuItem : public ColoredNode {
public:
    // How deep a held item sinks: its drawn scale and the share of its colour it keeps.
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressedShade = 0.8f;

    static MenuItem* create(MenuCallback callback = {});
    bool initWithCallback(MenuCallback callback);

    // Played after a press whose call-back started no sound effect of its own; none by default.
    static void setPressSound(std::function<void()> sound);
    // Every item takes touches at least this large, padded about its centre; a menu gives a
    // touch in the padding to the nearest item. Given in points of a design canvas that the
    // window shows scaled to its width, so it holds whatever the window's size.
    static void setMinimumTouchSize(const Size& size, float canvasWidth);
    // In world points, for the window as it is now.
    static Size getMinimumTouchSize();

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    template <typename T>
    void setTarget(T* target, void (T::*selector)(Ref*))
    {
        setCallback(menuCallback(target, selector));
    }

    // Fires the call-back with this item as the sender, when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Where the item is drawn at rest: its bounding box in the menu's space.
    Rect rect() const { return getBoundingBox(); }
    // Where it takes touches in the world: its box at rest grown to the minimum touch size,
    // and to its own touch size.
    Rect touchArea() const;
    // A touch size of its own, in its own points about its centre: a grid item takes the
    // whole cell it stands for.
    void setTouchSize(const Size& size) { touchSize_ = size; }

    // An item that shows being held in a look of its own opts out of the default one.
    void setPressedLook(bool on);
    // The drawn scale of the pressed look now: 1 at rest.
    float getPressScale() const { return pressScale_; }
    void setPlaysPressSound(bool on) { playsPressSound_ = on; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onExit() override;

protected:
    MenuItem() = default;
    // The colour its pictures show: its own, darkened while pressed.
    Color3B shownColor(const Color3B& color) const;

private:
    void pressTo(float scale);
    void stepPress(float dt);

    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
    bool pressedLook_ = true;
    bool playsPressSound_ = true;
    float pressScale_ = 1;
    float pressFrom_ = 1;
    float pressTarget_ = 1;
    float pressElapsed_ = 0;
    Size touchSize_;
};

// An item made of node pictures: normal, selected (shown while pressed) and disabled (shown while
// switched off). Missing selected or disabled pictures fall back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, MenuCallback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    // Each replaces the picture of its state; the item takes the normal picture's size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void updateColor() override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showCurrentImage();

    // Held, so a picture taken off the item by hand does not leave a dangling state.
    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

// An item made of picture files, loaded through the texture cache.
class MenuItemImage : public MenuItemSprite {
public:
    // An empty name means no picture for that state. A normal picture that cannot be loaded is
    // logged and leaves an empty, zero-sized button rather than nothing.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, MenuCallback callback,
                                 FromSheet fromSheet = FromSheet::WhenDeclared);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 MenuCallback callback = {});
    template <typename T>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* target,
                                 void (T::*selector)(Ref*))
    {
        return create(normalFile, selectedFile, menuCallback(target, selector));
    }

    // Replaces the normal picture with one loaded from a file.
    void setNormalImage(const std::string& file);
    using MenuItemSprite::setNormalImage;

protected:
    MenuItemImage() = default;
};

// An item that shows a text label; grey while switched off.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, MenuCallback callback = {});
    template <typename T>
    static MenuItemLabel* create(Label* label, T* target, void (T::*selector)(Ref*))
    {
        return create(label, menuCallback(target, selector));
    }
    bool initWithLabel(Label* label, MenuCallback callback);

    Label* getLabel() const { return label_; }
    void setString(const std::string& text);
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    void updateColor() override;

private:
    void fitLabel();

    RefPtr<Label> label_;
};

} // namespace engine
