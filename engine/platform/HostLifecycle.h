#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Renderer;

// What every host does with the engine, whatever drives it: the Android-shaped entry points,
// the desktop window and the headless runner all go through here.
namespace host {

// The drawing surface exists, `pixels` big. The first time the random source is seeded (unless
// the host seeded it) and the game's application object is made and started; after that the GL
// context was re-created: textures are uploaded again and "event_come_to_foreground" is posted,
// and nothing of the game is rebuilt. `renderer` (not owned, may be null for the null renderer)
// draws from now on.
void surfaceCreated(const Size& pixels, Renderer* renderer);
// The surface took a new size (a window resized): the game keeps its layout, fitted whole into
// the new surface, and touches map through the new fit.
void surfaceResized(const Size& pixels);
bool isStarted();
// One frame of `dt` seconds; first runs what the native entry points queued since the last.
void renderFrame(float dt);
void enterBackground();
void enterForeground();
// Ends the run: the application object goes, the director forgets every scene and the view.
void shutdown();

} // namespace host
} // namespace engine
