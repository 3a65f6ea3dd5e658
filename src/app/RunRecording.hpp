#pragma once

// Recording a run and playing one back, at the seam where the engine gathers input: a
// RecordingBackend writes what the real backend gathered before the engine sees it; a
// ReplayBackend hands the engine the recorded frames instead, while the backend under it
// still shows the frames (or, headless, nothing). Besides the input, the record holds the
// random ids the run drew (Uuid::ScopedHook), so a fresh player's user id comes back too.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/RunRecord.hpp"
#include "platform/engine/Backend.hpp"
#include <nlohmann/json.hpp>

#include "platform/services/Json.hpp"
#include "platform/services/Uuid.hpp"

namespace rr {

class RecordingBackend final : public Backend {
public:
    explicit RecordingBackend(std::unique_ptr<Backend> inner);
    // Every frame from now on goes to `writer` too (not owned; it must outlive its use).
    void AddWriter(RecordWriter* writer) { writers_.push_back(writer); }
    void RemoveWriter(RecordWriter* writer);

    // The size seen at the last BeginFrame, which is what the record holds for the frame.
    Vec2 ScreenSize() const override { return screen_; }
    void BeginFrame(FrameInput& input) override;
    void Present(const DrawList& frame) override { inner_->Present(frame); }
    bool WantsDrawList() const override { return inner_->WantsDrawList(); }
    bool PictureOpaque(PictureId p) override { return inner_->PictureOpaque(p); }
    bool OpaquePart(PictureId p, const PixelRect& r, PixelRect& part) override {
        return inner_->OpaquePart(p, r, part);
    }
    AudioDevice& Audio() override { return inner_->Audio(); }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }
    void CaptureNextPresent(const std::string& path) override { inner_->CaptureNextPresent(path); }

private:
    std::unique_ptr<Backend> inner_;
    std::vector<RecordWriter*> writers_;
    Vec2 screen_;
    // Every id drawn goes to the writers as it is drawn.
    Uuid::ScopedHook ids_;
};

class ReplayBackend final : public Backend {
public:
    ReplayBackend(std::unique_ptr<Backend> inner, RecordReader& record);

    Vec2 ScreenSize() const override { return screen_; }
    // The next recorded frame; the backend under it gathers (and drops) its own input, so a
    // window stays responsive. Precondition: !Exhausted().
    void BeginFrame(FrameInput& input) override;
    void Present(const DrawList& frame) override { inner_->Present(frame); }
    bool WantsDrawList() const override { return inner_->WantsDrawList(); }
    bool PictureOpaque(PictureId p) override { return inner_->PictureOpaque(p); }
    bool OpaquePart(PictureId p, const PixelRect& r, PixelRect& part) override {
        return inner_->OpaquePart(p, r, part);
    }
    AudioDevice& Audio() override { return inner_->Audio(); }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }
    void CaptureNextPresent(const std::string& path) override { inner_->CaptureNextPresent(path); }

    // Whether every recorded frame has been handed out.
    bool Exhausted() const { return !ahead_; }
    // Whether the window under it was closed (the replay stops there).
    bool closed() const { return closed_; }
    // The first way the replay went apart from the record (a random id it drew that the
    // record does not hold), or empty.
    const std::string& divergence() const { return divergence_; }

private:
    std::unique_ptr<Backend> inner_;
    RecordReader& record_;
    RecordedFrame next_;
    bool ahead_ = false;  // next_ holds a frame not handed out yet
    bool closed_ = false;
    Vec2 screen_;
    std::deque<std::string> ids_;
    std::string divergence_;
    FrameInput dropped_;
    Uuid::ScopedHook hook_;
};

// The options that shape the game, as a record keeps them.
Json RecordedOptions(const CommandLine& options);
// `line` with the recorded options in place of its own: what is played comes from the
// record, how it is shown and measured (window or headless, trace, statistics, screenshots,
// the data folder) from the command line. Throws std::runtime_error naming a bad member.
CommandLine WithRecordedOptions(const Json& recorded, CommandLine line);

// The data folder's files a run starts from (the preference file and its backup), as a
// record keeps them.
Json ReadDataFiles(const std::string& folder);
// Puts `files` into `folder`, made if missing. Refuses (std::runtime_error naming it) a folder
// that already holds a preference file: a replay never overwrites a player's save.
void WriteDataFiles(const Json& files, const std::string& folder);

}  // namespace rr
