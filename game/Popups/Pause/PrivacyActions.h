#pragma once
// The privacy buttons the pause and settings popups share: the policy link, and the advertising SDK's
// consent dialog for users in the consent region.

#include <string>

namespace Cube::Popups::Pause {

// Opens `link` with the platform's URL opener; an empty link is skipped with a warning.
void OpenPolicyLink(const std::string& link);
// Whether the advertising SDK places the user in the consent region (false before it has started).
bool InConsentRegion();
// Shows the SDK's consent dialog for an existing user; its answer is not used.
void ShowConsentFlow();

}  // namespace Cube::Popups::Pause
