/*
 * Gathers the machine's figures from Linux system files, POSIX calls and SDL into one SystemFacts.
 * Get hands out the override when one is set, and otherwise the result of ReadMachine, which it
 * keeps after the first call. Many of the helpers try an exact source first, then a coarser one,
 * and end in a plain value such as "", 0 or "n/a". The graphics figures come from the engine's
 * current renderer, so it has to exist before the first Get for the kept figures to describe it.
 */
#include "engine/host/SystemInfo.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Digest.h"

namespace engine {

namespace {

std::string Trim(std::string s) {
    auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && isSpace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// First line of a small system file, trimmed; empty when it cannot be read.
std::string ReadLine(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::string line;
    if (!in || !std::getline(in, line)) return "";
    return Trim(line);
}

// The value of "key : value" in a /proc style file, first match.
std::string ReadKeyed(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first colon, so the value may hold more of them. The key has to match
        // whole once the padding around it is trimmed.
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return "";
}

// Reads the leading number and ignores what follows it, so "16318412 kB" gives 16318412. With base
// 16 a "0x" prefix is accepted. Empty, unreadable or too large input gives 0, which callers treat
// as unknown.
long long ToNumber(const std::string& s, int base = 10) {
    if (s.empty()) return 0;
    try {
        return std::stoll(s, nullptr, base);
    } catch (...) {
        return 0;
    }
}

// An identifier of this machine for this game only: the system's machine id
// is private, so only a keyed digest of it ever leaves this function.
std::string DeviceIdentifier() {
    std::string id = ReadLine("/etc/machine-id");
    if (id.empty()) id = ReadLine("/var/lib/dbus/machine-id");
    if (id.empty()) return "n/a";
    // The prefix makes the digest differ from a plain SHA-256 of the machine id, so the two cannot
    // be matched directly.
    std::string keyed = "ringforge-device:" + id;
    try {
        // Sha256 may throw when the crypto library fails; the identifier then falls back to "n/a"
        // like a missing machine id.
        return crypto::Hex(crypto::Sha256(keyed).data(), 20);
    } catch (const Exception&) {
        return "n/a";
    }
}

std::string OperatingSystem() {
    std::string os;
    utsname u{};
    if (uname(&u) == 0) os = std::string(u.sysname) + " " + u.release;
    // os-release is key=value: PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"
    std::string pretty;
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // "PRETTY_NAME=" is 12 characters long. The quotes around the value are stripped next, and
        // the parts join as "Linux 6.1.0 / Debian GNU/Linux 12 (bookworm)".
        pretty = line.substr(12);
        if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\''))
            pretty = pretty.substr(1, pretty.size() - 2);
        break;
    }
    if (!pretty.empty()) os += (os.empty() ? "" : " / ") + pretty;
    return os.empty() ? "Linux" : os;
}

// Prefers the firmware's product name, with the maker in brackets when it is known. Without a
// product name the maker is dropped and the processor architecture from uname stands in.
std::string DeviceModel() {
    std::string product = ReadLine("/sys/devices/virtual/dmi/id/product_name");
    std::string maker = ReadLine("/sys/devices/virtual/dmi/id/sys_vendor");
    if (!product.empty() && !maker.empty()) return product + " (" + maker + ")";
    if (!product.empty()) return product;
    utsname u{};
    if (uname(&u) == 0) return u.machine;
    return "PC";
}

std::string HostName() {
    char buf[256] = {};
    // One byte less than the buffer is offered, so the last zero stays in place and ends the text
    // even when the name is cut.
    if (gethostname(buf, sizeof buf - 1) != 0) return "";
    return buf;
}

std::string ProcessorType() {
    // The key for the processor's name differs between architectures, so several are tried and the
    // first with a value wins.
    for (const char* key : {"model name", "Hardware", "Processor", "cpu model"}) {
        std::string v = ReadKeyed("/proc/cpuinfo", key);
        if (!v.empty()) return v;
    }
    utsname u{};
    if (uname(&u) == 0) return u.machine;
    return "";
}

