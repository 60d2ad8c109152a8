// artgen CFGDIR OUTDIR [STAMP]: paints every picture of the game into
// OUTDIR/<resource path>.png (with .json sidecars for the sprite sheets),
// one contact sheet per kind as OUTDIR/T/_sheet_<kind>.png, and touches
// STAMP when all went well. The pictures come from the content tables in
// CFGDIR; a row whose picture cannot be made stops the build with a message
// naming the table and the row. The same tables always give the same files.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Art.h"
#include "Canvas.h"
#include "Palette.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Loads the tables, puts the texts in and only then lets each adder append its pictures, since the
// adders may read words where the tables held keys.
Catalogue Build(const fs::path& cfg) {
    Tables t{Table::Load((cfg / "hero.csv").string()), Table::Load((cfg / "ringIcon.csv").string()),
             Table::Load((cfg / "model.csv").string())};
    // The content texts of the tables stand in the language table beside them.
    fs::path language = cfg.parent_path() / "StreamingAssets" / "Language" / "Cfg.csv";
    // Without a language table the keys simply stay in the cells; it is no error.
    if (fs::exists(language)) {
        Table texts = Table::Load(language.string());
        for (Table* table : {&t.hero, &t.ringIcon, &t.model}) table->PutTexts(texts, "Chinese");
    }
    Catalogue c;
    AddRings(c, t.ringIcon);
    AddHeroes(c, t.hero);
    AddParts(c, t.model);
    AddFlags(c);
    AddBoards(c);
    AddFurnaceTrim(c);
    AddPixelFigures(c, t.hero);
    std::set<std::string> seen;
    for (auto& p : c)
        if (!seen.insert(p.path).second) throw std::runtime_error("two pictures want the path " + p.path);
    return c;
}

