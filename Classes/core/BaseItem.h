#pragma once

#include "engine/nodes/Node.h"

#include <string>

// One catalogue entry: a girl, a hair colour, an add-on, an accessory or a hair strand. Items are
// nodes only for their reference count and their position; they never join a scene. Scenes make
// sprites from the image names an item gives and change its lock flag and, for accessories, its
// position, which is the node position (fractions of the salon background's size).
class BaseItem : public engine::Node {
public:
    static BaseItem* create();
    bool init() override;

    // The picture used in the scene and the one used in pickers; "" for a plain item.
    virtual std::string getInGameImageName() const;
    virtual std::string getGridImageName() const;

    const std::string& getName() const { return name_; }
    const std::string& getCategory() const { return category_; }
    const std::string& getType() const { return type_; }
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    float getItemScale() const { return itemScale_; }
    const std::string& getExtraText() const { return extraText_; }
    const engine::Point& getReferencePoint() const { return referencePoint_; }

protected:
    BaseItem() = default;
    // An image-name pattern with its one "%s" replaced by `field`.
    static std::string imageName(const char* pattern, const std::string& field);
    // The fields every catalogue row gives.
    void setRecord(const std::string& name, const std::string& category, const std::string& type, bool locked);
    void setItemScale(float scale) { itemScale_ = scale; }
    void setExtraText(const std::string& text) { extraText_ = text; }
    void setReferencePoint(const engine::Point& point) { referencePoint_ = point; }

private:
    std::string name_;
    std::string category_;
    std::string type_;
    bool locked_ = false;
    float itemScale_ = 0;
    std::string extraText_;
    engine::Point referencePoint_;
};
