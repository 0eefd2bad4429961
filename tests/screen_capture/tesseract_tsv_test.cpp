// Tesseract's TSV output (saved from real runs over pictures in fixtures/)
// read into words with one line identifier per block/paragraph/line.
#include "screen_capture/recognition/tesseract_tsv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "screen_capture/recognition/text_assembly.h"

namespace screen_capture {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(SNIPZ_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SnipzTesseractTsv, TwoEnglishLinesGiveTheirWordsOnLines0And1) {
  RecognisedWords words = ParseTesseractTsv(Fixture("two_english_lines.tsv"));
  RecognisedWords expected{{u"Business", 0}, {u"cards", 0},      {u"500", 0},  {u"boxes", 0},
                           {u"Matte", 1},    {u"lamination", 1}, {u"both", 1}, {u"sides", 1}};
  EXPECT_EQ(words, expected);
  EXPECT_EQ(AssembleText(words, 3), u"\r\n Business cards 500 boxes\r\n Matte lamination both sides");
}

// Both blocks number their first line 1: the line identifier must tell them apart.
TEST(SnipzTesseractTsv, LinesOfDifferentBlocksGetTheirOwnIdentifiers) {
  RecognisedWords words = ParseTesseractTsv(Fixture("chinese_two_blocks.tsv"));
  ASSERT_EQ(words.size(), 13u);
  EXPECT_EQ(words.front(), (RecognisedWord{u"名", 0}));
  EXPECT_EQ(words[7], (RecognisedWord{u"履", 1}));
  EXPECT_EQ(words.back(), (RecognisedWord{u"纸", 2}));
  EXPECT_EQ(AssembleText(words, 1), u"\r\n名片印刷五百盒\r\n履膜双面\r\n铜版纸");
}

TEST(SnipzTesseractTsv, BlankWordsCrLfAndTheEmptyPage) {
  const std::string header = "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\r\n";
  std::string tsv = header +
                    "1\t1\t0\t0\t0\t0\t0\t0\t600\t120\t-1\t\r\n"
                    "5\t1\t1\t1\t1\t1\t0\t0\t9\t9\t95\tone\r\n"
                    "5\t1\t1\t1\t1\t2\t0\t0\t9\t9\t95\t \r\n"
                    "5\t1\t2\t1\t1\t1\t0\t0\t9\t9\t95\ttwo\r\n";
  EXPECT_EQ(ParseTesseractTsv(tsv), (RecognisedWords{{u"one", 0}, {u"two", 1}}));
  EXPECT_TRUE(ParseTesseractTsv(header + "1\t1\t0\t0\t0\t0\t0\t0\t600\t120\t-1\t\n").empty());
}

TEST(SnipzTesseractTsv, OutputThatIsNotTsvIsAFailure) {
  EXPECT_THROW(ParseTesseractTsv(""), TsvFormatError);
  EXPECT_THROW(ParseTesseractTsv("Tesseract Open Source OCR Engine\n"), TsvFormatError);
  const std::string header = "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n";
  EXPECT_THROW(ParseTesseractTsv(header + "5\t1\t1\n"), TsvFormatError);
  EXPECT_THROW(ParseTesseractTsv(header + "5\t1\tx\t1\t1\t1\t0\t0\t9\t9\t95\tword\n"), TsvFormatError);
  // A number no count of Tesseract's reaches, which would overflow a long.
  EXPECT_THROW(ParseTesseractTsv(header + "5\t1\t5555555555555555555\t1\t1\t1\t0\t0\t9\t9\t95\tword\n"),
               TsvFormatError);
  // A header whose level column comes late, and a row too short to hold it:
  // not a word row, nothing read past the row's end.
  const std::string late = "page_num\tblock_num\tpar_num\tline_num\ttext\tlevel\n";
  EXPECT_TRUE(ParseTesseractTsv(late + "1\t1\n").empty());
  EXPECT_EQ(ParseTesseractTsv(late + "1\t1\t1\t1\tword\t5\n").size(), 1u);
}

}  // namespace
}  // namespace screen_capture
