#pragma once

#include <functional>

// Every way out of the app (the store's rating page, more games, a link, the share sheet) goes
// through here. In families mode it waits for a grown-up to pass a parental gate and happens
// only then; otherwise it happens at once.
class AppExit {
public:
    AppExit() = delete;

    static void whenAllowed(std::function<void()> leave);
};
