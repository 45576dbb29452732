// What differs between running as a desktop process and as a browser page: who drives the
// frames, which window driver shows them, and how written files are made to last. One
// implementation per host: sdl/desktop_host.cpp, web/web_host.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace platform {

class HttpClient;
class SdlDriver;
struct WindowOptions;

// Calls `frame` until it returns false, then returns `finish()`. A page instead returns 0 at
// once and calls `frame` from then on once per animation frame (and `finish` after its last):
// both callbacks must own everything they use, never the caller's locals, and the caller must
// do nothing after this returns but return.
int RunFrames(std::function<bool()> frame, std::function<int()> finish);

// The window the player sees: a desktop window, or the page's canvas.
std::unique_ptr<SdlDriver> MakeWindowDriver(const WindowOptions& options);

// The HTTP client of this host: libcurl on a desktop, the browser's fetch in a page.
std::unique_ptr<HttpClient> MakeHttpClient();

// Makes the data folder's latest writes last. A desktop write is on disk when it returns;
// a page keeps its files in memory and copies them to the browser's storage.
void KeepDataFiles();

// How much of the files that a part of the game draws ("slot", "poker", "lotto") is in, from
// 0 to 1. A desktop has every file; a page downloads the tables' files while the menu shows,
// and asking for a part brings its files forward.
float FilesArrived(std::string_view part);

// What a screen reader is told: the outcome of a round, or the name of the button the focus
// has moved to. A desktop logs it ("reader: ..."); a page also puts it into its live region,
// which the browser's screen reader reads out.
enum class ReaderNews { Outcome, Focus };
void TellReader(ReaderNews news, const std::string& text);
// The log's line of what a reader is told: "reader: SENTENCE", "reader: focus NAME".
inline void LogReaderNews(ReaderNews news, const std::string& text) {
    Log(news == ReaderNews::Outcome ? "reader: " : "reader: focus ", text);
}

}  // namespace platform
