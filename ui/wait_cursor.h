// The wait cursor over the whole program for the life of the object, and a
// way to let the window repaint from inside a long loop.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

namespace ziwei::ui {

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Handles pending paint and input events (progress captions of a long search).
inline void ProcessPendingEvents() { QCoreApplication::processEvents(); }

}  // namespace ziwei::ui