int ProcessorFrequency() {
    // The kernel gives this figure in kHz: 3600000 becomes 3600 MHz. Without it, the current "cpu
    // MHz" value is rounded, so 2399.998 becomes 2400.
    long long khz = ToNumber(ReadLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    if (khz > 0) return static_cast<int>(khz / 1000);
    std::string mhz = ReadKeyed("/proc/cpuinfo", "cpu MHz");
    if (!mhz.empty()) {
        try {
            return static_cast<int>(std::lround(std::stod(mhz)));
        } catch (...) {
        }
    }
    return 0;
}

int SystemMemory() {
    // "MemTotal:  16318412 kB"
    std::string total = ReadKeyed("/proc/meminfo", "MemTotal");
    // The "kB" after the number is ignored by ToNumber. In the example above, 16318412 / 1024 is
    // cut down to 15935 MB.
    long long kb = ToNumber(total);
    if (kb > 0) return static_cast<int>(kb / 1024);
    long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, because the byte count can exceed a 32-bit long. 4194304 pages
    // of 4096 bytes give 16384 MB.
    if (pages > 0 && page > 0) return static_cast<int>(static_cast<long long>(pages) * page / (1024 * 1024));
    return SDL_GetSystemRAM();
}

// An id not listed gives "", which leaves the vendor's name blank while its number is still
// reported.
const char* VendorOfPciId(int id) {
    switch (id) {
        case 0x10de:
            return "NVIDIA";
        case 0x1002:
        case 0x1022:
            return "AMD";
        case 0x8086:
            return "Intel";
        case 0x1af4:
            return "Red Hat (virtio)";
        case 0x15ad:
            return "VMware";
        case 0x1234:
            return "QEMU";
        default:
            return "";
    }
}

// The first graphics card the kernel lists: its PCI numbers and, where the
// driver tells it, its video memory.
void ReadGraphicsCard(SystemFacts& f) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> cards;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (auto& e : fs::directory_iterator("/sys/class/drm", ec)) {
        std::string n = e.path().filename().string();
        // Entries with a dash, such as "card0-HDMI-A-1", are connectors of a card and not cards
        // themselves.
        if (n.rfind("card", 0) == 0 && n.find('-') == std::string::npos) cards.push_back(e.path());
    }
    // Folder order is unspecified, so sorting makes the choice repeatable. It compares text, which
    // puts card10 before card2.
    std::sort(cards.begin(), cards.end());
    for (auto& c : cards) {
        int vendor = static_cast<int>(ToNumber(ReadLine(c / "device" / "vendor"), 16));
        // No readable vendor number means no PCI card to describe, so the next one is tried.
        if (vendor == 0) continue;
        f.graphicsDeviceVendorID = vendor;
        f.graphicsDeviceID = static_cast<int>(ToNumber(ReadLine(c / "device" / "device"), 16));
        long long vram = ToNumber(ReadLine(c / "device" / "mem_info_vram_total"));
        if (vram > 0) f.graphicsMemorySize = static_cast<int>(vram / (1024 * 1024));
        // A vendor name already given by the OpenGL driver is kept.
        if (f.graphicsDeviceVendor.empty()) f.graphicsDeviceVendor = VendorOfPciId(vendor);
        return;
    }
}

// Matches by prefix where SDL's names carry a version: "opengles2" gives "OpenGLES" and
// "direct3d11" gives "Direct3D". An unknown name is passed through unchanged.
std::string KindOfRenderer(const std::string& name) {
    if (name == "opengl") return "OpenGLCore";
    if (name.rfind("opengles", 0) == 0) return "OpenGLES";
    if (name.rfind("direct3d", 0) == 0) return "Direct3D";
    if (name == "metal") return "Metal";
    if (name == "software") return "Software";
    return name;
}

