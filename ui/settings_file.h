// Writing set.ini, the program folder's settings file.
//
// Every write to set.ini goes through here. Under the program folder's save
// lock (ui/save_lock.h) the file is read as it is on disk now, changed and
// written back, so two copies of the program open on one folder never write
// over each other's keys: a window size remembered by one copy and a setting
// saved by the other both stay. A write that fails, or another copy holding
// the lock for the whole wait, is shown to the user.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/ini_file.h"

namespace ziwei::ui {

// Replaces set.ini with what `edit` makes of its bytes as they are on disk
// under the lock (see core::EditIniFile). True when the file holds the change;
// a failure is shown over `parent` and gives false.
bool EditSettingsFile(const std::function<std::optional<std::string>(std::string_view bytes)>& edit,
                      QWidget* parent);

// Sets the entries in `section` of set.ini, the same way.
bool WriteSettingsValues(std::string_view section, std::span<const core::IniEntry> entries, QWidget* parent);

}  // namespace ziwei::ui
