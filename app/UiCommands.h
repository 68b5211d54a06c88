#pragma once
// The console's commands on the interface, the same operations a player's
// touches make:
//   tap NAME                 clicks a button (or flips a toggle)
//   slider NAME VALUE        sets a slider or a scrollbar
//   dropdown NAME INDEX      picks a row of a dropdown
//   toggle NAME 0|1          switches a toggle
//   type NAME TEXT           enters the rest of the line into an input field
//   press NAME [X Y]         pointer down at canvas pixels X Y (the middle of
//                            NAME when left out); NAME must be what is hit there
//   drag NAME X Y            moves the pointer pressed on NAME to X Y
//   release NAME X Y         lifts the pointer pressed on NAME at X Y
// A control that is inactive, disabled or not interactable cannot be
// operated: the command prints an error and nothing happens.
// Queries: text NAME, interactable NAME, color NAME, value NAME.

#include "engine/Object.h"
#include "engine/SceneObject.h"

class ScriptConsole;

class UiCommands {
 public:
  explicit UiCommands(ScriptConsole& console);

 private:
  void AddActions();
  void AddPointer();
  void AddQueries();

  ScriptConsole& console_;
  // What the console's pointer went down on, for drag and release.
  engine::Ref<engine::SceneObject> pressed_;
};
