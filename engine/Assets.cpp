/*
 * Keeps the registry of assets by path and answers lookups in it. The static calls go through
 * current(), so they act on the registry of the engine that is current at that moment. find does
 * the lookup for Has and for the header's Load, which hands its failures to the two Report
 * functions.
 */
#include "engine/Assets.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// "engine::AudioClip" rather than the mangled name, for the log.
std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // When demangling fails the mangled name is used instead; the buffer is then null, which free
  // accepts.
  std::string out = (status == 0 && demangled != nullptr) ? demangled : type.name();
  std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's buffer is malloc'd
  return out;
}

}  // namespace

Assets& Assets::current() { return Engine::current().Get<Assets>(); }

void Assets::Add(std::string path, std::shared_ptr<Object> asset) {
  if (!asset) {
    Log::Error("Assets: refused an empty asset for '" + path + "'");
    return;
  }
  // Replacing an entry drops the registry's share of the old asset, so a raw pointer from an
  // earlier Load dangles unless something else owns it.
  current().assets_.insert_or_assign(std::move(path), std::move(asset));
}

Object* Assets::find(std::string_view path) const {
  const auto it = assets_.find(path);
  return it == assets_.end() ? nullptr : it->second.get();
}

bool Assets::Has(std::string_view path) { return current().find(path) != nullptr; }

bool Assets::Remove(std::string_view path) {
  auto& assets = current().assets_;
  const auto it = assets.find(path);
  if (it == assets.end()) return false;
  assets.erase(it);
  return true;
}

std::vector<std::string> Assets::Paths(std::string_view prefix) {
  std::vector<std::string> out;
  // The map iterates in key order, which is what sorts the result.
  for (const auto& [path, asset] : current().assets_) {
    if (std::string_view(path).starts_with(prefix)) out.push_back(path);
  }
  return out;
}

void Assets::ReportMissing(std::string_view path) { Log::Error("Assets: no asset at '" + std::string(path) + "'"); }

void Assets::ReportWrongType(std::string_view path, const Object& asset, const std::type_info& wanted) {
  Log::Error("Assets: the asset at '" + std::string(path) + "' is a " + ReadableTypeName(typeid(asset)) + ", not a " +
                 ReadableTypeName(wanted),
             &asset);
}

}  // namespace engine
