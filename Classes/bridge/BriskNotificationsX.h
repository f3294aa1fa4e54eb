#pragma once

// Local notifications on the device.
class BriskNotificationsX {
public:
    // One notification, shown `seconds` from now.
    static void BN_setupLocalNotifications(const char* title, const char* message, int seconds);
};
