#pragma once
// The console's commands on the backend and the account:
//   backend                     where the client is connected and who is logged in:
//                               "embedded (FILE) logged-out" or "http://... logged-in ID"
//   backend wait [SECONDS]      runs frames until every call sent has its answer delivered
//   backend fail set|get KEY    the embedded backend fails the next upload (set) or
//                               download (get) of record KEY, once
//   backend put KEY TEXT        stores TEXT as the raw cloud record KEY of the logged-in
//                               account, as a tampered or older client might have
//   backend rows                the rows of the ranking list on screen, one line each:
//                               "PLACE | NAME | TIME", "*" after a highlighted one

class ScriptConsole;

class OnlineCommands {
 public:
  static void Register(ScriptConsole& console);
};
