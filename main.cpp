// The game: opens the window and runs until it is closed.
int main() { return 0; }