// A contact sheet: every picture of a kind on a checker of the forge's dark
// grounds, so outlines and glows can be judged as the game shows them.
Image ContactSheet(const std::vector<const Picture*>& pics, const std::vector<Image>& imgs) {
    // The first picture sets the cell size and column count for the whole sheet, so the list must
    // not be empty and a kind should not mix pixel art with other pictures. Pixel art of 48 x 32
    // gets cells of 48 * 3 + 16 = 160.
    const bool pixel = pics[0]->pixelArt;
    const int pad = 8;
    const int cell = pixel ? std::max(pics[0]->width, pics[0]->height) * 3 + 2 * pad : 272;
    int cols = std::min<int>(static_cast<int>(pics.size()), pixel ? 3 : 5);
    // Rounds up so that a part-filled last row gets its space: 7 pictures in 5 columns need (7 +
    // 4) / 5 = 2 rows.
    int rows = (static_cast<int>(pics.size()) + cols - 1) / cols;
    Image sheet(cols * cell, rows * cell);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            // Squares of 16 pixels alternate in brightness within a cell, while the ground colour
            // alternates from cell to cell.
            bool odd = ((x / 16) + (y / 16)) % 2;
            bool light = ((x / cell) + (y / cell)) % 2;
            Color ground = light ? pal::kPlumDeep : pal::kCharcoal;
            sheet.Set(x, y, odd ? ground.Scaled(1.12f) : ground);
        }
    for (size_t i = 0; i < pics.size(); ++i) {
        const Image& img = imgs[i];
        int box = cell - 2 * pad;
        Image fitted;
        if (pics[i]->pixelArt) {
            // A whole factor keeps the pixels square and even. A picture larger than the box would
            // give 0, hence the lower limit of 1.
            int k = std::max(1, std::min(box / img.width(), box / img.height()));
            fitted = img.Upscaled(k);
            if (fitted.width() > box || fitted.height() > box) fitted = img;
        } else {
            // The smaller ratio keeps the proportions: 64 x 32 in a box of 256 allows 4, is capped
            // at 3 and becomes 192 x 96.
            float k = std::min(static_cast<float>(box) / img.width(), static_cast<float>(box) / img.height());
            k = std::min(k, 3.0f);  // small pictures are judged enlarged
            fitted = img.Resized(std::max(1, static_cast<int>(img.width() * k)),
                                 std::max(1, static_cast<int>(img.height() * k)));
        }
        int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * cell;
        sheet.Draw(fitted, cx + (cell - fitted.width()) / 2, cy + (cell - fitted.height()) / 2);
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: artgen CFGDIR OUTDIR [STAMP]\n");
        return 2;
    }
    const fs::path cfg = argv[1], out = argv[2];
    try {
        Catalogue cat = Build(cfg);
        // Sized before the threads start and never resized, so each worker can fill its own slots
        // without a lock.
        std::vector<Image> images(cat.size());
        std::vector<std::string> errors;
        std::mutex mu;
        std::atomic<size_t> next{0};
        auto work = [&] {
            // The atomic counter hands every index to exactly one worker, and a slow picture does
            // not hold up the others.
            for (size_t i = next++; i < cat.size(); i = next++) {
                // Caught per picture, because an exception leaving a thread would end the program.
                // The worker goes on, so one run reports all the pictures that failed.
                try {
                    Image img = cat[i].paint();
                    // The catalogue states the size separately from the painter; this keeps the
                    // two from drifting apart.
                    if (img.width() != cat[i].width || img.height() != cat[i].height)
                        throw std::runtime_error("painted " + std::to_string(img.width()) + " x " +
                                                 std::to_string(img.height()) + ", expected " +
                                                 std::to_string(cat[i].width) + " x " +
                                                 std::to_string(cat[i].height));
                    fs::path file = out / (cat[i].path + ".png");
                    fs::create_directories(file.parent_path());
                    img.SavePng(file.string());
                    if (!cat[i].sidecar.empty()) {
                        std::ofstream side(out / (cat[i].path + ".json"), std::ios::binary);
                        side << cat[i].sidecar;
                        if (!side) throw std::runtime_error("cannot write the sidecar");
                    }
                    images[i] = std::move(img);
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(mu);
                    errors.push_back(cat[i].path + ": " + e.what());
                }
            }
        };
        // hardware_concurrency may return 0 when it cannot tell, so at least one worker is
        // started, and at most eight.
        unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
        std::vector<std::thread> pool;
        for (unsigned i = 0; i < n; ++i) pool.emplace_back(work);
        for (auto& t : pool) t.join();
        if (!errors.empty()) {
            // Workers fail in an order that depends on timing; sorting gives the same report each
            // time. Returning here also keeps the unfilled images out of the sheets.
            std::sort(errors.begin(), errors.end());
            for (auto& e : errors) std::fprintf(stderr, "artgen: %s\n", e.c_str());
            return 1;
        }
        // The map orders the kinds by name and the indices stay in catalogue order, so the sheets
        // do not depend on which thread finished first.
        std::map<std::string, std::vector<size_t>> kinds;
        for (size_t i = 0; i < cat.size(); ++i) kinds[cat[i].kind].push_back(i);
        for (auto& [kind, idx] : kinds) {
            std::vector<const Picture*> pics;
            std::vector<Image> imgs;
            for (size_t i : idx) {
                pics.push_back(&cat[i]);
                imgs.push_back(images[i]);
            }
            // The folder T exists by now: the furnace trim is always in the catalogue and its
            // files lie below it.
            ContactSheet(pics, imgs).SavePng((out / "T" / ("_sheet_" + kind + ".png")).string());
        }
        std::printf("artgen: %zu pictures in %zu kinds written into %s\n", cat.size(), kinds.size(),
                    out.string().c_str());
        // Comes last, after the sheets: a failure on the way returns or throws past this point and
        // leaves the stamp as it was.
        if (argc == 4) {
            std::ofstream stamp(argv[3]);
            stamp << cat.size() << " pictures\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
