#pragma once

// Families mode: the game as stores' programmes for children's apps want it. Every way out of
// the app waits for a grown-up's gate, nothing opens by itself, and no ad and no analytics call
// is made. A build configured with TRESSLY_FAMILIES starts in it; the desktop program's
// --families turns it on for one run, so one build plays both modes.
class FamiliesMode {
public:
    static bool isOn();
    static void setOn(bool on);
};
