#pragma once
// Screen addresses: "UI://<screen>/<action>?key=value&key=value".
// The parser lowers the scheme and the host; the path and the query keep
// their letters as written.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// The pieces of one address. `localPath` is percent-decoded, `query` is the
// raw text from "?" (included) up to "#" or the end.
struct ParsedUri {
    std::string scheme;  // lower case
    std::string host;    // lower case
    std::string localPath;
    std::string query;
    std::string fragment;
};

class URIHelper {
public:
    // The last "/"-separated piece of the path ("/Open" gives "Open", "/" gives "").
    static std::string GetActionFromURI(const std::string& localPath);
    // Query text to a map; values stay exactly as written.
    static std::map<std::string, std::string> GetParmaMap(const std::string& queryStr);

    // Empty when the text is no address: no "://", an empty or invalid scheme,
    // or no host.
    static std::optional<ParsedUri> Parse(std::string_view uri);
    // Percent-decoding of data text: "%XX" becomes the byte XX; a "%" not
    // followed by two hexadecimal digits stays, and "+" stays a "+".
    static std::string UnEscapeDataString(std::string_view s);
    // Percent-encoding of data text: every byte but the unreserved letters,
    // digits and "-._~" becomes "%XX" (upper-case hex); UTF-8 stays bytes.
    static std::string EscapeDataString(std::string_view s);
};

}  // namespace rf
