/*
 * Sends each line to one receiver at a time, a function if one is set and otherwise a FILE, with
 * one mutex around switching and writing.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

FILE*& SinkFile() {
    static FILE* file = stderr;
    return file;
}

std::function<void(std::string_view)>& SinkFunction() {
    static std::function<void(std::string_view)> receiver;
    return receiver;
}

// Runs with the mutex already held by its caller. It leaves stderr as the target, and stderr
// itself is not closed.
void CloseFileSink() {
    SinkFunction() = nullptr;
    FILE*& file = SinkFile();
    if (file != stderr && file != nullptr) std::fclose(file);
    file = stderr;
}

}  // namespace

void LogSink::ToStderr() {
    std::lock_guard lock(SinkMutex());
    CloseFileSink();
    enabled_ = true;
}

bool LogSink::ToFile(const std::string& path) {
    std::lock_guard lock(SinkMutex());
    FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        std::fprintf(stderr, "log: cannot open %s, logging to stderr\n", path.c_str());
        return false;
    }
    CloseFileSink();
    SinkFile() = file;
    enabled_ = true;
    return true;
}

void LogSink::Off() {
    std::lock_guard lock(SinkMutex());
    CloseFileSink();
    enabled_ = false;
}

void LogSink::ToFunction(std::function<void(std::string_view)> receiver) {
    std::lock_guard lock(SinkMutex());
    CloseFileSink();
    SinkFunction() = std::move(receiver);
    enabled_ = true;
}

void LogSink::Write(std::string_view line) {
    std::lock_guard lock(SinkMutex());
    if (!enabled_) return;
    if (SinkFunction()) {
        // Called with the mutex held, which is not recursive: the receiver must not log or switch
        // the sink.
        SinkFunction()(line);
        return;
    }
    FILE* file = SinkFile();
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    // Flushed line by line, so what was logged just before a crash has already left the process.
    std::fflush(file);
}

}  // namespace platform
