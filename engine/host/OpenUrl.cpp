/*
 * Checks an address or a local file, turns it into an xdg-open command and starts that command
 * apart from the game. OpenUrl and OpenLocalPage both build their arguments with OpenUrlCommand
 * and hand them to the launcher that was set, or to SpawnDetached when there is none. Inside a
 * browser page, OpenUrl opens a tab instead. The launcher is shared state that SetUrlLauncher
 * replaces, and an empty one means the default path.
 */
#include "engine/host/OpenUrl.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/host/Page.h"

namespace engine {

namespace {

// Holds an empty function until SetUrlLauncher fills it. Callers test it with Launcher() and run
// it with Launcher()(argv).
UrlLauncher& Launcher() {
    static UrlLauncher l;
    return l;
}

// Only s is lowered, so prefix has to be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() ||
            std::tolower(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

// The first executable file called name on PATH (or name itself when it holds a slash).
std::string FindOnPath(const std::string& name) {
    auto runnable = [](const std::string& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos) return runnable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The bound includes dirs.size() so that a trailing colon still yields its empty entry: for
    // "/bin:" the second round starts at 5, equal to the size, and tries "./name".
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry is the current folder.
        std::string full = end > start ? dirs.substr(start, end - start) : std::string(".");
        full += '/';
        full += name;
        if (runnable(full)) return full;
        start = end + 1;
    }
    return {};
}

}  // namespace

bool IsWebUrl(const std::string& url) {
    size_t hostAt;
    if (StartsWithNoCase(url, "https://"))
        hostAt = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostAt = 7;
    else
        return false;
    // The whole address is checked, not just its start. Bytes from 0x80 up pass, so unencoded
    // UTF-8 is accepted.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow: something before the path, query or fragment.
    return hostAt < url.size() && url[hostAt] != '/' && url[hostAt] != '?' && url[hostAt] != '#';
}

std::vector<std::string> OpenUrlCommand(const std::string& url) {
    return {"xdg-open", url};
}

bool OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        Debug::LogWarning("OpenUrl: refused an address that is not http or https: " + url);
        return false;
    }
    // A launcher that was set takes precedence over the page, so a test can catch the command in
    // either build.
    if (!Launcher() && page::InPage()) {
        bool opened = page::OpenTab(url);
        if (!opened) Debug::LogWarning("OpenUrl: the browser did not open a tab for " + url);
        return opened;
    }
    std::vector<std::string> argv = OpenUrlCommand(url);
    bool ok = Launcher() ? Launcher()(argv) : SpawnDetached(argv);
    if (!ok) Debug::LogWarning("OpenUrl: could not start " + argv[0] + " for " + url);
    return ok;
}

std::string FileUrl(const std::string& absolutePath) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

bool OpenLocalPage(const std::string& file) {
    struct stat st {};
    if (file.empty() || file[0] != '/' || stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Debug::LogWarning("OpenLocalPage: no such page: " + file);
        return false;
    }
    // Only the real opener needs a display, so a launcher that was set skips this check. A
    // variable that is set but empty counts as missing.
    if (!Launcher()) {
        const char* x = std::getenv("DISPLAY");
        const char* w = std::getenv("WAYLAND_DISPLAY");
        if ((!x || !*x) && (!w || !*w)) {
            Debug::LogWarning("OpenLocalPage: no display to show a browser on, for " + file);
            return false;
        }
    }
    std::vector<std::string> argv = OpenUrlCommand(FileUrl(file));
    bool ok = Launcher() ? Launcher()(argv) : SpawnDetached(argv);
    if (!ok) Debug::LogWarning("OpenLocalPage: could not start " + argv[0] + " for " + file);
    return ok;
}

void SetUrlLauncher(UrlLauncher launcher) {
    Launcher() = std::move(launcher);
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::string program = FindOnPath(argv[0]);
    if (program.empty()) return false;
    // Everything the children need is made before forking: between fork and
    // exec they only call what is safe there.
    std::vector<char*> args;
    // The entries point into the strings of argv, which must stay alive until the exec. execv
    // takes non-const pointers but leaves the texts alone, and it finds the end of the list by the
    // null entry.
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    long maxFd = sysconf(_SC_OPEN_MAX);
    // Bounds the closing loop in the grandchild when the limit is unknown (-1) or very large.
    int lastFd = maxFd > 0 && maxFd < 65536 ? static_cast<int>(maxFd) : 65536;
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The middle child leaves at once, so the opener is nobody's child to
        // reap and the game never waits for the browser.
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            // The browser gets none of the game's files (save, log, window).
            for (int fd = 3; fd < lastFd; ++fd) close(fd);
            // execv returns only on failure. _exit then ends the copy of the game without running
            // its exit handlers or flushing its copied stdio buffers.
            execv(program.c_str(), args.data());
            _exit(127);
        }
        // This status tells the game whether the second fork worked; what the grandchild does
        // later is not part of it.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // Reaps the middle child, which exits right after its fork, so the wait is short. A signal can
    // interrupt the wait, and then it is repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
