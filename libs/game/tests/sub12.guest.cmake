# Guest code of the tests of the engine's cameras, fog, shadows, text and sprites.
