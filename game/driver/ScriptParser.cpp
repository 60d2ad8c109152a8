/*
 * Turns script text into checked commands and a list of bad lines. For each line Parse cuts words
 * with NextWord, finds the first one in the table from Commands, gathers the words its form
 * allows, takes a trailing TEXT with RestOf and lets the form's handler check the arguments and
 * fill the ScriptCommand. A problem found at any depth is thrown as Bad and caught per line, so
 * reading goes on with the next one. Syntax and ranges are settled here; whether an object exists
 * is seen only when the script runs.
 */
#include "game/driver/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/EnumNames.h"
#include "engine/input/Input.h"
#include "game/driver/ObjectPath.h"

namespace rf {

namespace {

struct Word {
    std::string text;
    size_t begin = 0, end = 0;  // where it stands in the line, quotes included
    bool quoted = false;
};

// The carriage return counts as space so that scripts with CRLF line ends read the same. The
// newline is not in the list because getline has already taken it off.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// A bad argument: the message says what the command wants.
struct Bad {
    std::string message;
};

// The next word from pos on, or none at the end of the line or at a comment.
std::optional<Word> NextWord(const std::string& line, size_t& pos) {
    // An alias of the caller's position: on return it stands just past the word, where the next
    // call goes on.
    size_t& i = pos;
    while (i < line.size() && IsSpace(line[i])) ++i;
    // A # counts only where a word would start, so a#b is one word.
    if (i >= line.size() || line[i] == '#') return std::nullopt;
    Word w;
    w.begin = i;
    if (line[i] == '"') {
        w.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i];
            if (c == '"') {
                closed = true;
                ++i;
                break;
            }
            // Only these three escapes are decoded. Any other backslash stays in the text, so \d
            // remains two characters.
            if (c == '\\' && i + 1 < line.size()) {
                char n = line[i + 1];
                if (n == '"' || n == '\\' || n == 'n') {
                    w.text += n == 'n' ? '\n' : n;
                    i += 2;
                    continue;
                }
            }
            w.text += c;
            ++i;
        }
        if (!closed) throw Bad{"a quote is not closed"};
        // "a"b is refused, while a comment may follow the quote directly. An empty pair of quotes
        // is a word with empty text.
        if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
            throw Bad{"a closing quote must end its word"};
    } else {
        while (i < line.size() && !IsSpace(line[i])) w.text += line[i++];
    }
    w.end = i;
    return w;
}

// The text from pos to the end of the line or its comment, as written; when
// it is one quoted word, what the quotes hold. None when nothing is left.
std::optional<Word> RestOf(const std::string& line, size_t pos) {
    while (pos < line.size() && IsSpace(line[pos])) ++pos;
    // Stands just past the last character that is not a space, which drops spaces before the
    // comment or the line end.
    size_t end = pos;
    bool inQuote = false;
    for (size_t i = pos; i < line.size(); ++i) {
        char c = line[i];
        // The character after a backslash is skipped so that an escaped quote does not close the
        // quote and expose a later # as a comment.
        if (inQuote && c == '\\') {
            ++i;
            continue;
        }
        if (c == '"') inQuote = !inQuote;
        // A # starting a word outside quotes begins the comment.
        if (!inQuote && c == '#' && (i == pos || IsSpace(line[i - 1]))) break;
        if (!IsSpace(c)) end = i + 1;
    }
    if (end == pos) return std::nullopt;
    Word w{line.substr(pos, end - pos), pos, end, false};
    if (line[pos] == '"') {
        size_t at = pos;
        try {
            // The quotes are taken off only if this one word reaches the end of the text. "a b"
            // gives a b, but "a" and "b" stays as written, since its first word ends too early.
            std::optional<Word> q = NextWord(line, at);
            if (q && q->end == end) return q;
        } catch (const Bad&) {
            // Not one quoted word: the text stands as written.
        }
    }
    return w;
}

