/*
 * Turns a table cell into a checked picture path under its folder, and paints a picture by lending
 * a drawing function a canvas over a new image.
 */
#include <stdexcept>

#include "Art.h"
#include "Canvas.h"

namespace artgen {

std::string PicturePath(const std::string& cell, const std::string& folder, const std::string& where) {
    if (cell.empty()) throw std::runtime_error(where + ": the picture cell is empty");
    // The folder may be given or left out: with T/Hero/, both "x" and "T/Hero/x" become
    // "T/Hero/x".
    std::string path = cell.rfind(folder, 0) == 0 ? cell : folder + cell;
    std::string name = path.substr(folder.size());
    if (name.empty() || name.find("..") != std::string::npos || name.find('\\') != std::string::npos ||
        name.front() == '/' || name.back() == '/')
        throw std::runtime_error(where + ": cannot make a picture for \"" + cell + "\" (expected " + folder +
                                 "<name>)");
    return path;
}

Image Render(int w, int h, float scale, const std::function<void(Canvas&)>& f) {
    Image img(w, h);
    Canvas c(img, scale);
    f(c);
    return img;
}

}  // namespace artgen
