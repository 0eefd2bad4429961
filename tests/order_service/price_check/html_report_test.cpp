// The page and its charts: one chart per ladder in its sale sheet's section,
// lines broken where a quantity has no price, texts escaped, nothing fetched.
#include <gtest/gtest.h>

#include "order_service/price_check/html_report.h"
#include "order_service/price_check/svg_chart.h"

namespace order_service::price_check {
namespace {

size_t Occurrences(const std::string& s, const std::string& probe) {
  size_t n = 0;
  for (size_t at = s.find(probe); at != std::string::npos; at = s.find(probe, at + 1)) ++n;
  return n;
}

PriceReport SmallReport() {
  PriceReport r;
  r.sheets.push_back({u"客户_Price", "business cards, sale, single-sided", true, 2, 46, 0, 1});
  r.sheets.push_back({u"客户_PriceH", "business cards, cost, single-sided", true, 2, 46, 1, 0});
  Ladder l{u"business cards, single-sided, plain", u"客户_Price", u"客户_PriceH", u"boxes", {2, 5, 10}, {}};
  l.lines.push_back({u"零售价", false, {30, 65, 120}});
  l.lines.push_back({u"A<B&\"C\"", false, {20, std::nullopt, 100}});  // 5 boxes priced from nothing
  l.lines.push_back({u"零售价", true, {10, 30, 60}});
  r.ladders.push_back(l);
  r.findings.push_back({Severity::kWarning, ProblemKind::kLadderDrop, u"客户_Price", u"<script>", u"五盒", u"1",
                        u"5 boxes total 1", u"a larger order is charged less"});
  r.findings.push_back({Severity::kError, ProblemKind::kNullCell, u"客户_PriceH", u"零售价", u"五盒", u"NULL", u"NULL",
                        u"WStoudiEX returns \"提交订单数据失败！\""});
  return r;
}

TEST(HtmlReport, DrawsEachLadderAsLinesAndBreaksThemWhereAPriceIsMissing) {
  const std::string svg = LadderSvg(SmallReport().ladders[0]);
  EXPECT_EQ(svg.rfind("<svg class=\"ladder-chart\"", 0), 0u);
  // Sale 零售价 one line; the second key broken in two pieces of which only
  // one has two points; the cost line dashed by its class.
  EXPECT_EQ(Occurrences(svg, "<polyline class=\"ladder-line sale\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<polyline class=\"ladder-line cost\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<circle"), 8u);
  EXPECT_NE(svg.find("A&lt;B&amp;&quot;C&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("A<B"), std::string::npos);
}

TEST(HtmlReport, PutsChartsAndProblemsInTheirSheetsAndFetchesNothing) {
  const std::string page = HtmlReport(SmallReport(), u"客户 (sqlite:/x.db)");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(Occurrences(page, "<svg"), 1u);
  const size_t sale = page.find("<h2>客户_Price</h2>"), cost = page.find("<h2>客户_PriceH</h2>");
  ASSERT_NE(sale, std::string::npos);
  ASSERT_NE(cost, std::string::npos);
  const size_t chart = page.find("<svg"), drop = page.find("5 boxes total 1"), null_cell = page.find("NULL</code>");
  EXPECT_TRUE(sale < chart && chart < cost) << "the chart belongs to its sale sheet";
  EXPECT_TRUE(sale < drop && drop < cost);
  EXPECT_GT(null_cell == std::string::npos ? page.find("column <b>五盒</b> NULL", cost) : null_cell, cost);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  for (const char* fetch : {"src=", "href=", "@import", "url("}) EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
}

}  // namespace
}  // namespace order_service::price_check
