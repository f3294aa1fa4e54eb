#pragma once

// The pictures that are drawn together, declared as sheets so that each group is one texture
// and batches into one draw call: the salon's buttons, tools and picker items, and each girl's
// face. The sheets are packed at load from the picture files themselves, so a redrawn or new
// picture in one of the folders drops in.
class PictureSheets {
public:
    PictureSheets() = delete;

    static void declare();
};
