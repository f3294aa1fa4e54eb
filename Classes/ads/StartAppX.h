#pragma once

// StartApp on the Java side.
class StartAppX {
public:
    static void SA_initInterstial();
    static void SA_presentInterstial();
};
