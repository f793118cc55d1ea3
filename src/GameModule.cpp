// The game library's anchor unit: the game's component kinds register themselves from their own
// files; this one keeps the library non-empty while a folder is still empty.
namespace rv {
int GameModuleAnchor() { return 0; }
}  // namespace rv
