// The game library needs one source until the boot object lands.
namespace game_placeholder {}
