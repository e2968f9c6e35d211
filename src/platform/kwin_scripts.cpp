/*
 * Builds the JavaScript that KWin runs, by joining fixed script text with values that go through
 * JsString. WatchScript and StateScript share the snippet that lists the windows, which picks
 * whichever function the running Plasma has.
 */
#include "platform/kwin_scripts.h"

#include <cstdio>

namespace zorvi::platform::kwin {
namespace {

// Plasma 6 calls windows what Plasma 5 calls clients.
constexpr const char* kWindowsOfBothPlasmas = R"(
    const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();)";

}  // namespace

std::string JsString(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            literal += escaped;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

// Windows without a positive pid are not told, yet their closing is, so the receiver must accept a
// Closed for an id it never heard of.
std::string WatchScript(const std::string& busName) {
    return std::string("(function () {\n") + "    const service = " + JsString(busName) + ";\n" +
           "    const path = " + JsString(kReportPath) + ";\n" +
           "    const face = " + JsString(kReportInterface) + ";" + kWindowsOfBothPlasmas + R"(
    const added = workspace.windowAdded || workspace.clientAdded;
    const removed = workspace.windowRemoved || workspace.clientRemoved;
    function tell(window) {
        if (window.pid > 0) callDBus(service, path, face, "Window", String(window.internalId), window.pid);
    }
    for (const window of windows) tell(window);
    added.connect(tell);
    removed.connect(function (window) {
        callDBus(service, path, face, "Closed", String(window.internalId));
    });
    callDBus(service, path, face, "Listed");
})();
)";
}

// Normal leaves put empty, so the script finds the window and changes nothing. Ids are compared as
// strings, and an id that matches no window has no effect.
std::string StateScript(const std::string& windowId, WindowState state) {
    std::string put;
    switch (state) {
        case WindowState::Maximized: put = "window.setMaximize(true, true);"; break;
        case WindowState::Minimized: put = "window.minimized = true;"; break;
        case WindowState::Hidden:
            put = "window.skipTaskbar = true; window.skipPager = true; window.minimized = true;";
            break;
        case WindowState::Normal: break;
    }
    return std::string("(function () {\n") + "    const id = " + JsString(windowId) + ";" +
           kWindowsOfBothPlasmas + R"(
    for (const window of windows) {
        if (String(window.internalId) === id) {
            )" +
           put + R"(
        }
    }
})();
)";
}

}  // namespace zorvi::platform::kwin
