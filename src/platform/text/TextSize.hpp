#pragma once

// The player's text size: normal, or large (the settings' 文字サイズ), which draws every label a
// quarter bigger. Labels wrap and shrink to their rectangles as their scene files say (Text's
// "wrap" and "shrink"), so a layout holds at either size. One setting for the process, read
// once at start and changed by the settings panel; the renderer reads it every frame.

namespace rr {

class TextSize {
public:
    static constexpr float LargeScale = 1.25f;

    static bool Large() { return large_; }
    static void SetLarge(bool large) { large_ = large; }
    // What every font size is multiplied by: 1, or LargeScale.
    static float Scale() { return large_ ? LargeScale : 1.0f; }

private:
    static inline bool large_ = false;
};

// Sets the text size for the life of the guard and then the one before it: for tests.
class ScopedTextSize {
public:
    explicit ScopedTextSize(bool large) : previous_(TextSize::Large()) { TextSize::SetLarge(large); }
    ~ScopedTextSize() { TextSize::SetLarge(previous_); }
    ScopedTextSize(const ScopedTextSize&) = delete;
    ScopedTextSize& operator=(const ScopedTextSize&) = delete;

private:
    bool previous_;
};

}  // namespace rr
