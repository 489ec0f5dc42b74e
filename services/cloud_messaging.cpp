/*
 * Maps dependency statuses to their names and back through one shared table, so a new status needs
 * its row there.
 */
#include "services/cloud_messaging.h"

#include <array>
#include <utility>

namespace ps {

namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::Invalid, "Invalid"},
    {DependencyStatus::Missing, "Missing"},
    {DependencyStatus::PermissionDenied, "PermissionDenied"},
    {DependencyStatus::UpdateRequired, "UpdateRequired"},
    {DependencyStatus::Updating, "Updating"},
    {DependencyStatus::Other, "Other"},
}};

}  // namespace

// A value outside the table reads as "Other".
std::string_view to_string(DependencyStatus status) {
  for (auto [s, name] : kNames) {
    if (s == status) return name;
  }
  return "Other";
}

// The match is exact, including case; an unknown name gives nullopt, not Other.
std::optional<DependencyStatus> dependency_status_from(std::string_view name) {
  for (auto [s, n] : kNames) {
    if (n == name) return s;
  }
  return std::nullopt;
}

}  // namespace ps
