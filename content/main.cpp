// The content generator: writes the game's pictures, sounds, music and data files.
int main() { return 0; }
