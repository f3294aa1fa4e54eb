/*
 * Outside families mode the callback runs before this returns; otherwise the gate keeps it.
 */
#include "privacy/AppExit.h"

#include "privacy/ParentalGate.h"

#include "bridge/FamiliesMode.h"

void AppExit::whenAllowed(std::function<void()> leave)
{
    if (!FamiliesMode::isOn()) {
        leave();
        return;
    }
    ParentalGate::open(std::move(leave));
}
