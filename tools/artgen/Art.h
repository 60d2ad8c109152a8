#pragma once
// The catalogue of every picture the generator makes: its resource path,
// its size and the function that paints it. Groups add their pictures from
// the content tables, so a new table row gets its picture on the next build.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Image.h"
#include "Table.h"

namespace artgen {

struct Picture {
    Picture(std::string path_, std::string kind_, int w, int h, std::function<Image()> paint_,
            std::string sidecar_ = "", bool pixelArt_ = false)
        : path(std::move(path_)),
          kind(std::move(kind_)),
          width(w),
          height(h),
          paint(std::move(paint_)),
          sidecar(std::move(sidecar_)),
          pixelArt(pixelArt_) {}
    std::string path;  // resource path without extension, e.g. "T/Ring/pt_tong"
    std::string kind;  // the contact sheet it goes on
    int width = 0, height = 0;
    std::function<Image()> paint;
    // Written beside the picture as <path>.json when not empty.
    std::string sidecar;
    bool pixelArt = false;  // contact sheets show it enlarged without smoothing
};

using Catalogue = std::vector<Picture>;

class Canvas;
// A fresh transparent picture of w x h pixels painted by f on a canvas of the given scale.
Image Render(int w, int h, float scale, const std::function<void(Canvas&)>& f);

struct Tables {
    Table hero, ringIcon, model;
};

// A resource path for the picture a table cell names under the given folder
// ("T/Ring/"), the folder prefixed when the cell lacks it. Throws naming the
// table, row and cell when the cell is empty or leaves the folder.
std::string PicturePath(const std::string& cell, const std::string& folder, const std::string& where);

void AddRings(Catalogue& out, const Table& ringIcon);
void AddHeroes(Catalogue& out, const Table& hero);
void AddParts(Catalogue& out, const Table& model);  // item icons, board sprites, atoms, launcher, coin
void AddFlags(Catalogue& out);
void AddBoards(Catalogue& out);
void AddFurnaceTrim(Catalogue& out);  // the board frame, wall beams, lens glow, multiplier bar
void AddPixelFigures(Catalogue& out, const Table& hero);

}  // namespace artgen
