#pragma once

// The system share dialog.
class ViralX {
public:
    // `product` names the product being shared; the Java side shows title and text.
    static void viralShare(const char* title, const char* text, const char* product);
};
