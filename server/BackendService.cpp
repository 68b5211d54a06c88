/*
 * Answers the game's API calls from a store: accounts and sessions, password recovery by mailed
 * link, player records and lap boards. Handle is the way in; it limits the body size, decides
 * whether the call needs the service's mutex, turns exceptions into a 500 answer, and passes the
 * call to Route or directly to the board and statistics methods. Operations that need a login turn
 * the bearer token into a Session through SessionOf before they act. Recent failed logins per
 * address are kept in memory and touched only with the mutex held; accounts, sessions, records and
 * scores go through the store.
 */
#include "server/BackendService.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/Secrets.h"

namespace backend {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxEmail = 254;
// Names are measured in code points, while e-mail, password and record key limits are in bytes:
// "ação" counts as 4 in a name but takes 6 bytes.
constexpr std::size_t kMinName = 3;
constexpr std::size_t kMaxName = 25;
constexpr std::size_t kMinPassword = 6;
// Login applies this limit too, so an overlong password is refused before any hashing is done on
// it.
constexpr std::size_t kMaxPassword = 128;
constexpr std::size_t kMaxRecordKey = 64;
constexpr std::size_t kMaxRecordsPerCall = 32;
constexpr std::size_t kMaxKeysPerCall = 32;
constexpr std::size_t kMaxStatisticsPerCall = 10;
// In seconds, the unit Now returns.
constexpr std::int64_t kHour = 3600;

// dump throws if a string is not valid UTF-8; the catch in Handle turns that into a 500.
ApiResponse Answer(const json& body, int status = 200) { return ApiResponse{.status = status, .body = body.dump()}; }

// The details member is left out altogether when null, so a client has to treat it as optional.
ApiResponse Fail(int status, const std::string& code, const std::string& message, json details = nullptr) {
  json body = {{"error", code}, {"message", message}};
  if (!details.is_null()) body["details"] = std::move(details);
  return Answer(body, status);
}

// The field name becomes a key whose value is a list of messages, even though one message is given
// here.
ApiResponse FieldFail(const std::string& field, const std::string& message) {
  return Fail(400, "InvalidParams", "Invalid input parameters", json{{field, json::array({message})}});
}

// Title and inner go into the page unescaped, so text that came from a caller must pass through
// HtmlEscape first, as RecoveryPage does.
ApiResponse Page(int status, const std::string& title, const std::string& inner) {
  return ApiResponse{.status = status,
                     .body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                             "</title></head><body><h1>" + title + "</h1>" + inner + "</body></html>",
                     .contentType = "text/html; charset=utf-8"};
}

// Code points of a UTF-8 text; nullopt when it is not valid UTF-8 or holds a
// control character.
std::optional<std::size_t> PrintableLength(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    // Tested on the first byte of each character. Bytes from 0x80 up are no controls here and go
    // on to the sequence check.
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    if (c >= 0x80) {
      // The high bits of the first byte tell how many bytes follow: 0xC3 masked with 0xE0 gives
      // 0xC0, so one more. A continuation byte in first place, such as 0xA9, fits no pattern and
      // the text is refused.
      if ((c & 0xE0) == 0xC0) {
        extra = 1;
      } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
      } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
      } else {
        return std::nullopt;
      }
      // Stops a sequence cut off by the end of the text before its bytes are read. A two-byte
      // character at index 0 needs size 2: 0 + 1 >= 1 fails for a text of one byte.
      if (i + extra >= text.size()) return std::nullopt;
      for (std::size_t k = 1; k <= extra; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
      }
    }
    // Steps over the whole sequence, so a character of several bytes adds one to the count.
    i += extra + 1;
    ++count;
  }
  return count;
}

