#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class UserPostScrollViewAdapter;

// A post grid (a recycling scroll list, three thumbnails to a line) filling `parent`: "Grid" with its cells
// "Grid/Content/Item<i>" (each a PostThumbnailManager over the post's picture; a tap opens the post), the pull
// indicators "Grid/Refreshing" and "Grid/MorePosts", and the cover "Loading" over it while the first page loads.
class UserPostScrollViewBuilder {
public:
    static constexpr int Columns = 3;
    static constexpr float CellHeight = 150.0f;

    static UserPostScrollViewAdapter& Build(engine::Node& parent);
};

}  // namespace vellora
