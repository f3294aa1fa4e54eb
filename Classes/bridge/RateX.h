#pragma once

// The store's rating page.
class RateX {
public:
    static void rateApp(const char* text);
};
