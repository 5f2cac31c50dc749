// Placeholder so that an empty layer is still a library.
