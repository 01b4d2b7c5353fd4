#pragma once

#include "settings/SettingsTable.h"

#include <cstdint>
#include <string>

/// The store behind the settings accessors: one QSettings object (native format, user scope,
/// application "Kelvora") held by the library and reached through the entries of SettingsTable.h.
/// Reads fall back to the entry's default when the store is closed or the value is missing or
/// unreadable; writes are flushed at once, so a later crash loses nothing. Every function may be
/// called from any thread.
namespace kvr::settings {

/// Opens the store under the application "Kelvora" with no organisation until SetOrganization.
void OpenStore();
/// Flushes and closes the store.
void CloseStore();
/// Sets the organisation part of the store's key (the registry key of the host); an open store
/// is reopened under it.
void SetOrganization(const std::string& organization);

std::string Read(const TextSetting& setting);
bool Read(const BoolSetting& setting);
int Read(const IntSetting& setting);
unsigned int Read(const UIntSetting& setting);
std::int64_t Read(const Int64Setting& setting);
/// The stored rectangle as it is, before any fitting.
QRect Read(const RectSetting& setting);
/// The stored text of a time setting.
std::string Read(const TimeSetting& setting);

/// Each returns true when the value reached the store.
bool Write(const TextSetting& setting, const std::string& value);
bool Write(const BoolSetting& setting, bool value);
bool Write(const IntSetting& setting, int value);
bool Write(const UIntSetting& setting, unsigned int value);
bool Write(const Int64Setting& setting, std::int64_t value);
bool Write(const RectSetting& setting, const QRect& value);
bool Write(const TimeSetting& setting, const std::string& text);

} // namespace kvr::settings
