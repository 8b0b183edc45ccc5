// Filled by the screens of this folder.
