#pragma once

// The trace of a run, for tests and bug reports (--trace FILE): one JSON object a line, with
// the game time in seconds first, e.g.
//   {"t":4.55,"event":"scene","name":"opening0"}
//   {"t":4.55,"event":"store","key":"SaveData","value":"..."}
//   {"t":4.6,"event":"music","name":"Main"}      {"t":7.0,"event":"music","fade":"out"}
//   {"t":5.0,"event":"effect","name":"Decision"}
//   {"t":4.5,"event":"analytics","name":"launch","params":{"rebirth_count":0}}
//   {"t":9.9,"event":"error","message":"..."}
// Each line is written through at once, so a crash keeps what came before it. The file is the
// user's alone (it holds what the store holds).

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/Json.hpp"

namespace rr {

class Trace {
public:
    // Creates (or empties) `path`; throws std::runtime_error naming it when it cannot.
    explicit Trace(const std::string& path);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Where the game time comes from; without a clock the last time read is used.
    void SetClock(std::function<double()> clock);
    // Writes {"t":..., "event": event, ...fields}; `fields` is an object. A line that cannot be
    // written (a full disk) ends the trace: Problem() says why, and the run fails with it.
    void Write(std::string_view event, const Json& fields);
    // Why the trace stopped being written; empty while every line was.
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
    std::FILE* file_ = nullptr;
    std::function<double()> clock_;
    double lastTime_ = 0.0;
};

// Writes to the installed trace, if there is one.
void TraceEvent(std::string_view event, const Json& fields);

}  // namespace rr
