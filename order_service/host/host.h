// The Host seam: everything the order service needs from the machine it runs
// on (message boxes, the message pump, the clock, the Windows directory and
// reading the configuration file), so the core itself never calls the OS.
#pragma once

#include <cstdint>
#include <string>

#include "common/date_time.h"
#include "common/text.h"

namespace order_service {

using common::Text;

// Message box flags and buttons, with the platform's values.
inline constexpr int kMbOk = 0;
inline constexpr int kMbOkCancel = 1;
inline constexpr int kMbIconCritical = 16;
inline constexpr int kMbIconWarning = 48;
inline constexpr int kMbIconInformation = 64;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class FileStatus {
  Ok,          // bytes hold the whole file
  NoFile,      // nothing there, a folder, or a file marked hidden or system
  Unreadable,  // a normal file that could not be read
};

struct FileContents {
  FileStatus status = FileStatus::NoFile;
  std::string bytes;
};

// One state of a normal file as a single look at its directory entry shows
// it. Two equal stamps of a settled file mean the file was neither written,
// replaced nor re-marked in between, so what was read from it still holds.
struct FileStamp {
  bool known = false;    // a normal file whose stamp the host could take
  bool settled = false;  // last written long enough ago that a write now would change the stamp
  uint64_t size = 0;
  int64_t modified = 0;   // last write, in the host's finest unit
  int64_t changed = 0;    // the entry's own change (mode, rename into place) where the host has one
  uint64_t identity = 0;  // which file (device and inode), or on Windows its attributes
  bool operator==(const FileStamp& o) const {
    return known == o.known && size == o.size && modified == o.modified && changed == o.changed &&
           identity == o.identity;
  }
};

class Host {
 public:
  virtual ~Host() = default;

  // A modal box; returns the button that closed it (kIdOk, kIdCancel, ...).
  virtual int ShowMessageBox(const Text& text, int flags, const Text& caption) = 0;
  // One pass over the calling thread's pending window messages.
  virtual void ProcessPendingMessages() = 0;
  // Local date and time.
  virtual common::DateTime Now() = 0;
  // The Windows directory without a trailing separator.
  virtual Text WindowsDirectory() = 0;
  // The whole file at a Windows-style path, when it is a normal file.
  virtual FileContents ReadNormalFile(const Text& path) = 0;
  // The stamp of the file at a Windows-style path, from one look at it; not
  // known when there is no normal file there (a host that cannot tell says
  // so, and the file is then read on every call).
  virtual FileStamp NormalFileStamp(const Text&) { return {}; }
};

}  // namespace order_service
