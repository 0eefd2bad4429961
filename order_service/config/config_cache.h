// The decoded configuration text kept between calls with the stamp of the file
// it came from, so the file is read and decoded again only when it changed.
#pragma once

#include "order_service/config/config_file.h"
#include "order_service/host/host.h"

namespace order_service {

class ConfigCache {
 public:
  // ReadConfigText of path, from what was kept when one look at the file
  // shows it settled and unchanged since it was read; otherwise read anew and
  // kept when it decoded. An administrator's new file is read on the next call.
  ConfigText Read(Host& host, const Text& path);

 private:
  bool kept_ = false;
  Text path_;
  FileStamp stamp_;
  Text text_;
};

}  // namespace order_service
