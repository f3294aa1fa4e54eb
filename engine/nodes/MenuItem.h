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
class MenuItem : public ColoredNode {
public:
    static MenuItem* create(MenuCallback callback = {});
    bool initWithCallback(MenuCallback callback);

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
    // Where the item takes touches: its bounding box in the menu's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem() = default;

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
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
