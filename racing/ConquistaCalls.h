#pragma once
// The lap timer's calls into the achievement manager. The manager registers
// itself here when it wakes (aoRegistrarTempo forwarding to its live
// instance, chaveTarefa to its task-key builder) and clears the hooks when it
// goes; while they are empty a finished race records no task and uploads no
// achievement record.
//
// Main thread only, like everything in a scene.

#include <functional>
#include <optional>
#include <string>

class ConquistaCalls {
 public:
  using Registrar = std::function<bool(const std::string& nomeMapa, const std::string& classe, int trac, int sentido)>;
  using KeyBuilder =
      std::function<std::string(const std::string& mapa, const std::string& classe, int trac, int sentido)>;

  // Records a finished race with at least one valid lap; true when a task
  // became done.
  static inline Registrar aoRegistrarTempo;
  // The task key of a track, class, layout and direction.
  static inline KeyBuilder chaveTarefa;

  // False while no manager is registered.
  static bool AoRegistrarTempo(const std::string& nomeMapa, const std::string& classe, int trac, int sentido);
  // Empty while no manager is registered.
  static std::optional<std::string> ChaveTarefa(const std::string& mapa, const std::string& classe, int trac,
                                                int sentido);

  static void Clear();
};
