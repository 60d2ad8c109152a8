#pragma once
// The gallery's pages: each builds its scene in the active scene and says
// how many frames to play before the picture is taken.
#include <functional>
#include <string>
#include <vector>

namespace gallery {

struct Page {
    std::string file;              // the picture's file name
    std::function<void()> build;   // builds the page in the active scene
    int frames = 2;                // frames played before the picture
    std::function<void()> before;  // called right before the picture, if set
};

std::vector<Page> AllPages();

}  // namespace gallery
