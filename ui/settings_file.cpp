#include "ui/settings_file.h"

#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/save_lock.h"

namespace ziwei::ui {

bool EditSettingsFile(const std::function<std::optional<std::string>(std::string_view bytes)>& edit,
                      QWidget* parent) {
  const SaveLock lock(ToFsPath(LibraryPath()));
  if (lock.Busy()) {
    ShowError(SaveLockBusyMessage(), parent);
    return false;
  }
  const core::WriteResult w = core::EditIniFile(ToFsPath(SettingsPath()), edit);
  if (!w.ok()) ShowFileError(*w.error, parent);
  return w.ok();
}

bool WriteSettingsValues(std::string_view section, std::span<const core::IniEntry> entries, QWidget* parent) {
  return EditSettingsFile([&](std::string_view bytes) { return core::WithIniValues(bytes, section, entries); }, parent);
}

}  // namespace ziwei::ui
