// skingen: paints Ringforge's interface skin at build time.
//
//   skingen <skin folder> [stamp file]
//
// Every picture is painted here from signed-distance shapes (no image comes
// from anywhere else) and written as <name>.png, with <name>.border beside it
// holding its 9-slice border "left top right bottom" in pixels (all zero for
// pictures drawn whole). The same build always writes the same bytes.
// _sheet.png shows everything at once on the forge's dark background: each
// picture at its own size, a mock dialog built from them, and every sliced
// picture stretched the way the UI stretches it.
//
// Panels
//   Panel_Window        192x192  the big plum window with a gold trim; screens and popups
//   Panel_Inset          96x96   dark sunken well inside a window (stats, descriptions)
//   Panel_Card          128x128  parchment card (hero requests, ring details, story pages)
//   Panel_Dialog        256x288  window with an ember title ribbon across its top (dialogs)
//   Tip_Bubble          160x112  cream speech bubble, tail low on the left (hints, hero lines)
// Buttons, each as _Normal, _Highlighted, _Pressed and _Disabled
//   Btn_Primary          96x96   ember: the main action (start the furnace, confirm)
//   Btn_Secondary        96x96   plum steel: the other choices (back, later)
//   Btn_Danger           96x96   red: giving something up (abandon, clear the board)
//   Btn_Gold             96x96   gold: selling and spending
//   Btn_Round            96x96   plum disc in a gold ring, for an icon on top (settings, sound)
//   Btn_Close            72x72   red disc with a cream cross, the corner of popups
// Bars
//   Bar_Track            96x44   sunken rounded bar under progress bars and sliders
//   Bar_Fill_Plain       96x36   fill for plain light: warm white-gold
//   Bar_Fill_Seal        96x36   fill for seal light: blue-violet
//   Bar_Fill_Slayer      96x36   fill for slayer light: crimson-orange
//   Slider_Handle        64x64   gold knob with an ember gem
// Badges and icons
//   Badge_Dot            40x40   red notification dot
//   Badge_Coin           64x64   gold coin stamped with a ring (prices, the purse)
//   Badge_Level          80x80   plum hexagon in gold, the level number goes on it
//   Icon_Lock            64x64   gold padlock for locked heroes and parts
//   Icon_Star            64x64   gold star (grades, rewards)
//   Icon_Check           64x64   green seal with a tick (done, chosen)
// Strips
//   Banner_Strip        256x128  plum band with gold edges, fading out at both ends: the big tip banner
//   Row_Normal          128x96   list row
//   Row_Selected        128x96   list row, chosen: warmer, gold trim and glow
//   Scroll_Frame        128x128  sunken well with a thin gold ring, behind scrolling lists
//   Divider             128x8    gold rule with a groove, fading at both ends
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Sheet.h"
#include "Skin.h"

namespace fs = std::filesystem;
using namespace skingen;

namespace {

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: skingen <skin folder> [stamp file]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "skingen: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    const Catalogue images = SkinCatalogue();
    std::vector<Canvas> pictures;
    pictures.reserve(images.size());
    int failures = 0;
    for (const SkinImage& im : images) {
        Canvas& c = pictures.emplace_back(im.width, im.height);
        im.paint(c);
        const fs::path png = dir / (im.name + ".png");
        if (!c.SavePng(png.string())) {
            std::fprintf(stderr, "skingen: cannot write %s: %s\n", png.c_str(), IMG_GetError());
            ++failures;
        }
        const Border& b = im.border;
        std::string border = std::to_string(b.left) + " " + std::to_string(b.top) + " " +
                             std::to_string(b.right) + " " + std::to_string(b.bottom) + "\n";
        if (!WriteText(dir / (im.name + ".border"), border)) {
            std::fprintf(stderr, "skingen: cannot write the border of %s\n", im.name.c_str());
            ++failures;
        }
    }
    const fs::path sheet = dir / "_sheet.png";
    if (!ComposeSheet(images, pictures).SavePng(sheet.string())) {
        std::fprintf(stderr, "skingen: cannot write %s\n", sheet.c_str());
        ++failures;
    }
    IMG_Quit();
    if (failures) return 1;
    // The stamp goes last, so a failed run is retried by the next build.
    if (argc > 2 && !WriteText(argv[2], std::to_string(images.size()) + " pictures\n")) {
        std::fprintf(stderr, "skingen: cannot write the stamp %s\n", argv[2]);
        return 1;
    }
    std::printf("skingen: %zu pictures in %s\n", images.size(), dir.c_str());
    return 0;
}
