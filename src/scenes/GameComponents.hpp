#pragma once

namespace rr {

class Engine;

// Registers every game component a scene file may name with the engine's component types
// (idempotent: registering again replaces the same entries). Each scene registrar calls it, so a
// test that registers one scene can build it.
void RegisterGameComponents(Engine& engine);

}  // namespace rr
