// Feeds arbitrary bytes to every post record reader. A reader must answer with a record or an error and never
// crash; a record it accepts must write back to a text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "posting/records/DressupPostData.h"
#include "posting/records/FoodPostData.h"
#include "posting/records/MemePostData.h"
#include "posting/records/TravelPostData.h"
#include "posting/records/UserPost.h"

namespace {

template <class T>
void CheckRoundTrip(std::string_view text) {
    auto read = T::FromJsonText(text);
    if (!read) {
        if (read.Error().empty()) __builtin_trap();
        return;
    }
    auto again = T::FromJsonText(read->ToJsonText());
    if (!again || !(*again == *read)) __builtin_trap();
}

void CheckPost(std::string_view text) {
    CheckRoundTrip<vellora::UserPost>(text);
    auto post = vellora::UserPost::FromJsonText(text);
    if (!post) return;
    // The post data travels inside the post; it is read as the kind the post claims.
    switch (post->type) {
        case vellora::UserPostType::dressup: CheckRoundTrip<vellora::DressupPostData>(post->postData); break;
        case vellora::UserPostType::meme: CheckRoundTrip<vellora::MemePostData>(post->postData); break;
        case vellora::UserPostType::travel: CheckRoundTrip<vellora::TravelPostData>(post->postData); break;
        case vellora::UserPostType::food: CheckRoundTrip<vellora::FoodPostData>(post->postData); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPost(text);
    CheckRoundTrip<vellora::UserComment>(text);
    CheckRoundTrip<vellora::DressupPostData>(text);
    CheckRoundTrip<vellora::MemePostData>(text);
    CheckRoundTrip<vellora::TravelPostData>(text);
    CheckRoundTrip<vellora::FoodPostData>(text);
    return 0;
}
