#include "ui/save_lock.h"

#include <QLockFile>

#include "core/file_io.h"

namespace ziwei::ui {

std::filesystem::path SaveLockFileFor(const std::filesystem::path& guardedFile) {
  std::filesystem::path lock = guardedFile;
  lock += ".lock";
  return lock;
}

SaveLock::SaveLock(const std::filesystem::path& guardedFile, int waitMs)
    : lock_(std::make_unique<QLockFile>(QString::fromStdU16String(SaveLockFileFor(guardedFile).u16string()))) {
  // A save takes milliseconds; a lock older than this belongs to a copy that
  // hangs, and is taken over like the lock of a dead process.
  lock_->setStaleLockTime(30000);
  if (lock_->tryLock(waitMs)) {
    state_ = State::Held;
  } else if (lock_->error() == QLockFile::LockFailedError) {
    state_ = State::Busy;
  } else {
    state_ = State::Unavailable;
  }
}

SaveLock::~SaveLock() {
  if (state_ == State::Held) lock_->unlock();
}

QString SaveLockBusyMessage() {
  return QStringLiteral(
      "另一个正在运行的本程序正在保存同一文件夹里的资料，等了 %1 秒仍未完成。\n"
      "这次没有保存，请稍后再试。")
      .arg(kSaveLockWaitMs / 1000);
}

std::size_t RemoveStaleTemporaryFilesUnderLock(const std::filesystem::path& guardedFile, const std::vector<SweepFolder>& folders) {
  SaveLock lock(guardedFile, 0);
  if (lock.state() != SaveLock::State::Held) return 0;
  std::size_t removed = 0;
  for (const SweepFolder& f : folders) removed += core::RemoveStaleTemporaryFiles(f.folder, f.forName);
  return removed;
}

}  // namespace ziwei::ui
