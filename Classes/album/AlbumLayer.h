#pragma once

#include "album/PortraitAlbum.h"

#include "engine/base/Handle.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class ScrollView;
class Sprite;
} // namespace engine
class ParentalGate;

// The portrait album, laid over the screen that opened it (the selection or the portrait): the
// kept portraits framed in a grid centred on the page, newest first, two to a row for a few and
// three for more, scrolling when they do not fit; a tap shows one large, with a bin that
// removes it once a grown-up has passed the parental gate. Back (the button or the device key)
// leaves the large picture, then the album, and the screen below is as it was. The thumbnails
// are read off the main thread and appear one by one in the frames after it opens.
class AlbumLayer : public engine::Layer {
public:
    static constexpr int kFewColumns = 2;
    static constexpr int kColumns = 3;
    // Up to this many portraits stand two to a row.
    static constexpr std::size_t kFew = 4;

    // Lays a new album over `opener`, which stops taking touches and keys until it closes.
    static AlbumLayer* open(engine::Layer* opener);
    bool init() override;
    ~AlbumLayer() override;

    void backCallback();
    void keyBackClicked() override;

    // What the tests and the scripted runs look at.
    const std::vector<std::string>& getShownPortraits() const { return shown_; }
    const std::vector<engine::MenuItem*>& getThumbnails() const { return thumbnails_; }
    engine::ScrollView* getGrid() const { return grid_; }
    engine::MenuItemImage* getBackButton() const { return backButton_; }
    engine::Sprite* getLargePicture() const { return largePicture_; }
    engine::MenuItemImage* getBin() const { return bin_; }
    bool isShowingOne() const { return showing_ >= 0; }
    // Thumbnails asked for and not all here yet.
    bool isLoading() const { return loading_; }
    // The gate the bin opened is still over the album.
    bool isAsking() const;

private:
    AlbumLayer() = default;
    void cover(engine::Layer* opener);
    void close();
    void fillGrid();
    void addThumbnail(PortraitAlbum::Thumbnail& thumbnail);
    void layOutGrid();
    void showOne(int index);
    void showGrid();
    void askToRemove();
    void removeShown();

    engine::HandleSource<AlbumLayer> handles_{this};
    engine::Layer* opener_ = nullptr;
    bool openerTouches_ = false;
    bool openerKeys_ = false;
    engine::ScrollView* grid_ = nullptr;
    engine::Menu* gridMenu_ = nullptr;
    engine::Label* emptyNote_ = nullptr;
    engine::MenuItemImage* backButton_ = nullptr;
    engine::Sprite* largePicture_ = nullptr;
    engine::MenuItemImage* bin_ = nullptr;
    engine::RefPtr<ParentalGate> gate_;
    std::vector<std::string> shown_;
    std::vector<engine::MenuItem*> thumbnails_;
    int showing_ = -1;
    unsigned reads_ = 0;
    bool loading_ = false;
};
