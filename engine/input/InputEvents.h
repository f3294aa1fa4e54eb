#pragma once

namespace engine {

// The entry points hosts and tests feed input through. Coordinates are window coordinates in
// points with y down, as windows and Android report them; they reach handlers with y up.
namespace input {

void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);
void touchCancel(int id, float x, float y);
// Lifts every finger still down (a window losing focus, the app going to the background).
void cancelAllTouches();
void backKey();
void menuKey();

} // namespace input
} // namespace engine
