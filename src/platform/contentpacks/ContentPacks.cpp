/*
 * Builds the default service with an empty folder path, at which the LocalContentPacks constructor
 * returns early.
 */
#include "platform/contentpacks/ContentPacks.h"

#include "platform/contentpacks/LocalContentPacks.h"

namespace platform {

std::shared_ptr<ContentPacks> ContentPacks::MakeDefault() { return std::make_shared<LocalContentPacks>(""); }

}  // namespace platform