// The whole word must be digits with an optional minus: 12x, +5 and values too big for 64 bits
// fail. The output may be changed even then (12x leaves 12), so use it only on true.
bool ParseInt(const std::string& s, int64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ParseReal(const std::string& s, double& out) {
    // strtod would skip leading spaces, which a quoted word can hold, so they are refused first.
    // The isfinite test below refuses inf, nan and overflow such as 1e400.
    if (s.empty() || IsSpace(s.front())) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

std::string StateNames() {
    std::string s;
    for (auto& [v, n] : engine::EnumTable<FsmEnumStatus>::Members()) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

// The match is exact, case included; the error lists every valid name.
FsmEnumStatus ParseState(const std::string& s) {
    for (auto& [v, n] : engine::EnumTable<FsmEnumStatus>::Members())
        if (s == n) return v;
    throw Bad{"unknown state " + s + " (one of " + StateNames() + ")"};
}

// Checks the form of the path only, and returns it unchanged. The scene it will be looked up in is
// not known yet.
std::string CheckPath(const std::string& p) {
    try {
        ObjectPath::Parse(p);
    } catch (const ObjectPath::Error& e) {
        throw Bad{e.what()};
    }
    return p;
}

// ScriptDriver::OutFile appends the extension and joins the name to its folder, so a slash here
// would lead into another one.
std::string CheckFileName(const std::string& n) {
    if (n.empty() || n.front() == '.' || n.find_first_of("/\\") != std::string::npos)
        throw Bad{"the name " + n + " must be a plain file name (no folders, not starting with a dot)"};
    return n;
}

// Decides where Parse stops splitting words: with None it reads them all, otherwise the rest of
// the line after maxWords is the TEXT.
enum class TextArg { None, Optional, Required };

// The arguments of one line: the words after the command word and, for the
// commands that end in a TEXT, that text.
struct Args {
    // Handlers index this without checking the size; Parse has made sure of minWords, and optional
    // words need a size test first.
    std::vector<Word> words;
    std::optional<std::string> text;
    std::string usage;

    // Adds the usage to the reason, as in "missing arguments (tap PATH)".
    [[noreturn]] void Fail(const std::string& why) const { throw Bad{why + " (" + usage + ")"}; }
    double Real(size_t i, const char* what) const {
        double d = 0;
        if (!ParseReal(words[i].text, d)) Fail(std::string(what) + " must be a number, not " + words[i].text);
        // Beyond these no script means what it says (and they fit every frame count and coordinate).
        if (d > ScriptParser::kMaxNumber || d < -ScriptParser::kMaxNumber)
            Fail(std::string(what) + " is out of range: " + words[i].text);
        return d;
    }
    // Seconds as frames, at most a day of play.
    int64_t Seconds(size_t i, const char* what) const {
        // Only the upper limit is set here; handlers refuse negative values before they call this.
        double s = Real(i, what);
        if (s > ScriptParser::kMaxSeconds)
            Fail(std::string(what) + " is out of range (at most " +
                 std::to_string(int(ScriptParser::kMaxSeconds)) + " seconds): " + words[i].text);
        return ScriptParser::SecondsToFrames(s);
    }
};

using Handler = std::function<void(const Args&, ScriptCommand&)>;

struct CommandForm {
    std::string usage;
    // For a command with a TEXT the two must be equal, because words are taken up to maxWords
    // before the TEXT begins.
    size_t minWords, maxWords;  // after the command word, before a TEXT
    TextArg text;
    Handler fn;
};

// The table is built on the first call and shared afterwards. A new command needs an entry here, a
// ScriptCommandKind and a case in ScriptDriver::Execute.
const std::map<std::string, CommandForm>& Commands() {
    using K = ScriptCommandKind;
    using T = TextArg;
    static const std::map<std::string, CommandForm> table = {
        {"frames",
         {"frames N", 1, 1, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Frames;
              if (!ParseInt(a.words[0].text, c.frames) || c.frames < 0)
                  a.Fail("N must be a whole number of frames, not " + a.words[0].text);
              // The limit is 86400 * 60 = 5184000 frames.
              if (c.frames > ScriptParser::SecondsToFrames(ScriptParser::kMaxSeconds))
                  a.Fail("N is out of range (at most a day of frames): " + a.words[0].text);
          }}},
        {"seconds",
         {"seconds S", 1, 1, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Seconds;
              // Zero is allowed, and simply steps no frame.
              if (a.Real(0, "S") < 0) a.Fail("S must not be negative");
              c.frames = a.Seconds(0, "S");
          }}},
        {"until-state",
         {"until-state STATE [S]", 1, 2, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::UntilState;
              c.state = ParseState(a.words[0].text);
              double s = a.words.size() > 1 ? a.Real(1, "S") : ScriptParser::kDefaultUntilSeconds;
              if (!(s > 0)) a.Fail("S must be more than 0 seconds");
              // The default of 10 seconds gives 600 frames. A tiny S such as 0.001 passes the test
              // above but rounds to 0 frames, which means one check and no waiting.
              c.frames = a.words.size() > 1 ? a.Seconds(1, "S") : ScriptParser::SecondsToFrames(s);
          }}},
        {"until-shown",
         {"until-shown PATH [S]", 1, 2, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::UntilShown;
              c.path = CheckPath(a.words[0].text);
              double s = a.words.size() > 1 ? a.Real(1, "S") : ScriptParser::kDefaultUntilSeconds;
              if (!(s > 0)) a.Fail("S must be more than 0 seconds");
              c.frames = a.words.size() > 1 ? a.Seconds(1, "S") : ScriptParser::SecondsToFrames(s);
          }}},
        {"tap",
         {"tap PATH", 1, 1, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Tap;
              c.path = CheckPath(a.words[0].text);
          }}},
        {"tap-screen",
         {"tap-screen X Y", 2, 2, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::TapScreen;
              // Kept in reference pixels; the driver converts them when the tap runs, with the
              // screen size of that moment.
              c.point = {static_cast<float>(a.Real(0, "X")), static_cast<float>(a.Real(1, "Y"))};
          }}},
        {"tap-world",
         {"tap-world X Y", 2, 2, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::TapWorld;
              c.point = {static_cast<float>(a.Real(0, "X")), static_cast<float>(a.Real(1, "Y"))};
          }}},
        {"drag",
         {"drag PATH X Y", 3, 3, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Drag;
              c.path = CheckPath(a.words[0].text);
              c.point = {static_cast<float>(a.Real(1, "X")), static_cast<float>(a.Real(2, "Y"))};
          }}},
        {"wheel",
         {"wheel PATH N", 2, 2, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Wheel;
              c.path = CheckPath(a.words[0].text);
              c.notches = a.Real(1, "N");
              if (c.notches == 0) a.Fail("N must not be 0");
          }}},
        {"key",
         {"key NAME", 1, 1, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Key;
              // The name that KeyName returns is stored, not the word as typed; an empty result
              // means the key is unknown.
              c.text = engine::Input::KeyName(a.words[0].text);
              if (c.text.empty()) a.Fail("NAME must be an SDL key name (Escape, C, Return, ...), not " + a.words[0].text);
          }}},
        {"host",
         {"host OBJECT METHOD [TEXT]", 2, 2, T::Optional,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Host;
              c.path = a.words[0].text;
              c.method = a.words[1].text;
              if (c.path.empty() || c.method.empty()) a.Fail("OBJECT and METHOD must not be empty");
              // A left-out TEXT and an empty quoted one both arrive as an empty string.
              c.text = a.text.value_or("");
          }}},
        {"screenshot",
         {"screenshot NAME", 1, 1, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Screenshot;
              c.text = CheckFileName(a.words[0].text);
          }}},
        {"dump",
         {"dump NAME", 1, 1, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::Dump;
              c.text = CheckFileName(a.words[0].text);
          }}},
        {"expect-state",
         {"expect-state STATE", 1, 1, T::None,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::ExpectState;
              c.state = ParseState(a.words[0].text);
          }}},
        {"expect-text",
         {"expect-text PATH TEXT", 1, 1, T::Required,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::ExpectText;
              c.path = CheckPath(a.words[0].text);
              // Parse rejects a Required command without a TEXT, so the value is there. It may be
              // empty, which checks for an empty label.
              c.text = *a.text;
          }}},
        {"expect-log",
         {"expect-log TEXT", 0, 0, T::Required,
          [](const Args& a, ScriptCommand& c) {
              c.kind = K::ExpectLog;
              c.text = *a.text;
              // An empty text is contained in every line, so the check would prove nothing.
              if (c.text.empty()) a.Fail("TEXT must not be empty");
          }}},
        {"quit", {"quit", 0, 0, T::None, [](const Args&, ScriptCommand& c) { c.kind = K::Quit; }}},
    };
    return table;
}

}  // namespace