// An address of the form local@domain.tld: one "@", no blanks or controls
// (which also keeps it from adding lines to an e-mail's header).
bool LooksLikeEmail(const std::string& email) {
  if (email.empty() || email.size() > kMaxEmail) return false;
  const std::size_t at = email.find('@');
  // The "@" may not come first, and a second search from the next position rejects another one.
  if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  const std::string domain = email.substr(at + 1);
  const std::size_t dot = domain.rfind('.');
  // The last dot of the domain needs text on both sides: in "b.c" it is at 1 and 2 < 3 passes,
  // while "b." and ".com" fail.
  if (dot == std::string::npos || dot == 0 || dot + 1 >= domain.size()) return false;
  for (const char c : email) {
    // Without the cast, a byte above 0x7F could be negative where char is signed and would be
    // refused as a control character.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '<' || c == '>' || c == '"' || c == ',' || c == ';') return false;
  }
  return true;
}

bool IsRecordKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxRecordKey) return false;
  for (const char c : key) {
    // isalnum is defined for unsigned char values and EOF; a negative char would be undefined
    // behaviour, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// A shape test used before hashing or asking the store, so a malformed bearer or link token costs
// no lookup.
bool IsHexToken(const std::string& token) {
  if (token.size() != 64) return false;
  for (const char c : token) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The JSON object of a body, or nullopt.
std::optional<json> ObjectBody(const std::string& body) {
  // The false turns parse exceptions off: malformed text gives a discarded value, which is no
  // object, so it ends up the same as a valid array or number.
  json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

// The pointer leads into the body's own string and is valid only while that json lives unchanged.
// A missing member and one of another type both give null.
const std::string* TextMember(const json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

// A number written with a fraction, such as 5.0, is parsed as floating point and counts as no
// integer here.
std::optional<std::int64_t> IntMember(const json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

json EntryJson(const BoardEntry& e) {
  return json{{"position", e.position}, {"displayName", e.displayName}, {"value", e.value}, {"playerId", e.playerId}};
}

// Goes through the input once, so the ampersands it writes are not escaped again. Quote marks are
// covered because the result is placed inside an attribute value.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

BackendService::BackendService(std::unique_ptr<BackendStore> store, ServiceSettings settings)
    : store_(std::move(store)), settings_(std::move(settings)) {
  // A clock given in the settings is kept; without one, the system clock in whole seconds since
  // the epoch is used. After this, Now can call it without a check.
  if (!settings_.now) {
    settings_.now = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
}

std::int64_t BackendService::Now() const { return settings_.now(); }

ApiResponse BackendService::Handle(const ApiRequest& request) {
  // Checked before locking and parsing, so an oversized body holds up no other call.
  if (request.body.size() > settings_.maximumBodyBytes) {
    return Fail(413, "BodyTooLarge", "The request is too large");
  }
  try {
    // The boards are read, and laps posted, beside every other call where
    // the store lets them: they touch only its reads apart and its boards.
    const bool board =
        request.method == "POST" && (request.path == "/v1/leaderboard" || request.path == "/v1/leaderboard/around");
    const bool statistics = request.method == "POST" && request.path == "/v1/statistics";
    // Reads apart are needed in both cases; statistics need score writes apart as well. A store
    // with the first but not the second serves boards without the mutex and still locks for
    // statistics.
    const bool apart = store_->readsApart() && (board || (statistics && store_->scoresWriteApart()));
    // Created unlocked because Statistics takes it by reference and must find a lock object
    // whether or not it is held.
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!apart) lock.lock();
    // Repeats Route's login check because these calls bypass Route. They may run without the
    // mutex, so nothing reached from here may use the service's own changing members, such as
    // addressFailures_.
    if (board) {
      const std::optional<Session> session = SessionOf(request);
      if (!session) return Fail(401, "NotLoggedIn", "You must be logged in");
      return request.path == "/v1/leaderboard" ? Leaderboard(request) : LeaderboardAround(*session, request);
    }
    if (statistics) {
      const std::optional<Session> session = SessionOf(request);
      if (!session) return Fail(401, "NotLoggedIn", "You must be logged in");
      return Statistics(*session, request, lock);
    }
    return Route(request);
  } catch (const std::exception&) {
    // The database's own text stays in the server; the caller learns only
    // that nothing was done.
    return Fail(500, "InternalError", "The server could not complete the request");
  }
}

// Runs with the mutex held. Operations that work without a login, or check it in their own way,
// are matched first; the rest share one session check.
ApiResponse BackendService::Route(const ApiRequest& request) {
  const std::string& path = request.path;
  if (request.method == "GET") {
    if (path == "/v1/recovery/page") return RecoveryPage(request);
    return Fail(404, "NotFound", "No such operation");
  }
  if (request.method != "POST") return Fail(405, "MethodNotAllowed", "Use POST");
  if (path == "/v1/register") return Register(request);
  if (path == "/v1/login") return Login(request);
  if (path == "/v1/recovery") return Recovery(request);
  if (path == "/v1/recovery/reset") return RecoveryReset(request);
  if (path == "/api/DeleteAccount") return DeleteAccount(request);

  const bool known = path == "/v1/logout" || path == "/v1/data/set" || path == "/v1/data/get" ||
                     path == "/v1/statistics" || path == "/v1/leaderboard" || path == "/v1/leaderboard/around";
  // Comes before the session check, so a mistyped path gets 404 rather than a misleading demand to
  // log in.
  if (!known) return Fail(404, "NotFound", "No such operation");
  const std::optional<Session> session = SessionOf(request);
  if (!session) return Fail(401, "NotLoggedIn", "You must be logged in");
  if (path == "/v1/logout") return Logout(*session);
  if (path == "/v1/data/set") return SetData(*session, request);
  if (path == "/v1/data/get") return GetData(*session, request);
  if (path == "/v1/leaderboard") return Leaderboard(request);
  // The fall-through case is the board around the player; statistics are on the known list but
  // Handle has answered them already. A path added to that list needs its own branch above, or it
  // would be answered from here.
  return LeaderboardAround(*session, request);
}

std::optional<BackendService::Session> BackendService::SessionOf(const ApiRequest& request) const {
  // Works in three steps: token shape, then hash to account id at the current time, then id to
  // account. Failure at any step gives nullopt without saying which.
  if (!IsHexToken(request.bearer)) return std::nullopt;
  const std::string hash = Secrets::TokenHash(request.bearer);
  const std::optional<std::int64_t> id = store_->SessionAccount(hash, Now());
  if (!id) return std::nullopt;
  std::optional<Account> account = store_->AccountById(*id);
  if (!account) return std::nullopt;
  // The hash goes along so that Logout can remove exactly the session that made the call.
  return Session{.account = std::move(*account), .tokenHash = hash};
}

// The store receives only the token's hash. The token itself exists in the return value alone, so
// it must reach the player in this answer; it cannot be looked up later.
std::string BackendService::NewSession(const Account& account) {
  std::string token = Secrets::RandomToken();
  store_->AddSession(Secrets::TokenHash(token), account.id, Now() + settings_.sessionSeconds);
  return token;
}

// ---- accounts

ApiResponse BackendService::Register(const ApiRequest& request) {
  const std::optional<json> body = ObjectBody(request.body);
  if (!body) return Fail(400, "BadRequest", "The body must be a JSON object");
  const std::string* email = TextMember(*body, "email");
  const std::string* password = TextMember(*body, "password");
  const std::string* name = TextMember(*body, "name");
  // The fields are checked in the order e-mail, name, password, and the first bad one ends the
  // call, so an answer names a single field.
  if (email == nullptr || !LooksLikeEmail(*email)) return FieldFail("Email", "Email address is not valid.");
  const std::optional<std::size_t> nameLength = name != nullptr ? PrintableLength(*name) : std::nullopt;
  if (!nameLength || *nameLength < kMinName || *nameLength > kMaxName) {
    return FieldFail("Username", "User name must be between 3 and 25 characters.");
  }
  if (password == nullptr || password->size() < kMinPassword || password->size() > kMaxPassword) {
    return FieldFail("Password", "Password must be between 6 and 128 characters.");
  }
  Account account{.playerId = Secrets::RandomToken().substr(0, 16),
                  .email = *email,
                  .displayName = *name,
                  .passwordHash = Secrets::HashPassword(*password)};
  // An empty hash means no hash could be made; leaving here keeps an account without a usable
  // password out of the store.
  if (account.passwordHash.empty()) return Fail(503, "Busy", "The server is busy; try again later");
  // Whether the address is taken is left to the insert itself, so there is no gap between a check
  // and the write.
  if (!store_->AddAccount(account, Now())) {
    return FieldFail("Email", "Email address already exists.");
  }
  // The local copy never had its id set, and NewSession needs it, so the account is read back.
  account = *store_->AccountByEmail(*email);
  const std::string token = NewSession(account);
  return Answer({{"playerId", account.playerId}, {"sessionToken", token}, {"displayName", account.displayName}});
}

bool BackendService::AddressMayTry(const std::string& peer) {
  // Uses find rather than the index operator, so that asking about an address does not create an
  // entry for it.
  const auto it = addressFailures_.find(peer);
  if (it == addressFailures_.end()) return true;
  std::deque<std::int64_t>& times = it->second;
  // Times are appended as they happen, so the oldest is in front and dropping from there is
  // enough. With Now at 10000 the bound is 6400: a failure at 6400 goes, one at 6401 still counts.
  const std::int64_t since = Now() - kHour;
  while (!times.empty() && times.front() <= since) times.pop_front();
  // Worked out before the erase below, which destroys the deque that times refers to.
  const bool may = static_cast<int>(times.size()) < settings_.failedLoginsPerAddressHour;
  // An address whose failures are all older than an hour is forgotten.
  if (times.empty()) addressFailures_.erase(it);
  return may;
}

// Called for refused credentials, not for attempts turned away by a limit, so trying while locked
// out does not prolong the lock.
void BackendService::AddressFailed(const std::string& peer) { addressFailures_[peer].push_back(Now()); }

ApiResponse BackendService::Login(const ApiRequest& request) {
  const std::optional<json> body = ObjectBody(request.body);
  if (!body) return Fail(400, "BadRequest", "The body must be a JSON object");
  const std::string* email = TextMember(*body, "email");
  const std::string* password = TextMember(*body, "password");
  if (email == nullptr || password == nullptr || password->size() > kMaxPassword) {
    return Fail(400, "BadRequest", "E-mail and password are required");
  }
  // Both limits give this same answer, so the caller cannot tell whether the address or the
  // account reached its limit.
  const ApiResponse locked = Fail(429, "TooManyAttempts", "Too many failed logins; try again in an hour");
  // The address limit comes first because it needs neither a store lookup nor hashing.
  if (!AddressMayTry(request.peer)) return locked;
  // A malformed address takes the path of an unknown one, so it too costs a hash and counts as a
  // failure.
  const std::optional<Account> account = LooksLikeEmail(*email) ? store_->AccountByEmail(*email) : std::nullopt;
  // An unknown address and a wrong password get the same answer, after the
  // same work.
  const ApiResponse refused = Fail(401, "InvalidEmailOrPassword", "Invalid e-mail address or password");
  if (!account) {
    Secrets::VerifyNothing(*password);
    AddressFailed(request.peer);
    return refused;
  }
  // Tested before the password, so a locked account refuses even the right one until enough
  // failures are older than an hour.
  if (store_->FailedLoginsSince(account->id, Now() - kHour) >= settings_.failedLoginsPerAccountHour) return locked;
  if (!Secrets::VerifyPassword(account->passwordHash, *password)) {
    // A wrong password counts twice, against the account and against the address; an unknown
    // e-mail has just the address to count against.
    store_->AddFailedLogin(account->id, Now());
    AddressFailed(request.peer);
    return refused;
  }
  // Earlier failures are not cleared by a success here; they stop counting as they leave the
  // window of an hour.
  const std::string token = NewSession(*account);
  return Answer(
      {{"playerId", account->playerId}, {"sessionToken", token}, {"profile", {{"displayName", account->displayName}}}});
}

ApiResponse BackendService::Recovery(const ApiRequest& request) {
  const std::optional<json> body = ObjectBody(request.body);
  if (!body) return Fail(400, "BadRequest", "The body must be a JSON object");
  const std::string* email = TextMember(*body, "email");
  const std::string* titleId = TextMember(*body, "titleId");
  // Checked before the e-mail, so a call for another title learns nothing about the address
  // format.
  if (titleId == nullptr || !Secrets::SameText(*titleId, settings_.titleId)) {
    return Fail(400, "UnknownTitle", "Unknown title");
  }
  if (email == nullptr || !LooksLikeEmail(*email)) return FieldFail("Email", "Email address is not valid.");
  // A known and an unknown address get the same answer.
  const std::optional<Account> account = store_->AccountByEmail(*email);
  // With no outbox set, no token is made and nothing is written, yet the answer stays the same.
  if (account && !settings_.outbox.empty()) {
    const std::string token = Secrets::RandomToken();
    // As with sessions, the store gets the hash, and the token itself goes into the message alone.
    store_->AddRecovery(Secrets::TokenHash(token), account->id, Now() + settings_.recoverySeconds);
    std::error_code ec;
    // The form with an error code does not throw, so trouble with the folder does not become a 500
    // that would give away a known address.
    std::filesystem::create_directories(settings_.outbox, ec);
    // The file name is ours, never the caller's text.
    const std::filesystem::path file =
        settings_.outbox / (std::to_string(Now()) + "-" + Secrets::RandomToken().substr(0, 12) + ".eml");
    std::ofstream out(file);
    // Header lines end in CR LF, and the empty line after Content-Type separates them from the
    // text.
    out << "To: " << account->email << "\r\n"
        << "Subject: Autodromo password recovery\r\n"
        << "Content-Type: text/plain; charset=utf-8\r\n\r\n"
        << "Someone asked to set a new password for this account.\r\n"
        << "Open this link within an hour to choose one; it works once:\r\n"
        << settings_.publicUrl << "/v1/recovery/page?token=" << token << "\r\n"
        << "If it was not you, ignore this message.\r\n";
    out.flush();
  }
  return Answer(json::object());
}

// Shows the form without asking the store about the token, so opening the link does not use it up;
// RecoveryReset does that when the form is sent.
ApiResponse BackendService::RecoveryPage(const ApiRequest& request) {
  const auto it = request.query.find("token");
  if (it == request.query.end() || !IsHexToken(it->second)) {
    return Page(400, "Link not valid", "<p>This link is not valid.</p>");
  }
  return Page(200, "New password",
              "<form method=\"post\" action=\"/v1/recovery/reset\">"
              "<input type=\"hidden\" name=\"token\" value=\"" +
                  HtmlEscape(it->second) +
                  "\"><label>New password <input type=\"password\" name=\"password\" minlength=\"6\" "
                  "maxlength=\"128\" required></label> <button type=\"submit\">Save</button></form>");
}

ApiResponse BackendService::RecoveryReset(const ApiRequest& request) {
  // Both values are read from query, so whatever carries the call has to put the fields of the
  // posted form there.
  const auto token = request.query.find("token");
  const auto password = request.query.find("password");
  if (token == request.query.end() || !IsHexToken(token->second) || password == request.query.end()) {
    return Page(400, "Link not valid", "<p>This link is not valid.</p>");
  }
  // Must come before TakeRecovery: a password of the wrong length then leaves the token unused and
  // the same link can be opened again.
  if (password->second.size() < kMinPassword || password->second.size() > kMaxPassword) {
    return Page(400, "New password", "<p>The password must have 6 to 128 characters. Open the link again.</p>");
  }
  // From here on the link is spent, whatever follows. That is why a failed hash below asks for a
  // new link instead of another try.
  const std::optional<std::int64_t> id = store_->TakeRecovery(Secrets::TokenHash(token->second), Now());
  if (!id) return Page(400, "Link not valid", "<p>This link has expired or was already used.</p>");
  const std::string hash = Secrets::HashPassword(password->second);
  if (hash.empty()) return Page(503, "Try again", "<p>The server is busy; ask for a new link.</p>");
  store_->SetPasswordHash(*id, hash);
  // Whoever knew the old password loses the sessions it opened.
  store_->RemoveSessionsOf(*id);
  return Page(200, "Password changed", "<p>Your new password is set. Log in with it in the game.</p>");
}

ApiResponse BackendService::Logout(const Session& session) {
  // Ends this session alone; others of the same account go on.
  store_->RemoveSession(session.tokenHash);
  return Answer(json::object());
}

ApiResponse BackendService::DeleteAccount(const ApiRequest& request) {
  const auto code = request.query.find("code");
  // An empty deletionCode in the settings switches the operation off, and the test comes first so
  // that an empty code in the request can never match it.
  if (settings_.deletionCode.empty() || code == request.query.end() ||
      !Secrets::SameText(code->second, settings_.deletionCode)) {
    return Fail(403, "Forbidden", "Access code not valid");
  }
  const std::optional<json> body = ObjectBody(request.body);
  const std::string* titleId = body ? TextMember(*body, "titleId") : nullptr;
  const std::string* nuvemId = body ? TextMember(*body, "nuvemId") : nullptr;
  // The size is read only when both members were found, which also means there is a body. Exactly
  // two members are accepted, so an extra one is refused.
  if (titleId == nullptr || nuvemId == nullptr || body->size() != 2) {
    return Fail(400, "BadRequest", "The body must be {\"titleId\": \"...\", \"nuvemId\": \"...\"}");
  }
  if (!Secrets::SameText(*titleId, settings_.titleId)) return Fail(400, "UnknownTitle", "Unknown title");
  const std::optional<Session> session = SessionOf(request);
  if (!session) {
    // The same deletion asked again, with the session it was made with.
    if (IsHexToken(request.bearer)) {
      // Once the account is gone SessionOf finds nothing, so the store is asked whose session this
      // was. A repeat after a lost answer then reports success, provided it names the same player.
      const std::optional<std::string> gone = store_->DeletedSessionPlayer(Secrets::TokenHash(request.bearer), Now());
      if (gone && *gone == *nuvemId) return Answer({{"deleted", true}});
    }
    return Fail(401, "NotLoggedIn", "You must be logged in");
  }
  // A session deletes its own account and no other.
  if (session->account.playerId != *nuvemId) return Fail(403, "Forbidden", "You may delete only your own account");
  store_->RemoveAccount(session->account.id);
  return Answer({{"deleted", true}});
}

// ---- records

ApiResponse BackendService::SetData(const Session& session, const ApiRequest& request) {
  const std::optional<json> body = ObjectBody(request.body);
  // Without a body this is an empty iterator, which must not be compared; the test for the body
  // comes first in the condition below and prevents that.
  const auto records = body ? body->find("records") : json::const_iterator();
  if (!body || records == body->end() || !records->is_object() || records->empty() ||
      records->size() > kMaxRecordsPerCall) {
    return Fail(400, "BadRequest", "records must be an object of 1 to 32 texts");
  }
  // Entries are gathered here and written together at the end, so one bad entry refuses the whole
  // call and leaves the stored records as they were.
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : records->items()) {
    if (!IsRecordKey(key)) return FieldFail("Keys", "A record key is 1 to 64 letters, digits or _.");
    // This table is both the list of permitted names and their size limits in bytes; a new record
    // has to be added to it before it can be saved or read.
    const auto kept = settings_.recordBytes.find(key);
    if (kept == settings_.recordBytes.end()) return FieldFail(key, "This game keeps no record of that name.");
    if (!value.is_string()) return FieldFail(key, "A record value must be a text.");
    // Looks at the text in place, so an oversized value is refused before it is copied. A value of
    // exactly the limit passes.
    if (value.get_ptr<const std::string*>()->size() > kept->second) {
      return Fail(413, "RecordTooLarge",
                  "The record " + key + " is larger than " + std::to_string(kept->second) + " bytes");
    }
    values[key] = value.get<std::string>();
  }
  store_->SetRecords(session.account.id, values);
  return Answer(json::object());
}

ApiResponse BackendService::GetData(const Session& session, const ApiRequest& request) {
  const std::optional<json> body = ObjectBody(request.body);
  if (!body) return Fail(400, "BadRequest", "The body must be a JSON object");
  // playerId is optional. It never chooses whose records are read; a differing one just refuses
  // the call.
  if (const std::string* playerId = TextMember(*body, "playerId");
      playerId != nullptr && *playerId != session.account.playerId) {
    return Fail(403, "Forbidden", "You may read only your own records");
  }
  // Stays empty when the keys member is absent and when its list is empty, so the store sees no
  // difference between the two.
  std::vector<std::string> keys;
  if (const auto it = body->find("keys"); it != body->end()) {
    if (!it->is_array() || it->size() > kMaxKeysPerCall) return Fail(400, "BadRequest", "keys must be a list");
    for (const json& key : *it) {
      if (!key.is_string() || !IsRecordKey(key.get<std::string>())) {
        return FieldFail("Keys", "A record key is 1 to 64 letters, digits or _.");
      }
      if (!settings_.recordBytes.contains(key.get<std::string>())) {
        return FieldFail(key.get<std::string>(), "This game keeps no record of that name.");
      }
      keys.push_back(key.get<std::string>());
    }
  }
  // Starts as an object so that a player without records gets {} and not null.
  json out = json::object();
  for (const auto& [key, value] : store_->Records(session.account.id, keys)) out[key] = value;
  return Answer({{"records", out}});
}

// ---- statistics and boards

std::optional<double> BackendService::BoardMinimumLap(const std::string& name) const {
  // Takes a board name apart from the back: optional class, direction, layout letter, circuit.
  // "XAOriginalClasseB" loses "ClasseB", leaving "XAOriginal" with size 10 and suffix 8; index 10
  // - 8 - 1 = 1 is layout A and the circuit is "X". The other methods also use it to test whether
  // a board exists, nullopt meaning no.
  std::string base = name;
  char carClass = 0;
  if (const std::size_t classe = name.rfind("Classe"); classe != std::string::npos) {
    // The 6 is the length of "Classe". Exactly one letter of the five classes must follow; a name
    // without a class keeps carClass at 0.
    const std::string letter = name.substr(classe + 6);
    if (letter.size() != 1 || std::string("DCBAS").find(letter[0]) == std::string::npos) return std::nullopt;
    carClass = letter[0];
    base = name.substr(0, classe);
  }
  for (const char* direction : {"Original", "Invertido"}) {
    const std::string suffix = direction;
    // The extra 1 is for the layout letter, and the base must be longer still, so that at least
    // one character is left for the circuit.
    if (base.size() <= suffix.size() + 1 || base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const char layout = base[base.size() - suffix.size() - 1];
    if (layout != 'A' && layout != 'B' && layout != 'C') return std::nullopt;
    return settings_.MinimumLapSeconds(base.substr(0, base.size() - suffix.size() - 1), layout, carClass);
  }
  return std::nullopt;
}

ApiResponse BackendService::Statistics(const Session& session, const ApiRequest& request,
                                       std::unique_lock<std::mutex>& lock) {
  const std::optional<json> body = ObjectBody(request.body);
  const auto list = body ? body->find("statistics") : json::const_iterator();
  if (!body || list == body->end() || !list->is_array() || list->empty() || list->size() > kMaxStatisticsPerCall) {
    return Fail(400, "BadRequest", "statistics must be a list of 1 to 10 {name, value}");
  }
  // Filled completely before anything is written, so one impossible lap refuses the whole list.
  std::vector<ScoreWrite> updates;
  for (const json& item : *list) {
    const std::string* name = item.is_object() ? TextMember(item, "name") : nullptr;
    const std::optional<std::int64_t> value = item.is_object() ? IntMember(item, "value") : std::nullopt;
    if (name == nullptr || !value) return Fail(400, "BadRequest", "each statistic is {name, value}");
    const std::optional<double> fastest = BoardMinimumLap(*name);
    if (!fastest) return FieldFail("StatisticName", "Unknown statistic.");
    // A lap is stored as minus its milliseconds: a value must be negative,
    // and no car of the board's class can drive round the layout faster than
    // its shortest line at the class's top speed.
    const double ms = -static_cast<double>(*value);
    // Rounding down allows for limits that are no whole millisecond: 61.2345 s is 61234.5 ms, so a
    // lap of 61234 passes and 61233 does not. Both ends of the range are allowed.
    if (ms < std::floor(*fastest * 1000.0) || ms > settings_.maximumLapSeconds * 1000.0) {
      return FieldFail("StatisticValue", "The value is not a possible lap time.");
    }
    updates.push_back(ScoreWrite{.board = *name, .value = *value});
  }
  // Read before the lock may be released, and one time serves the whole list.
  const std::int64_t now = Now();
  // The write waits for the disk: meanwhile other calls go on, and other
  // players' statistics join the same write.
  if (lock.owns_lock() && store_->scoresWriteApart()) lock.unlock();
  // With the mutex free, the account can be deleted between the session check and this write. A
  // refusal by the store is therefore answered like a missing login.
  if (!store_->SubmitScores(session.account.id, updates, now)) {
    return Fail(401, "NotLoggedIn", "You must be logged in");
  }
  return Answer(json::object());
}

// Takes no session because the page is the same for all players; both callers have checked the
// login already.
ApiResponse BackendService::Leaderboard(const ApiRequest& request) {
  const std::optional<json> body = ObjectBody(request.body);
  const std::string* name = body ? TextMember(*body, "name") : nullptr;
  // -1 stands for a missing or malformed number.
  const std::int64_t start = body ? IntMember(*body, "start").value_or(-1) : -1;
  const std::int64_t count = body ? IntMember(*body, "count").value_or(-1) : -1;
  // The upper limit on start keeps it within int for the cast below, and kBoardPage does the same
  // for count.
  if (name == nullptr || start < 0 || start > 100000000 || count < 1 || count > kBoardPage) {
    return Fail(400, "BadRequest", "name, start (0 or more) and count (1 to 50) are required");
  }
  // Just the existence of the board matters here; the minimum lap itself is not used.
  if (!BoardMinimumLap(*name)) return FieldFail("StatisticName", "Unknown statistic.");
  json entries = json::array();
  for (const BoardEntry& e : store_->Board(*name, static_cast<int>(start), static_cast<int>(count))) {
    entries.push_back(EntryJson(e));
  }
  return Answer({{"entries", entries}});
}

ApiResponse BackendService::LeaderboardAround(const Session& session, const ApiRequest& request) {
  const std::optional<json> body = ObjectBody(request.body);
  const std::string* name = body ? TextMember(*body, "name") : nullptr;
  const std::int64_t count = body ? IntMember(*body, "count").value_or(-1) : -1;
  if (name == nullptr || count < 1 || count > kBoardPage) {
    return Fail(400, "BadRequest", "name and count (1 to 50) are required");
  }
  if (!BoardMinimumLap(*name)) return FieldFail("StatisticName", "Unknown statistic.");
  // A player with no lap on the board sees the top of it.
  const std::optional<BoardEntry> own = store_->Standing(*name, session.account.id);
  int start = 0;
  // Puts the player in the middle of the page. Position 20 with count 11 starts at 20 - 5 = 15;
  // position 2 would give -3 and is held at 0. An even count shows one more entry after the player
  // than before.
  if (own) start = std::max(0, own->position - static_cast<int>((count - 1) / 2));
  json entries = json::array();
  for (const BoardEntry& e : store_->Board(*name, start, static_cast<int>(count))) entries.push_back(EntryJson(e));
  return Answer({{"entries", entries}});
}

}  // namespace backend
