// Reading the configuration through the kept decoded text.
#include "order_service/config/config_cache.h"

namespace order_service {

ConfigText ConfigCache::Read(Host& host, const Text& path) {
  // The stamp is taken before the read: a change after it shows at the next look.
  const FileStamp stamp = host.NormalFileStamp(path);
  if (kept_ && stamp.known && stamp.settled && stamp == stamp_ && path == path_) return {ConfigStatus::Ok, text_};
  ConfigText read = ReadConfigText(host, path);
  kept_ = read.status == ConfigStatus::Ok && stamp.known && stamp.settled;
  if (kept_) {
    path_ = path;
    stamp_ = stamp;
    text_ = read.text;
  } else {
    text_.clear();
  }
  return read;
}

}  // namespace order_service
