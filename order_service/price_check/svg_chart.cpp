// Drawing a ladder as SVG.
#include "order_service/price_check/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "common/numbers.h"

namespace order_service::price_check {
namespace {

constexpr double kWidth = 640, kHeight = 330;
constexpr double kLeft = 64, kRight = 170, kTop = 34, kBottom = 46;
constexpr int kTicks = 5;
// Row keys drawn at most; a chart of more is unreadable.
constexpr size_t kMostKeys = 12;
// Distinguishable colours, one per row key.
const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string Figure(double v) { return common::ToUtf8(common::DoubleText(v)); }

// A round step for about kTicks ticks up to top.
double TickStep(double top) {
  const double raw = top / kTicks;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

}  // namespace

std::string XmlEscaped(const Text& s) {
  std::string out;
  for (char c : common::ToUtf8(s)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string LadderSvg(const Ladder& ladder) {
  // One colour per row key, shared by its sale and cost lines.
  std::map<Text, size_t> colour_of;
  std::vector<Text> keys;
  for (const LadderLine& line : ladder.lines)
    if (!colour_of.count(line.label) && keys.size() < kMostKeys) {
      colour_of[line.label] = keys.size();
      keys.push_back(line.label);
    }
  std::vector<const LadderLine*> drawn;
  size_t left_out = 0;
  for (const LadderLine& line : ladder.lines)
    if (colour_of.count(line.label)) drawn.push_back(&line);
    else ++left_out;
  double top = 0;
  for (const LadderLine* line : drawn)
    for (const auto& t : line->totals)
      if (t) top = std::max(top, *t);
  const double step = TickStep(top > 0 ? top * 1.05 : 1);
  const double y_max = step * std::ceil((top > 0 ? top * 1.05 : 1) / step);
  const double plot_w = kWidth - kLeft - kRight, plot_h = kHeight - kTop - kBottom;
  const double q_min = ladder.quantities.empty() ? 1 : ladder.quantities.front();
  const double q_max = ladder.quantities.empty() ? 10 : ladder.quantities.back();
  const double span = std::log10(q_max) - std::log10(q_min);
  auto x = [&](double q) { return kLeft + (span > 0 ? (std::log10(q) - std::log10(q_min)) / span : 0.5) * plot_w; };
  auto y = [&](double v) { return kTop + plot_h - std::max(0.0, v) / y_max * plot_h; };

  std::string s = "<svg class=\"ladder-chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) +
                  "\" height=\"" + Num(kHeight) + "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) +
                  "\" role=\"img\" aria-label=\"" + XmlEscaped(ladder.title) + "\">\n";
  s += "<title>" + XmlEscaped(ladder.title) + "</title>\n";
  s += "<text x=\"" + Num(kLeft) + "\" y=\"20\" class=\"chart-title\">" + XmlEscaped(ladder.title) +
       (left_out ? " (" + std::to_string(left_out) + " more lines not drawn)" : std::string()) + "</text>\n";
  // Axes, grid and tick labels.
  for (double v = 0; v <= y_max + step / 2; v += step) {
    s += "<line class=\"grid\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + plot_w) + "\" y1=\"" + Num(y(v)) +
         "\" y2=\"" + Num(y(v)) + "\"/>";
    s += "<text class=\"tick\" x=\"" + Num(kLeft - 6) + "\" y=\"" + Num(y(v) + 4) + "\" text-anchor=\"end\">" +
         Figure(v) + "</text>\n";
  }
  for (double q : ladder.quantities) {
    s += "<line class=\"grid\" x1=\"" + Num(x(q)) + "\" x2=\"" + Num(x(q)) + "\" y1=\"" + Num(kTop) + "\" y2=\"" +
         Num(kTop + plot_h) + "\"/>";
    s += "<text class=\"tick\" x=\"" + Num(x(q)) + "\" y=\"" + Num(kTop + plot_h + 16) +
         "\" text-anchor=\"middle\">" + Figure(q) + "</text>\n";
  }
  s += "<line class=\"axis\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + plot_w) + "\" y1=\"" + Num(kTop + plot_h) +
       "\" y2=\"" + Num(kTop + plot_h) + "\"/>";
  s += "<line class=\"axis\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft) + "\" y1=\"" + Num(kTop) + "\" y2=\"" +
       Num(kTop + plot_h) + "\"/>\n";
  s += "<text class=\"axis-label\" x=\"" + Num(kLeft + plot_w / 2) + "\" y=\"" + Num(kHeight - 8) +
       "\" text-anchor=\"middle\">" + XmlEscaped(ladder.unit) + "</text>\n";

  for (const LadderLine* drawn_line : drawn) {
    const LadderLine& line = *drawn_line;
    const std::string colour = kPalette[colour_of[line.label] % (sizeof kPalette / sizeof *kPalette)];
    const std::string kind = line.cost ? "cost" : "sale";
    // A quantity without a price breaks the line.
    std::string points;
    auto flush = [&] {
      if (points.find(' ') != std::string::npos)
        s += "<polyline class=\"ladder-line " + kind + "\" fill=\"none\" stroke=\"" + colour + "\" points=\"" + points +
             "\"/>\n";
      points.clear();
    };
    for (size_t i = 0; i < line.totals.size() && i < ladder.quantities.size(); ++i) {
      if (!line.totals[i]) {
        flush();
        continue;
      }
      const double px = x(ladder.quantities[i]), py = y(*line.totals[i]);
      points += (points.empty() ? "" : " ") + Num(px) + "," + Num(py);
      s += "<circle class=\"point " + kind + "\" cx=\"" + Num(px) + "\" cy=\"" + Num(py) + "\" r=\"3\" fill=\"" + colour +
           "\"><title>" + XmlEscaped(line.label) + " (" + kind + "): " + Figure(ladder.quantities[i]) + " " +
           XmlEscaped(ladder.unit) + " = " + Figure(*line.totals[i]) + "</title></circle>\n";
    }
    flush();
  }
  // Legend: the keys' colours, then what solid and dashed mean.
  double ly = kTop + 6;
  const double lx = kLeft + plot_w + 16;
  for (const Text& key : keys) {
    s += "<rect x=\"" + Num(lx) + "\" y=\"" + Num(ly - 9) + "\" width=\"12\" height=\"12\" fill=\"" +
         kPalette[colour_of[key] % (sizeof kPalette / sizeof *kPalette)] + "\"/><text class=\"legend\" x=\"" +
         Num(lx + 18) + "\" y=\"" + Num(ly + 1) + "\">" + XmlEscaped(key) + "</text>\n";
    ly += 18;
  }
  ly += 6;
  s += "<line class=\"ladder-line sale\" x1=\"" + Num(lx) + "\" x2=\"" + Num(lx + 24) + "\" y1=\"" + Num(ly) +
       "\" y2=\"" + Num(ly) + "\" stroke=\"#333\"/><text class=\"legend\" x=\"" + Num(lx + 30) + "\" y=\"" +
       Num(ly + 4) + "\">sale</text>\n";
  ly += 18;
  s += "<line class=\"ladder-line cost\" x1=\"" + Num(lx) + "\" x2=\"" + Num(lx + 24) + "\" y1=\"" + Num(ly) +
       "\" y2=\"" + Num(ly) + "\" stroke=\"#333\"/><text class=\"legend\" x=\"" + Num(lx + 30) + "\" y=\"" +
       Num(ly + 4) + "\">cost</text>\n";
  s += "</svg>\n";
  return s;
}

}  // namespace order_service::price_check
