#pragma once

// Opening a link (a web page, the store) through the engine's activity.
class LinkOpenerX {
public:
    static void openURL(const char* url);
};
