// Registry value data as text: strings to their NUL, binary values into 16 bits without overrun.
#include "installer/registry_value.h"

#include <gtest/gtest.h>

#include <string>

namespace installer {
namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s.push_back(static_cast<char>(x));
  return s;
}

TEST(RegistryValueText, StringStopsAtItsFirstNul) {
  EXPECT_EQ(RegistryValueText(kRegSz, Bytes({'C', 0, ':', 0, 0x0B, 0x4E, 0, 0, 'x', 0})), u"C:下");
  EXPECT_EQ(RegistryValueText(kRegSz, Bytes({'a', 0, 'b', 0})), u"ab");  // stored without its NUL
  EXPECT_EQ(RegistryValueText(kRegSz, ""), u"");
}

TEST(RegistryValueText, BinaryIsASigned16BitIntegerOfAtMostTheFirstTwoBytes) {
  const struct {
    std::string data;
    std::u16string text;
  } cases[] = {
      {Bytes({}), u"0"},
      {Bytes({0x05}), u"5"},
      {Bytes({0x34, 0x12}), u"4660"},
      {Bytes({0xFF, 0xFF}), u"-1"},
      {Bytes({0x00, 0x80}), u"-32768"},
      {Bytes({0x01, 0x00, 0xFF, 0xFF, 0x7F, 0x33}), u"1"},  // longer values: the rest is not read
  };
  for (const auto& c : cases) EXPECT_EQ(RegistryValueText(kRegBinary, c.data), c.text) << c.data.size() << " bytes";
}

TEST(RegistryValueText, OtherTypesAreEmpty) {
  EXPECT_EQ(RegistryValueText(4, Bytes({1, 0, 0, 0})), u"");      // REG_DWORD
  EXPECT_EQ(RegistryValueText(2, Bytes({'a', 0, 0, 0})), u"");    // REG_EXPAND_SZ
  EXPECT_EQ(RegistryValueText(7, Bytes({'a', 0, 0, 0, 0, 0})), u"");  // REG_MULTI_SZ
}

}  // namespace
}  // namespace installer