int64_t ScriptParser::SecondsToFrames(double seconds) {
    // Halves round away from zero: 0.125 seconds is 7.5 frames and becomes 8.
    return static_cast<int64_t>(std::llround(seconds * kFramesPerSecond));
}

// Good lines are returned even when others are bad, so the caller must look at ok() before running
// the commands.
ScriptParser::Result ScriptParser::Parse(const std::string& text) {
    Result r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the one an editor shows.
        ++number;
        try {
            size_t pos = 0;
            std::optional<Word> first = NextWord(line, pos);
            if (!first) continue;
            auto it = Commands().find(first->text);
            // A command word in quotes is refused even if the name is right.
            if (first->quoted || it == Commands().end()) throw Bad{"unknown command " + first->text};
            const CommandForm& form = it->second;
            Args args;
            args.usage = form.usage;
            // Words up to the TEXT, or every word of a command without one.
            while (form.text == TextArg::None || args.words.size() < form.maxWords) {
                // For host Obj Go {"a": 1} the loop stops after Obj and Go, leaving the JSON for
                // RestOf. Without a TEXT it reads on, so surplus words reach the maxWords test.
                std::optional<Word> w = NextWord(line, pos);
                if (!w) break;
                args.words.push_back(std::move(*w));
            }
            // Marks where the source text ends, so failure messages show the command without its
            // comment.
            size_t end = args.words.empty() ? first->end : args.words.back().end;
            if (args.words.size() < form.minWords) args.Fail("missing arguments");
            if (args.words.size() > form.maxWords) args.Fail("too many arguments");
            if (form.text != TextArg::None) {
                if (std::optional<Word> rest = RestOf(line, pos)) {
                    args.text = std::move(rest->text);
                    end = rest->end;
                } else if (form.text == TextArg::Required) {
                    args.Fail("missing arguments");
                }
            }
            ScriptCommand c;
            c.line = number;
            c.source = line.substr(first->begin, end - first->begin);
            // The handler throws on a bad argument, and the half-filled command is then dropped.
            form.fn(args, c);
            r.commands.push_back(std::move(c));
        } catch (const Bad& b) {
            r.errors.push_back({number, b.message});
        }
    }
    return r;
}

}  // namespace rf
