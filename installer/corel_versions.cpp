// The version table: registry keys, payload folders, cut counts, libraries and messages.
#include "installer/corel_versions.h"

namespace installer {

const std::array<CorelVersion, kVersionCount>& CorelVersions() {
  static const std::array<CorelVersion, kVersionCount> table{{
      {u"CorelDRAW 12", u"CorelDRAW.CMX.12\\shell\\Open\\command", u"Software\\Corel\\CorelDraw\\12.0\\CorelDRAW",
       u"12", 12, u"msado15.dll", u"CorelDRAW 12版本已成功安装好插件！"},
      {u"CorelDRAW X3", u"CorelDRAW.CMX.13\\shell\\Open\\command", u"Software\\Corel\\CorelDraw\\13.0\\CorelDRAW",
       u"13", 10, u"msado15.dll", u"CorelDRAW X3版本已成功安装好插件！"},
      {u"CorelDRAW X4", u"CorelDRAW.CMX.14\\shell\\Open\\command", u"Software\\Corel\\CorelDraw\\14.0\\CorelDRAW",
       u"14", 10, u"msado15.dll", u"CorelDRAW X4版本已成功安装好插件！"},
      {u"CorelDRAW X5", u"CorelDRAW.CMX.15\\shell\\Open\\command", u"Software\\Corel\\CorelDraw\\15.0\\CorelDRAW",
       u"", 10, u"msado15.dll", u"CorelDRAW X5版本已成功安装好插件！"},
      {u"CorelDRAW X6", u"CorelDRAW.CMX.16\\shell\\Open\\command", u"Software\\Corel\\CorelDraw\\16.0\\DRAW",
       u"16", 10, u"msado16.dll", u"CorelDRAW X6版本已成功安装好插件！"},
  }};
  return table;
}

std::optional<int> VersionOfEntry(std::u16string_view entry) {
  for (int i = 0; i < kVersionCount; ++i)
    if (entry == CorelVersions()[i].list_entry) return i;
  return std::nullopt;
}

}  // namespace installer
