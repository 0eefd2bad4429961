// Whole-file access on POSIX systems, where Windows-style paths use "/".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "order_service/config/native_files.h"

namespace order_service {
namespace {

}  // namespace

std::string NativePath(const Text& path) {
  Text p = path;
  for (auto& c : p)
    if (c == u'\\') c = u'/';
  return common::ToUtf8(p);
}

namespace {

FileContents ReadFrom(const std::string& path) {
  FileContents out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.status = FileStatus::Unreadable;
    return out;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  // Only a read error counts; an empty file is a normal, empty result.
  if (in.bad()) {
    out.status = FileStatus::Unreadable;
    return out;
  }
  out.status = FileStatus::Ok;
  out.bytes = buf.str();
  return out;
}

FileContents ReadIfRegular(const Text& path) {
  const std::string p = NativePath(path);
  struct stat st {};
  if (stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return ReadFrom(p);
}

}  // namespace

// POSIX has no hidden or system attribute: every regular file is normal.
FileContents ReadNormalFileFrom(const Text& path) { return ReadIfRegular(path); }

FileStamp NormalFileStampOf(const Text& path) {
  struct stat st {};
  if (stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  constexpr int64_t kNanos = 1000000000;
  FileStamp s;
  s.known = true;
  s.size = static_cast<uint64_t>(st.st_size);
  s.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * kNanos + st.st_mtim.tv_nsec;
  // The inode's change time moves with a chmod and with a file renamed into
  // place, which keep the modification time.
  s.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * kNanos + st.st_ctim.tv_nsec;
  s.identity = static_cast<uint64_t>(st.st_ino) * 31 + static_cast<uint64_t>(st.st_dev);
  // File times advance in steps of the kernel's clock tick, so a write in the
  // same tick as the look would leave the stamp unchanged; a file last
  // written more than two seconds ago is past that.
  s.settled = st.st_mtim.tv_sec + 2 < time(nullptr);
  return s;
}

FileContents ReadAnyFile(const Text& path) { return ReadIfRegular(path); }

bool WriteWholeFile(const Text& path, const std::string& bytes, std::string& error) {
  const std::string p = NativePath(path);
  // Created 0600, and an existing file narrowed to 0600 before it is filled.
  const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  bool ok = fd >= 0 && fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  int failure = ok ? 0 : errno;
  if (fd >= 0 && close(fd) != 0 && ok) failure = errno;
  if (failure != 0 || !ok) {
    error = "cannot write " + p + ": " + std::strerror(failure != 0 ? failure : EIO);
    return false;
  }
  return true;
}

}  // namespace order_service
