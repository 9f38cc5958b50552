#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "posting/records/UserPost.h"
#include "posting/records/UserPostType.h"

namespace vellora {

// Puts a collected post on the social service: its record, with the tagged friends appended to the caption as
// mentions, becomes the text of two activities, one in the topic feed of its kind and one in the player's
// timeline. The timeline post is announced twice once it exists: by the social gateway's PostCreated (the
// profile bridge ranks it among the best shots) and by OnPostUploadedToGetsocial with its activity id (the
// reward screen keeps it for a boost). Fire and forget: nothing waits for the answers, nothing is retried, a
// failure is only logged by the gateway.
//
// One component on the main scene's services; the first one is Instance, a further one removes itself.
class PostManager : public engine::Component {
public:
    static PostManager* Instance() { return instance.Get(); }

    // The timeline activity of a publication exists: its id.
    static inline engine::Event<const std::string&> OnPostUploadedToGetsocial;

    // The topic feed of a kind: "fashion", "memes", "travel", "food"; empty for an unknown kind.
    static std::string TopicOf(UserPostType postType);

    // Publishes `post` to the topic feed of `postType` (the argument decides, not the record's own type) and to
    // the timeline.
    void CreatePost(UserPostType postType, UserPost post);
    // Publishes `post` to the topic feed `topic` and to the timeline.
    void SavePost(UserPost post, const std::string& topic);

protected:
    void Awake() override;

private:
    static inline engine::Ref<PostManager> instance;
};

}  // namespace vellora
