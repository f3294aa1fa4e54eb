#pragma once

// Saving the current screen to the photo gallery.
class ScreenshotX {
public:
    // The Java side takes the picture itself, so only the name crosses; the size is what the
    // caller saw on screen and stays here.
    static void saveScreenshotToGallery(const char* name, float width, float height);
};
