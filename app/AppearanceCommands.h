#pragma once
// The console's queries on how things look and run:
//   tint NAME                               the colour a control is drawn in: its
//                                           picture's colour times its state tint, R G B A
//   material NAME body|wheels|calipers|tint what that part of car NAME is drawn with now, R G B A
//   framerate                               the target frame rate (-1: the platform's own)

class ScriptConsole;

class AppearanceCommands {
 public:
  static void Register(ScriptConsole& console);
};
