/*
 * Stands in for the content-pack service in tests. A sprite load is recorded together with a new,
 * still pending request, and the test completes that request later to choose when the caller goes
 * on and with which picture. Size, download and audio calls throw, so a test that strays into them
 * fails at once.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/contentpacks/ContentPacks.h"

namespace vellora::testing {

// A content-pack service whose sprite loads wait for the test to complete them.
class PackDouble final : public platform::ContentPacks {
public:
    struct Load {
        platform::PackReference reference;
        // Shared with the caller, so completing it here reaches whoever asked for the sprite.
        std::shared_ptr<SpriteRequest> request;
    };
    std::vector<Load> loads;

    std::shared_ptr<SizeRequest> GetDownloadSize(const std::string&) override { throw std::logic_error("unused"); }
    std::shared_ptr<DownloadRequest> DownloadDependencies(const std::string&) override {
        throw std::logic_error("unused");
    }
    std::shared_ptr<SpriteRequest> LoadSprite(const platform::PackReference& reference) override {
        loads.push_back({reference, std::make_shared<SpriteRequest>()});
        return loads.back().request;
    }
    std::shared_ptr<ClipRequest> LoadAudioClip(const platform::PackReference&) override {
        throw std::logic_error("unused");
    }
    void Release(const std::shared_ptr<const platform::Sprite>&) override {}
    void Release(const std::shared_ptr<const platform::AudioClip>&) override {}
};

}  // namespace vellora::testing
