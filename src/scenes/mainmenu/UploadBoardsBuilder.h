#pragma once

namespace engine {
class Node;
}

namespace vellora {

class UploadBoards;

// Puts the upload boards on the main menu's services ("MainMenuServices/UploadBoards"), over the five rings of
// the services' children, the hub's game buttons and "Board" row, the bottom bar's dress-up start, the wait
// popup, the shop's payment and the premium reward; the pay-out popups refresh it. Runs after the panels, the
// popups and the rings are built.
class UploadBoardsBuilder {
public:
    static UploadBoards& Build(engine::Node& services);
};

}  // namespace vellora
