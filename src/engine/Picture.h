#pragma once
// A downloaded picture as its encoded bytes (PNG or JPEG) and its size in pixels. The window
// decodes it when an Image shows it; headless runs only carry it.
#include <string>

namespace ok {

struct Picture {
    std::string bytes;
    int width = 0;
    int height = 0;
};

}  // namespace ok
