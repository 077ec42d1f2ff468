/*
 * Builds the page's recorder from the seed, first scene and settings' address.
 */
#include "PageRecording.h"

namespace vintrel {

PageRecording::PageRecording(std::uint64_t seed, std::string_view firstScene, const SettingsStore& settings)
    : recorder_(seed, firstScene, "the web page, window.vintrelRecording()", &settings) {}

}  // namespace vintrel
