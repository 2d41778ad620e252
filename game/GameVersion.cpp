// The game library needs at least one translation unit until its first classes arrive.
namespace game {
const char* versionText() { return "0.1"; }
}  // namespace game
