#pragma once
#include <array>
#include <string>
#include <vector>

#include "CatalogueFile.h"
#include "wardrobe/catalogue/VLWardrobeEnums.h"

// Fills a clothing catalogue file (a VLWardrobeData's JSON) in batches: items that share a type, a level, the
// tile picture's rect in a drawer tile and the layering flags, one per tile picture, appended with id 0 and
// numbered afterwards by SetID. Only the file's JSON is touched; what stood in it stays as it was.
class WardrobeBuilder {
public:
    using Json = CatalogueFile::Json;
    using ImageType = vellora::VLWardrobeEnums::ImageType;

    // The rect of the tile picture in a drawer tile, shared by the batch.
    struct PanelImage {
        std::array<double, 3> localPosition{0.0, 0.0, 0.0};
        std::array<double, 4> localRotation{0.0, 0.0, 0.0, 1.0};  // quaternion x, y, z, w
        double height = 0.0;
        double width = 0.0;
    };

    ImageType imageType = ImageType::FullDress;
    PanelImage panelImage;
    std::vector<std::string> DisplaySprites;     // one new item each
    std::vector<std::string> GameSprite;         // worn pictures by position; may be shorter, "" for none
    std::string MaskSprites;                     // one hair mask for the whole batch
    std::vector<std::string> AdditionalSprites;  // extra layers of the whole batch
    bool moveWristFrontLayer = false;
    bool shirtHaveInner = false;
    int AvailableLevel = 1;
    double PriceMultiplier = 1.0;
    // The palette colours ("main", "shade", "accent") every item of the batch is drawn with.
    std::array<std::string, 3> Colors{"#ffffff", "#ffffff", "#ffffff"};

    // Appends one item per display sprite, in order, to the catalogue's WardrobeList; its fit lists allow no
    // situation and no location and its tie flags are off, until edited.
    void AddImageDetails(Json& catalogue) const;
    // Sets every item's ID to its position in WardrobeList.
    static void SetID(Json& catalogue);
    // Reads `catalogue` as the game does, but for the ids, which a batch leaves at 0 until numbered. Throws
    // DataError naming `file` and the entry at fault.
    static void Check(const Json& catalogue, const std::string& file);
};
