// Font files on the desktop: fontconfig picks the system's best match.
#include <fontconfig/fontconfig.h>

#include "engine/ui/Font.h"

namespace engine {

// Returns an empty path on failure. faceIndex may be null and is 0 unless the match names a face.
std::string Font::FindFontFile(const std::string& family, const std::string& lang, int* faceIndex) {
    if (faceIndex) *faceIndex = 0;
    if (!FcInit()) return {};
    FcPattern* pat = FcPatternCreate();
    if (!pat) return {};
    if (!family.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!lang.empty()) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // This is the closest font, not necessarily one of the family asked for.
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* f = nullptr;
        // f points into match, so the path is copied before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f)
            file = reinterpret_cast<char*>(f);
        int idx = 0;
        if (faceIndex && FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *faceIndex = idx;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

}  // namespace engine
