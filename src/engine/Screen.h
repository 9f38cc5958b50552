#pragma once

namespace engine {

// The size of the screen (window or off-screen surface) in canvas units. Phone-shaped unless a front-end
// says otherwise.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
