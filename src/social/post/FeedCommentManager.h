#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "posting/records/TaggedUser.h"
#include "posting/records/UserComment.h"

namespace vellora {

// One comment row: the commenter's name, the comment and an avatar icon.
class FeedCommentManager : public engine::Component {
public:
    // The profile icons by number, as art files.
    std::vector<std::string> avatarSprite;
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Text> commentText;
    engine::Ref<engine::Image> userAvatar;

    // A row of the comment list: `author` is shown as given (the list prepares it), `comment` literally. The icon
    // is number `avatar` ("" draws one at random; a text that is no icon number gives icon 0). Tagged users are
    // not shown.
    void CreateComment(const std::string& author, const std::string& comment, const std::string& avatar,
                       const std::vector<TaggedUser>& taggedUsers);
    // A post's own comment: the name with the verified mark when `verified`, the text, a random icon.
    void CreateComment(const UserComment& comment);

    // The name of a post's own comment as a row shows it: escaped, then the verified mark or a blank.
    static std::string StoredName(const UserComment& comment);
    // The icon number an avatar text names among `count` icons.
    static std::size_t IconIndex(const std::string& avatar, std::size_t count);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void ShowIcon(std::size_t index);
    void ShowRandomIcon();
};

}  // namespace vellora
