/*
 * Holds one process-wide flag, which starts at the build's setting.
 */
#include "bridge/FamiliesMode.h"

#include "bridge/BuildSettings.h"

namespace {

bool on = BuildSettings::kFamilies;

} // namespace

bool FamiliesMode::isOn() { return on; }

void FamiliesMode::setOn(bool value) { on = value; }
