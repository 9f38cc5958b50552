#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "minigames/contracts/MemeCatalogue.h"
#include "platform/contentpacks/PackReference.h"

namespace vellora {

// The meme catalogue: genres of templates, each template a picture of the meme pack with the memes made from
// it (text overlays, captions and fan comments). The player's current choice and the random pickers' places
// live in stored settings, read and written on every access, so they carry over a restart.
//
// Stored indexes and other players' post data may name memes the catalogue no longer has: every index is
// checked, and what does not fit gives no comments and no picks (one logged line), never a crash.
class MemeExcelDataContainer final : public MemeCatalogue {
public:
    static constexpr const char* DataFile = "meme/MemeExcelDataContainer.json";
    static constexpr const char* PackLabel = "MemePack";

    enum class MemeTopic { MemeMan = 0, Life = 1, Movies = 2, Cartoon = 3, Games = 4, TVshows = 5, Celebrities = 6, Random = 7 };

    // The sizes the meme maker and the compose panel index by.
    static constexpr int GenresOffered = 4;
    static constexpr int TemplatesOffered = 3;
    static constexpr int MemesOffered = 3;
    static constexpr int CommentsPerMeme = 4;
    static constexpr int MaxOverlays = 4;

    static constexpr const char* GenreKey = "MemeCurrentGenre";
    static constexpr const char* TemplateKey = "MemeCurrentTemplateIndex";
    static constexpr const char* MemeKey = "MemeCurrentImageIndex";
    static constexpr const char* DescriptionKey = "MemeCurrentDiscriptionIndex";
    static constexpr const char* GenreCycleKey = "MemeGenereCycle";
    static constexpr const char* TemplateCycleKey = "memeTemplateCycle";
    static constexpr const char* MemeCycleKey = "timedRewardCycle";
    static constexpr const char* SeedKey = "MemeSeedInfo";
    static constexpr const char* DescriptionCycleKey = "MemeDescriptionCycle";

    MemeExcelDataContainer() = default;
    MemeExcelDataContainer(std::vector<Topic> topics, std::vector<platform::PackReference> topicIcons);

    // Reads the catalogue of `file`; every picture it names must be an entry of the meme pack's index
    // `packIndex`. Each genre stands for the MemeTopic of its position, and the sizes above must be met: a
    // fault throws DataError naming the file and the entry.
    static MemeExcelDataContainer Load(const std::filesystem::path& file, const std::filesystem::path& packIndex);

    const std::vector<Topic>& All_Memes() const override { return topics_; }
    // The genre's icon in the meme pack.
    const platform::PackReference& TopicIcon(int genre) const;

    int CurrentMemeGenre() const override;
    int CurrentMemeTemplateIndex() const override;
    int CurrentMemeIndex() const override;
    int CurrentMemeDescriptionIndex() const override;
    static void CurrentMemeGenre(int genre);
    static void CurrentMemeTemplateIndex(int index);
    static void CurrentMemeIndex(int index);
    void CurrentMemeDescriptionIndex(int index) override;
    std::vector<TaggedUser> CurrentTaggedUsers() const override { return currentTaggedUsers_; }
    void CurrentTaggedUsers(std::vector<TaggedUser> users) override { currentTaggedUsers_ = std::move(users); }

    // `count` distinct indexes each: genres (a fresh draw each call), templates of the current genre (fresh
    // each call), memes of the current template (one kept permutation, window by window) and captions of the
    // current meme (fresh each call). A current choice the catalogue lacks gives none, logged.
    std::vector<int> GetRandomMemeGenre(int count);
    std::vector<int> GetRandomMemeTemplate(int count);
    std::vector<int> GetRandomMemeIndex(int count);
    std::vector<int> GetRandomMemeDescription(int count) override;

    // The Comment texts of the first `count` captions of the current meme, or of the meme at the indexes given;
    // none when the meme is not in the catalogue (logged).
    std::vector<std::string> GetMemeComments(int count) const override;
    std::vector<std::string> GetMemeComments(int count, int genre, int templateIndex, int meme) const;

    // The template or meme at the indexes, or null when the catalogue has none there.
    const Image* FindTemplate(int genre, int templateIndex) const;
    const ImageText* FindMeme(int genre, int templateIndex, int meme) const;

    void GetTemplateImage(int genereIndex, int templateIndex, SpriteAction action) override;

private:
    // Draws `count` of `size` with the offset kept under `cycleKey` and, when `seedKey` is given, the seed kept
    // there (else a new seed for every call).
    static std::vector<int> Pick(int count, int size, const char* cycleKey, const char* seedKey);

    std::vector<Topic> topics_;
    std::vector<platform::PackReference> topicIcons_;
    std::vector<TaggedUser> currentTaggedUsers_;
};

}  // namespace vellora
