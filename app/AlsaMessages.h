#pragma once
// The ALSA library prints its complaints (no sound card, no configuration for a device) straight to stderr,
// several lines per probe, on any machine without sound. Routing them to the debug log keeps the console
// readable: the sound backend's own warning ("the game runs silent") is the one line a player sees, and
// --verbose shows the library's lines.

namespace app {

// Installs the route when the library is present; harmless when it is not. Call before the sound opens.
void RouteAlsaMessagesToLog();

}  // namespace app