// The drawing interface in use and, when it is OpenGL with its context
// current, the driver's own names.
void ReadGraphics(SystemFacts& f) {
    SDL_version v;
    SDL_GetVersion(&v);
    std::string sdl =
        "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    std::string rendererName = "software";  // headless draws into a surface
    Engine* e = Engine::Current();
    if (e && e->nativeRenderer()) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(static_cast<SDL_Renderer*>(e->nativeRenderer()), &info) == 0 && info.name)
            rendererName = info.name;
    }
    // These values hold for any renderer. The OpenGL part below replaces them only with texts the
    // driver really gives.
    f.graphicsAPI = rendererName;
    f.graphicsDeviceType = KindOfRenderer(rendererName);
    f.graphicsDeviceName = rendererName + " renderer";
    f.graphicsDeviceVersion = sdl;
    if (rendererName.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        // Looked up through SDL at run time, so this file needs no OpenGL header or direct link to
        // the library.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (getString) {
            auto text = [&](unsigned int what) {
                const unsigned char* s = getString(what);
                // glGetString may answer null, which must not reach the std::string constructor.
                return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
            };
            std::string vendor = text(0x1F00), renderer = text(0x1F01), version = text(0x1F02);
            if (!renderer.empty()) f.graphicsDeviceName = renderer;
            if (!vendor.empty()) f.graphicsDeviceVendor = vendor;
            if (!version.empty()) f.graphicsDeviceVersion = version + " (" + sdl + ")";
        }
    }
    // Comes last because it fills in the vendor's name only where the driver left it empty.
    ReadGraphicsCard(f);
}

}  // namespace

// Names are added in the order of their bits, with a separator only before the second and later
// ones. A value of 5 (1 + 4) gives "Supported, AutomaticTonemapping".
std::string HDRDisplaySupportFlagsName(HDRDisplaySupportFlags f) {
    int bits = static_cast<int>(f);
    if (bits == 0) return "None";
    std::string out;
    auto add = [&](int bit, const char* name) {
        if (!(bits & bit)) return;
        if (!out.empty()) out += ", ";
        out += name;
    };
    add(1, "Supported");
    add(2, "RuntimeSwitchable");
    add(4, "AutomaticTonemapping");
    return out;
}

SystemFacts SystemInfo::ReadMachine() {
    SystemFacts f;
    // SDL's renderers blend in gamma space; nothing here works in linear light.
    f.activeColorSpace = "Gamma";
    f.deviceModel = DeviceModel();
    f.deviceName = HostName();
    f.deviceType = Application::isMobilePlatform() ? "Handheld" : "Desktop";
    f.deviceUniqueIdentifier = DeviceIdentifier();
    f.operatingSystem = OperatingSystem();
    f.operatingSystemFamily = "Linux";
    f.processorType = ProcessorType();
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 when it cannot tell, and SDL's own count is used then.
    f.processorCount = online > 0 ? static_cast<int>(online) : SDL_GetCPUCount();
    f.processorFrequency = ProcessorFrequency();
    f.systemMemorySize = SystemMemory();
    ReadGraphics(f);
    // SDL draws no instanced geometry and tells nothing about HDR output.
    f.supportsInstancing = false;
    f.hdrDisplaySupportFlags = HDRDisplaySupportFlags::None;
    return f;
}

// The reference points into override_ or machine_ themselves. One taken from the override shows
// new figures after another Override and is no longer valid after ClearOverride, so callers that
// keep figures should copy them.
const SystemFacts& SystemInfo::Get() {
    if (override_) return *override_;
    if (!machine_) machine_ = ReadMachine();
    return *machine_;
}

void SystemInfo::Override(const SystemFacts& facts) {
    override_ = facts;
}
// Leaves machine_ alone, so the next Get returns the kept machine figures without reading them
// again.
void SystemInfo::ClearOverride() {
    override_.reset();
}

}  // namespace engine
