#pragma once

// A trace in a temporary file, installed for the life of the fixture, and its lines read back.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/Trace.hpp"
#include "support/TempPath.hpp"

namespace rr::test {

class TraceFile {
public:
    TraceFile()
        : path_(UniqueTempPath("trace", ".jsonl")),
          trace_(std::make_unique<Trace>(path_)),
          installed_({.trace = trace_.get()}) {}

    Trace& trace() { return *trace_; }
    const std::string& path() const { return path_; }

    // Every line written so far, parsed.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
    // The lines of one event, without their time.
    std::vector<Json> Events(const std::string& event) const {
        std::vector<Json> found;
        for (Json line : Lines()) {
            if (line.at("event") == event) {
                line.erase("t");
                line.erase("event");
                found.push_back(line);
            }
        }
        return found;
    }

private:
    std::string path_;
    std::unique_ptr<Trace> trace_;
    ScopedServices installed_;
};

}  // namespace rr::test
