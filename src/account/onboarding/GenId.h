#pragma once
#include <cstddef>
#include <cstdint>

#include "core/data/EnumName.h"

namespace vellora {

// The genres a player may pick while onboarding; the number indexes the username word lists (all 18) and the
// bio lists (the first 15, GameCharacters to Jobs).
enum class GenId : std::int32_t {
    GameCharacters = 0,
    TVCharacters = 1,
    AnimeCharacters = 2,
    MovieCharacters = 3,
    Animals = 4,
    HarryPotterCharacters = 5,
    MusicArtists = 6,
    SportsPersonalities = 7,
    Sports = 8,
    StarWarsCharacters = 9,
    MarvelUniverseCharacters = 10,
    PopularCities = 11,
    FriendsCharacters = 12,
    FoodItems = 13,
    Jobs = 14,
    Location = 15,
    Professions = 16,
    Art = 17,
};

inline constexpr std::size_t GenIdCount = 18;
// The genres with a bio list: those below Location.
inline constexpr std::size_t BioGenreCount = 15;

// The names the data files write the genres with.
inline constexpr EnumName<GenId> GenIdNames[GenIdCount] = {
    {GenId::GameCharacters, "GameCharacters"},
    {GenId::TVCharacters, "TVCharacters"},
    {GenId::AnimeCharacters, "AnimeCharacters"},
    {GenId::MovieCharacters, "MovieCharacters"},
    {GenId::Animals, "Animals"},
    {GenId::HarryPotterCharacters, "HarryPotterCharacters"},
    {GenId::MusicArtists, "MusicArtists"},
    {GenId::SportsPersonalities, "SportsPersonalities"},
    {GenId::Sports, "Sports"},
    {GenId::StarWarsCharacters, "StarWarsCharacters"},
    {GenId::MarvelUniverseCharacters, "MarvelUniverseCharacters"},
    {GenId::PopularCities, "PopularCities"},
    {GenId::FriendsCharacters, "FriendsCharacters"},
    {GenId::FoodItems, "FoodItems"},
    {GenId::Jobs, "Jobs"},
    {GenId::Location, "Location"},
    {GenId::Professions, "Professions"},
    {GenId::Art, "Art"},
};

}  // namespace vellora
