/*
 * Turns a JSON description of animation states into a controller that callers can share but not
 * change. Load fetches the text from the asset catalogue and passes it to Parse, which checks each
 * field before reading it and throws at the first fault. A controller is returned only when the
 * whole document is valid, so code playing the states need not repeat these checks. Find serves
 * both that validation and later lookups by name.
 */
#include "platform/animation/AnimationController.hpp"

#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/JsonReader.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rr {
namespace {

// Builds messages such as "Hero.json: states.Attack.loop must be true or false". Because it never
// returns, the code after each check can rely on the field being present and of the right type.
[[noreturn]] void Fail(const std::string& source, const std::string& field,
                       const std::string& what) {
    throw std::runtime_error(source + ": " + field + " " + what);
}

}  // namespace

std::shared_ptr<const AnimationController> AnimationController::Parse(std::string_view json,
                                                                      const std::string& source) {
    const Json doc = JsonReader::Parse(json, source);
    if (!doc.is_object())
        Fail(source, "the document", "must be an object");
    auto controller = std::make_shared<AnimationController>();
    controller->source_ = source;

    auto def = doc.find("defaultState");
    // The missing-field test comes first, because the end iterator must not be dereferenced.
    if (def == doc.end() || !def->is_string())
        Fail(source, "defaultState", "must be a string");
    controller->defaultState_ = def->get<std::string>();

    auto states = doc.find("states");
    if (states == doc.end() || !states->is_object() || states->empty()) {
        Fail(source, "states", "must be an object with at least one state");
    }
    for (auto it = states->begin(); it != states->end(); ++it) {
        // The path to the state is kept so that errors inside it can say which one is at fault.
        const std::string field = "states." + it.key();
        const Json& s = it.value();
        if (!s.is_object())
            Fail(source, field, "must be an object");
        AnimationState state;
        state.name = it.key();
        auto frames = s.find("frames");
        if (frames == s.end() || !frames->is_array() || frames->empty()) {
            Fail(source, field + ".frames", "must be a non-empty array of picture references");
        }
        for (std::size_t i = 0; i < frames->size(); ++i) {
            const Json& f = (*frames)[i];
            // The type is tested first, since get_ref throws the JSON library's own error on a
            // non-string, without the source and field.
            if (!f.is_string() || f.get_ref<const std::string&>().empty()) {
                Fail(source, field + ".frames[" + std::to_string(i) + "]",
                     "must be a picture reference");
            }
            // Names become picture ids once, at load time, so the states hold no picture strings.
            state.frames.push_back(PictureNames::Intern(f.get_ref<const std::string&>()));
        }
        auto rate = s.find("frameRate");
        // Zero and negative rates are refused as well as missing or non-numeric ones, which keeps
        // the frame duration 1 / frameRate finite and positive.
        if (rate == s.end() || !rate->is_number() || !(rate->get<double>() > 0.0)) {
            Fail(source, field + ".frameRate", "must be a positive number");
        }
        state.frameRate = rate->get<float>();
        auto loop = s.find("loop");
        if (loop == s.end() || !loop->is_boolean())
            Fail(source, field + ".loop", "must be true or false");
        state.loop = loop->get<bool>();
        controller->states_.push_back(std::move(state));
    }
    // This has to wait until all states are read, because the default may name any of them.
    if (!controller->Find(controller->defaultState_)) {
        Fail(source, "defaultState", "names no state (\"" + controller->defaultState_ + "\")");
    }
    return controller;
}

std::shared_ptr<const AnimationController> AnimationController::Load(const std::string& assetPath) {
    const AssetCatalogue& assets = GameServices::Assets();
    // The catalogue's file name serves as the source, so errors point to the file and not just the
    // asset path.
    return Parse(assets.LoadText(assetPath), assets.FileName(assetPath));
}

// Compares names exactly, in stored order. The result points into states_, so it is valid only
// while the controller lives.
const AnimationState* AnimationController::Find(std::string_view name) const {
    for (const AnimationState& s : states_) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

}  // namespace rr
