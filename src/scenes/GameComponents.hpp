#pragma once

namespace rr {

class Engine;

// Registers every game component a scene file may name with the engine's component types
// (idempotent: registering again replaces the same entries). The program's shell calls it once;
// a test that loads scene files calls it on its own engine.
void RegisterGameComponents(Engine& engine);

}  // namespace rr
