#include "ui/save_lock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>

#include "core/file_io.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ziwei::ui {

std::filesystem::path SaveLockFileFor(const std::filesystem::path& guardedFile) {
  std::filesystem::path lock = guardedFile;
  lock += ".lock";
  return lock;
}

namespace {

// A copy killed between creating its lock file and writing its process id
// into it leaves an empty lock file. QLockFile cannot tell whose it is, so it
// waits until the file is older than the stale time (30 s), and every save
// meanwhile finds the folder busy. The maker of a lock file locks it at once
// (flock) and keeps it open while it holds the lock, so an empty lock file
// that nobody has locked for a second is abandoned. The same goes for the
// ".rmlock" file QLockFile takes while it removes a stale lock.
constexpr qint64 kAbandonedEmptyLockAgeMs = 1000;

bool RemoveAbandonedEmptyLockFile(const QString& name) {
  const QFileInfo info(name);
  if (!info.exists() || info.size() != 0) return false;
  const QDateTime changed = info.lastModified();
  if (qAbs(changed.msecsTo(QDateTime::currentDateTime())) < kAbandonedEmptyLockAgeMs) return false;
#ifdef Q_OS_UNIX
  const QByteArray native = QFile::encodeName(name);
  const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat held{}, now{};
  // Still empty, nobody holds it, and still the file under that name.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_size == 0 &&
      ::stat(native.constData(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev)
    removed = ::unlink(native.constData()) == 0;
  ::close(fd);
  return removed;
#else
  // Elsewhere a holder keeps the file open without sharing deletion, so the
  // removal fails while it is held.
  return QFile::remove(name);
#endif
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& guardedFile, int waitMs) {
  const QString lockName = QString::fromStdU16String(SaveLockFileFor(guardedFile).u16string());
  lock_ = std::make_unique<QLockFile>(lockName);
  // A save takes milliseconds; a lock older than this belongs to a copy that
  // hangs, and is taken over like the lock of a dead process.
  lock_->setStaleLockTime(30000);
  const QDeadlineTimer deadline(std::max(waitMs, 0));
  // Short tries, so an abandoned empty lock file is taken over within the wait.
  for (;;) {
    if (lock_->tryLock(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100)))) {
      state_ = State::Held;
      return;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
      state_ = State::Unavailable;
      return;
    }
    const bool removed = RemoveAbandonedEmptyLockFile(lockName + QStringLiteral(".rmlock")) |
                         RemoveAbandonedEmptyLockFile(lockName);
    if (!removed && deadline.hasExpired()) {
      state_ = State::Busy;
      return;
    }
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
