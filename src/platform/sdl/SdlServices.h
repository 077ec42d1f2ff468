#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace vintrel {

// The little the desktop's main needs of SDL besides the window, so that it includes no SDL header.

// Milliseconds since SDL started: the recording's clock.
std::uint64_t SdlMilliseconds();
// A seed that differs from run to run.
std::uint64_t FreshSeed();
// SDL's folder for the user's data of the game (made if missing); empty, with `error` set, when
// there is none.
std::filesystem::path UserDataFolder(std::string& error);

}  // namespace vintrel
