/*
 * Checks the URI helpers with tables of input and expected output. Parse splits an address,
 * GetActionFromURI and GetParmaMap take its path and query further apart, and a last pair of
 * functions does percent-encoding and decoding. The parameter map leaves values encoded, so
 * decoding them is a separate step for the caller.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/ui/URIHelper.h"

using rf::URIHelper;

namespace {

// For rejected addresses only ok is compared; the loop moves on before it reaches the other
// fields.
struct ParseCase {
    std::string uri;
    bool ok;
    std::string scheme, host, localPath, query;
};

// The path is decoded (Op%65n becomes Open) but the query is not (%20 stays). A fragment such as
// #tail is dropped, and a missing path becomes a single slash.
TEST(URIHelper, ParseLowersSchemeAndHostAndKeepsPathAndQuery) {
    const ParseCase cases[] = {
        {"UI://UI_Shop/Open", true, "ui", "ui_shop", "/Open", ""},
        {"ui://ui_shop/open", true, "ui", "ui_shop", "/open", ""},
        {"Ui://UI_Sell/Open?heroId=7", true, "ui", "ui_sell", "/Open", "?heroId=7"},
        {"UI://UI_Tipes/Open?title=A&msg=B#tail", true, "ui", "ui_tipes", "/Open", "?title=A&msg=B"},
        {"UI://UI_Tipes/Open?Title=Ab%20C", true, "ui", "ui_tipes", "/Open", "?Title=Ab%20C"},
        {"UI://UI_Shop", true, "ui", "ui_shop", "/", ""},
        {"UI://UI_Shop/a/b/Close", true, "ui", "ui_shop", "/a/b/Close", ""},
        {"UI://UI_Shop/Op%65n", true, "ui", "ui_shop", "/Open", ""},
        {"HTTP://Host/Open", true, "http", "host", "/Open", ""},
        // Not addresses at all.
        {"", false, "", "", "", ""},
        {"UI_Shop/Open", false, "", "", "", ""},
        {"UI:/UI_Shop/Open", false, "", "", "", ""},
        {"UI:///Open", false, "", "", "", ""},
        {"://UI_Shop/Open", false, "", "", "", ""},
        {"1UI://UI_Shop/Open", false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        auto u = URIHelper::Parse(c.uri);
        // Has to be an ASSERT: the lines below dereference the optional, which is invalid when it
        // holds nothing.
        ASSERT_EQ(u.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(u->scheme, c.scheme);
        EXPECT_EQ(u->host, c.host);
        EXPECT_EQ(u->localPath, c.localPath);
        EXPECT_EQ(u->query, c.query);
    }
}

// The action is what follows the last slash, so a trailing slash gives an empty action and a path
// without a slash is returned whole.
TEST(URIHelper, ActionIsTheLastPathPieceWithItsCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"/Open", "Open"}, {"/", ""}, {"/a/b/Close", "Close"}, {"/open", "open"}, {"", ""}, {"Open", "Open"},
    };
    for (const auto& [path, action] : cases) EXPECT_EQ(URIHelper::GetActionFromURI(path), action) << path;
}

// Keys are case-sensitive and the last of two equal keys wins. A key without "=" maps to an empty
// value, and the empty piece between two "&" adds nothing. Plus signs and percent escapes come
// through untouched.
TEST(URIHelper, ParameterMapKeepsValuesAsWritten) {
    using Map = std::map<std::string, std::string>;
    const std::pair<std::string, Map> cases[] = {
        {"", {}},
        {"?", {}},
        {"?heroId=7", {{"heroId", "7"}}},
        {"?title=A&msg=B", {{"title", "A"}, {"msg", "B"}}},
        {"?Title=A&title=B", {{"Title", "A"}, {"title", "B"}}},
        // Every "?" goes, also inside a value.
        {"?msg=why?not", {{"msg", "whynot"}}},
        // A second "=" ends the value.
        {"?a=1=2&b=3", {{"a", "1"}, {"b", "3"}}},
        {"?msg=%3Cb%3E100%25%3C%2Fb%3E", {{"msg", "%3Cb%3E100%25%3C%2Fb%3E"}}},
        {"?msg=a+b", {{"msg", "a+b"}}},
        {"?flag", {{"flag", ""}}},
        {"?a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
        {"?a=1&a=2", {{"a", "2"}}},
    };
    for (const auto& [query, want] : cases) EXPECT_EQ(URIHelper::GetParmaMap(query), want) << query;
}

// A percent sign counts as an escape only with two hex digits after it. In "%%41" the first one is
// followed by "%4", so it stays, and the scan then reads "%41" as "A".
TEST(URIHelper, PercentDecodingKeepsALonePercentAndPlus) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"%3Cb%3Egold%3C%2Fb%3E", "<b>gold</b>"},
        {"a%26b%3Dc%3Fd%23e", "a&b=c?d#e"},
        {"%e9%87%91", "\xE9\x87\x91"},  // UTF-8, either letter case
        {"100%", "100%"},
        {"100% sure", "100% sure"},
        {"%zz", "%zz"},
        {"%4", "%4"},
        {"%%41", "%A"},
        {"1+1", "1+1"},
        {"%2B", "+"},
        {"%20", " "},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(URIHelper::UnEscapeDataString(in), out) << in;
}

// Escaping works byte by byte with upper-case hex, so one three-byte UTF-8 character becomes three
// escapes. A space becomes %20 rather than a plus, and a literal percent becomes %25, which is
// what lets the round trip restore the input.
TEST(URIHelper, PercentEncodingEscapesAllButUnreservedAndRoundTrips) {
    const std::pair<std::string, std::string> cases[] = {
        {"Az09-._~", "Az09-._~"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"<color=yellow>x</color>", "%3Ccolor%3Dyellow%3Ex%3C%2Fcolor%3E"},
        {"1+1 %", "1%2B1%20%25"},
        {"\xE9\x87\x91", "%E9%87%91"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(URIHelper::EscapeDataString(in), out) << in;
        EXPECT_EQ(URIHelper::UnEscapeDataString(URIHelper::EscapeDataString(in)), in) << in;
    }
}

}  // namespace
