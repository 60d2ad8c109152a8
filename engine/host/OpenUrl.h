#pragma once
// Opens a web page in the desktop's browser. Only http and https addresses
// are let through, and the address reaches the opener as one argument of its
// own (no shell ever sees it), so nothing in it can run as a command.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Runs a program with an argument list (argv[0] is the program); answers
// whether it could be started.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Whether the address is one we hand to a browser: "http://" or "https://"
// (either case) followed by a host, with no blanks or control characters.
bool IsWebUrl(const std::string& url);

// The command that opens the address: {"xdg-open", url}.
std::vector<std::string> OpenUrlCommand(const std::string& url);

// Opens the address; false (with a warning) when it is refused or the opener
// cannot be started. Does not wait for the browser.
bool OpenUrl(const std::string& url);

// A page packaged with the game, by its absolute path: it must be an
// existing regular file; it opens as a file:// address (percent-encoded)
// through the same opener. Without a launcher set, a desktop needs a display
// (DISPLAY or WAYLAND_DISPLAY) for a browser: without one it answers false.
bool OpenLocalPage(const std::string& file);

// The file:// address of an absolute path: every byte but letters, digits,
// "/", "-", "_", "." and "~" percent-encoded.
std::string FileUrl(const std::string& absolutePath);

// Replaces the launcher (tests); an empty one restores starting the program.
void SetUrlLauncher(UrlLauncher launcher);

// The default launcher: finds argv[0] on PATH and starts it detached
// (fork and exec, no shell); false when it is not on PATH or cannot fork.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace engine
