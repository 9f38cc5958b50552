#pragma once

namespace engine {
class Node;
}

namespace vellora {

// Our own view of the rating dialog: a card with the dialog's title and message and one button for each of its
// four answers (rate, feedback, postpone, refuse). Built hidden under `layer`; it becomes the presenter of the
// device's rating dialog, which shows it with the texts of each request and hears the answer pressed.
class RatingDialogViewBuilder {
public:
    static void Build(engine::Node& layer);
};

}  // namespace vellora
