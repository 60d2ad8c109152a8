/*
 * Turns a written path into a live object and a live object back into a path. Resolve splits the
 * text with Parse, then walks the segments, asking Matches for candidates under the object found
 * so far. Of climbs to the root and asks the same Matches on the way down, so the indices it
 * writes count in the order Resolve reads them. Nothing is kept between calls, so an index holds
 * only while the active objects and their order stay the same.
 */
#include "game/driver/ObjectPath.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace rf {

namespace {

// Walks depth first, adding a parent before its descendants; this order defines what [i] means.
// The starting object itself is not tested. An inactive child is skipped with its whole subtree,
// and the search goes on below a match, so nested objects of one name are all counted.
void CollectNamed(const engine::GameObject& g, const std::string& name,
                  std::vector<engine::GameObject*>& out) {
    for (auto& c : g.children()) {
        if (!c->activeInHierarchy()) continue;
        if (c->name() == name) out.push_back(c.get());
        CollectNamed(*c, name, out);
    }
}

// Writes the first upTo segments back as path text for error messages; the segment at upTo itself
// is left out.
std::string Describe(const std::vector<ObjectPath::Segment>& segs, size_t upTo) {
    std::string s;
    for (size_t i = 0; i < upTo; ++i) {
        if (i) s += '/';
        s += segs[i].name;
        if (segs[i].index) s += '[' + std::to_string(*segs[i].index) + ']';
    }
    return s;
}

}  // namespace

// For "Menu/Button[2]" the first slash is at 4, giving "Menu"; the next part starts at 5, its
// bracket is at 6, and it becomes name "Button" with index 2. A leading, doubled or trailing slash
// produces an empty part and throws.
std::vector<ObjectPath::Segment> ObjectPath::Parse(const std::string& path) {
    if (path.empty()) throw Error("an empty path");
    std::vector<Segment> segs;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) throw Error("the path " + path + " has an empty name");
        Segment seg{part, std::nullopt};
        if (part.back() == ']') {
            // The last bracket counts, so "a[1][2]" means index 2 of an object named "a[1]".
            size_t open = part.rfind('[');
            const char* first = part.data() + (open == std::string::npos ? 0 : open + 1);
            const char* last = part.data() + part.size() - 1;
            size_t index = 0;
            auto [end, ec] = std::from_chars(first, last, index);
            // Rejects "a]" (no opening bracket), "[0]" (no name), "a[]" (no digits), "a[-1]" or a
            // number too large for size_t (ec is set), and "a[1x]" (parsing stops before the
            // closing bracket).
            if (open == std::string::npos || open == 0 || first == last || ec != std::errc() || end != last)
                throw Error("the path " + path + " has a bad index in " + part +
                            " (write name[0], name[1], ...)");
            seg.name = part.substr(0, open);
            seg.index = index;
        }
        segs.push_back(std::move(seg));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return segs;
}

std::vector<engine::GameObject*> ObjectPath::Matches(const engine::Scene& scene,
                                                     const engine::GameObject* parent,
                                                     const std::string& name) {
    std::vector<engine::GameObject*> out;
    if (parent) {
        CollectNamed(*parent, name, out);
        return out;
    }
    for (auto& r : scene.roots()) {
        if (!r->activeInHierarchy()) continue;
        if (r->name() == name) out.push_back(r.get());
        CollectNamed(*r, name, out);
    }
    return out;
}

engine::GameObject* ObjectPath::Resolve(const engine::Scene& scene, const std::string& path) {
    std::vector<Segment> segs = Parse(path);
    // Null makes the first segment search the whole scene; later segments search below the object
    // just found.
    engine::GameObject* at = nullptr;
    for (size_t i = 0; i < segs.size(); ++i) {
        const Segment& seg = segs[i];
        std::vector<engine::GameObject*> found = Matches(scene, at, seg.name);
        std::string where = i == 0 ? "in the scene" : "under " + Describe(segs, i);
        if (found.empty()) throw Error("no active object named " + seg.name + " " + where);
        if (seg.index) {
            if (*seg.index >= found.size())
                throw Error(seg.name + "[" + std::to_string(*seg.index) + "]: only " +
                            std::to_string(found.size()) + " active objects named " + seg.name + " " + where);
            at = found[*seg.index];
        } else {
            // Several matches without an index are an error rather than a silent pick of the
            // first, so a script cannot act on the wrong object.
            if (found.size() > 1)
                throw Error(std::to_string(found.size()) + " active objects named " + seg.name + " " + where +
                            " (pick one with " + seg.name + "[0] .. " + seg.name + "[" +
                            std::to_string(found.size() - 1) + "])");
            at = found.front();
        }
    }
    return at;
}

std::string ObjectPath::Of(const engine::GameObject& go) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* g = &go; g; g = g->parent()) chain.push_back(g);
    std::string out;
    const engine::GameObject* parent = nullptr;
    // The chain was built from the object up, so it is read backwards to write the root first.
    for (size_t k = chain.size(); k-- > 0;) {
        const engine::GameObject* g = chain[k];
        if (!out.empty()) out += '/';
        out += g->name();
        if (g->scene()) {
            // The parent is null for the root, so its name is compared with the whole scene: a
            // root "Menu" gets an index if another active "Menu" sits deeper elsewhere. Under
            // "Menu", the second of two "Button" descendants is written "Menu/Button[1]".
            std::vector<engine::GameObject*> found = Matches(*g->scene(), parent, g->name());
            if (found.size() > 1)
                for (size_t i = 0; i < found.size(); ++i)
                    if (found[i] == g) out += '[' + std::to_string(i) + ']';
        }
        parent = g;
    }
    return out;
}

}  // namespace rf
