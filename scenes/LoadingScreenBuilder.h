#pragma once
// The loading screen of a scene: its own canvas above everything else, the
// visual root `tela` (hidden until a load or a busy wait shows it) with the
// background images, the vignette, the progress bar and its label, the spinner
// and the account operations' waiting text.

class LoadingScreenBarSystem;

class LoadingScreenBuilder {
 public:
  // Drawn above every other canvas of a scene.
  static constexpr int kSortingOrder = 100;

  // `inicial` makes it the boot scene's loader, which opens the menu at once.
  static LoadingScreenBarSystem& Build(bool inicial);
};
