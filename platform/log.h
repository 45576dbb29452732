// One log sink for the whole program: stderr by default, a file, or off.
// Formatting is skipped entirely while the sink is off, so hot model code may log freely.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

class LogSink {
public:
    static void ToStderr();
    static bool ToFile(const std::string& path);  // false (and stderr kept) if it cannot open
    static void Off();
    // Every line goes to `receiver` instead (tests read what was logged).
    static void ToFunction(std::function<void(std::string_view)> receiver);
    static bool Enabled() { return enabled_; }
    static void Write(std::string_view line);

private:
    static inline bool enabled_ = true;
};

// Writes the parts as one line, e.g. Log("won=", true).
template <typename... Parts>
void Log(const Parts&... parts) {
    if (!LogSink::Enabled()) return;
    std::ostringstream line;
    line.setf(std::ios::boolalpha);
    (line << ... << parts);
    LogSink::Write(line.str());
}

}  // namespace platform
