#include "platform/services/Trace.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/GameServices.hpp"

namespace rr {

Trace::Trace(const std::string& path) : path_(path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0)
        file_ = ::fdopen(fd, "w");
    if (file_ == nullptr) {
        const std::string why = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("--trace " + path + ": cannot be written (" + why + ")");
    }
}

Trace::~Trace() {
    // The constructor throws unless file_ is open and copying is deleted, so the file is closed
    // exactly once.
    std::fclose(file_);
}

void Trace::SetClock(std::function<double()> clock) {
    clock_ = std::move(clock);
}

void Trace::Write(std::string_view event, const Json& fields) {
    if (clock_)
        lastTime_ = clock_();
    Json line = Json::object();
    // Milliseconds are finer than a frame; more digits would only make the lines harder to read.
    line["t"] = std::round(lastTime_ * 1000.0) / 1000.0;
    line["event"] = event;
    for (const auto& [key, value] : fields.items())
        line[key] = value;
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!problem_.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        problem_ = "--trace " + path_ + ": cannot be written (" + std::strerror(errno) + ")";
}

void TraceEvent(std::string_view event, const Json& fields) {
    if (Trace* trace = GameServices::TraceOrNull())
        trace->Write(event, fields);
}

}  // namespace rr
