/*
 * Puts the backend client and the ranking list under one console command, whose first argument
 * picks the action; with no argument it prints the status. Waiting for an answer means running
 * game frames in a loop until it has come or a real-time limit has passed. The client is looked up
 * for each command from the console's current engine, so no reference to it is kept between
 * commands.
 */
#include "app/OnlineCommands.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/ConsoleError.h"
#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "online/NuvemManager.h"
#include "online/OnlineRules.h"
#include "services/BackendClient.h"
#include "services/EmbeddedTransport.h"

namespace {

constexpr const char* kUsage = "backend [wait [SECONDS] | fail set|get KEY | put KEY TEXT | rows]";

void Status(services::BackendClient& client, ScriptConsole::Output& out) {
  out.push_back(client.transport().where() +
                (client.loggedIn() ? " logged-in " + client.playerId() : std::string(" logged-out")));
}

void Wait(ScriptConsole& console, services::BackendClient& client, const ConsoleLine& line) {
  line.expectArguments(1, 2, "backend wait [SECONDS]");
  // The action word counts as an argument, so two arguments mean that SECONDS was given; otherwise
  // the limit is 10 seconds.
  const float limit = line.argumentCount() == 2 ? line.floatArgument(1) : 10.0F;
  if (limit < 0) throw ConsoleError("a time cannot be negative");
  // A server's answers come in real time; the embedded ones by the next frame.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(limit);
  // With nothing pending this returns at once, whatever the limit. The deadline is tested between
  // frames, so one slow frame can run past it.
  while (client.transport().pending() > 0) {
    if (std::chrono::steady_clock::now() > until) throw ConsoleError("the backend did not answer in time");
    console.RunFrames(1);
    // Where no manager hands the answers over, the console does.
    if (NuvemManager::Instance.get() == nullptr) client.Deliver(console.engine().time().frameCount);
    // Pending is asked again so that no sleep follows the last answer; the short pause keeps the
    // loop from spinning while a server works.
    if (client.transport().pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Stores a raw record and waits for the backend's answer, so a refusal is
// this command's error line.
void Put(ScriptConsole& console, services::BackendClient& client, const ConsoleLine& line) {
  // Argument 0 is the word put, so KEY is argument 1 and TEXT starts at argument 2.
  if (line.argumentCount() < 3) throw ConsoleError("usage: backend put KEY TEXT");
  if (!client.loggedIn()) throw ConsoleError("nobody is logged in");
  // The callbacks share ownership of both values because a timeout throws out of this function
  // while the call may still be open. A late answer then writes to memory that still exists, which
  // references to locals would not give.
  auto answered = std::make_shared<bool>(false);
  auto refusal = std::make_shared<std::string>();
  client.StoreRecords(
      {{line.argument(1), line.rest(2)}}, [answered] { *answered = true; },
      [answered, refusal](const services::BackendError& error) {
        *answered = true;
        *refusal = OnlineRules::ErrorText(error);
        // An empty refusal means success further down, so an error that has no player text falls
        // back to its report.
        if (refusal->empty()) *refusal = error.Report();
      });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // This waits for its own answer, not for pending to reach zero, so other open calls do not hold
  // the command up.
  while (!*answered) {
    if (std::chrono::steady_clock::now() > until) throw ConsoleError("the backend did not answer in time");
    console.RunFrames(1);
    if (NuvemManager::Instance.get() == nullptr) client.Deliver(console.engine().time().frameCount);
    if (!*answered) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!refusal->empty()) throw ConsoleError(*refusal);
}

void Rows(ScriptConsole::Output& out) {
  NuvemManager* manager = NuvemManager::Instance.get();
  if (manager == nullptr) throw ConsoleError("no account manager in this scene");
  for (engine::SceneObject* row : manager->Rows()) {
    std::string printed;
    bool highlighted = false;
    // Children without a Text are skipped and the rest joined in order: labels 1, Ana and 01:20
    // print as "1 | Ana | 01:20". The flag is set anew by each label, so the last one decides on
    // the star.
    for (engine::Transform* child : row->transform().children()) {
      if (const engine::Text* label = child->sceneObject().Find<engine::Text>()) {
        printed += (printed.empty() ? "" : " | ") + label->text;
        highlighted = label->color == NuvemManager::kHighlight;
      }
    }
    out.push_back(printed + (highlighted ? " *" : ""));
  }
}

}  // namespace

void OnlineCommands::Register(ScriptConsole& console) {
  console.Add("backend", kUsage, "the backend client: status, waiting, faults, raw records, the ranking rows",
              [&console](const ConsoleLine& line, ScriptConsole::Output& out) {
                services::BackendClient& client = services::BackendClient::Of(console.engine());
                if (line.argumentCount() == 0) {
                  Status(client, out);
                  return;
                }
                const std::string& action = line.argument(0);
                if (action == "wait") {
                  Wait(console, client, line);
                } else if (action == "fail") {
                  line.expectArguments(3, 3, "backend fail set|get KEY");
                  services::EmbeddedTransport* embedded = client.embedded();
                  // The faults are injected in the embedded transport itself, so a client
                  // connected any other way has nothing to take the order.
                  if (embedded == nullptr) throw ConsoleError("only the embedded backend can be told to fail");
                  const std::string& which = line.argument(1);
                  if (which == "set") {
                    embedded->FailNextUpload(line.argument(2));
                  } else if (which == "get") {
                    embedded->FailNextDownload(line.argument(2));
                  } else {
                    throw ConsoleError("'" + which + "' is neither set nor get");
                  }
                } else if (action == "put") {
                  Put(console, client, line);
                } else if (action == "rows") {
                  line.expectArguments(1, 1, "backend rows");
                  Rows(out);
                } else {
                  throw ConsoleError(std::string("usage: ") + kUsage);
                }
              });
}
