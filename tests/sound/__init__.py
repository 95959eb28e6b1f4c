"""The sound tests' shared parts: a private sound server that records the game, and what a
recording holds."""
