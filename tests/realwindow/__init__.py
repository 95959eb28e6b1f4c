"""The real-window tests' shared parts: a private window system with the game in it, the checks
that wait on it, the screens told apart in a picture, and the drag."""
