#pragma once

#include "core/BaseItem.h"

// Something the girl wears at a place on her: glasses, a cap, a flower or a pin. Its one picture
// serves the picker and the salon; the kinds differ only in where their pictures are.
class Accessory : public BaseItem {
public:
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

protected:
    Accessory() = default;
    // The name of this kind's pictures, "%s" standing for the type.
    virtual const char* pattern() const = 0;
    // The catalogue row: `position` is where it sits, as fractions of the salon background.
    void setAccessoryRecord(const std::string& name, const std::string& category, const std::string& type, bool locked,
                            const engine::Point& position);

    template <typename Kind>
    static Kind* createKind(const std::string& name, const std::string& category, const std::string& type, bool locked,
                            const engine::Point& position)
    {
        Kind* item = Kind::create();
        if (item) item->setAccessoryRecord(name, category, type, locked, position);
        return item;
    }
};
