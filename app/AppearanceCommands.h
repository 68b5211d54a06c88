#pragma once
// The console's queries on how things look and run:
//   tint NAME                               the colour a control is drawn in: its
//                                           picture's colour times its state tint, R G B A
//   material NAME body|wheels|calipers|tint what that part of car NAME is drawn with now, R G B A
//   framerate                               the target frame rate (-1: the platform's own)
//   scale NAME                              an object's own local scale, X Y Z
//   radius NAME                             the radius of the wheel collider on NAME
//   sounds [CLIP]                           sounds started (all, or with that clip)
//   vibrations                              vibrations the phone was asked for
//   drawn NAME                              where a control is drawn: pivot, scale, rectangle
//   hood NAME                               car NAME's hood camera: locked or free, height, car or world

class ScriptConsole;

class AppearanceCommands {
 public:
  static void Register(ScriptConsole& console);
};
