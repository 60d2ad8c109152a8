// Screen addresses and their queries; escaping must read back as written.
#include "FuzzSupport.h"
#include "framework/ui/URIHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string text = fuzz::Text(data, size);
    if (auto u = rf::URIHelper::Parse(text)) {
        (void)rf::URIHelper::GetActionFromURI(u->localPath);
        (void)rf::URIHelper::GetParmaMap(u->query);
    }
    (void)rf::URIHelper::GetParmaMap(text);
    const std::string escaped = rf::URIHelper::EscapeDataString(text);
    if (rf::URIHelper::UnEscapeDataString(escaped) != text)
        fuzz::Broken("an escaped text does not read back");
    // An escaped value comes through a whole address as one value.
    auto u = rf::URIHelper::Parse("UI://UI_Tipes/Open?msg=" + escaped + "&title=t");
    if (!u) fuzz::Broken("an address with an escaped value does not parse");
    auto q = rf::URIHelper::GetParmaMap(u->query);
    if (rf::URIHelper::UnEscapeDataString(q["msg"]) != text) fuzz::Broken("an escaped value is cut");
    (void)rf::URIHelper::UnEscapeDataString(text);
    return 0;
}
