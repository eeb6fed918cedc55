/*
 * Turns the JSON records of many automated runs into a balance report: a data file and an HTML
 * page with inline SVG charts. The constructor stores the runs, names and settings, and the later
 * steps read them without changing them. Write calls Data, which calls LevelData for each level
 * that occurs in the runs, and then Html, which calls Data again and draws from that JSON instead
 * of the raw runs. Charts are built as strings: Frame opens the SVG, Bars or Lines fills it, then
 * adds the Legend and closes it.
 */
#include "tools/balance_report.h"

#include "tools/kind_ledger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {
// Indexed directly by level number, so callers must keep the level within 0 to 2.
const char* kLevelNames[3] = {"Easy", "Normal", "Hard"};
// Six entries, matching the "% 6" in the chart code; a seventh series starts again at the first
// colour. Change both together.
const char* kColours[] = {"#3a7bd5", "#e0892b", "#c0392b", "#2e9e5b", "#8e44ad", "#7f8c8d"};
// Chart size and margins in SVG units. The plot area left inside them is 680 wide (760 - 60 - 20)
// and 220 high (300 - 34 - 46).
constexpr double kW = 760, kH = 300, kLeft = 60, kRight = 20, kTop = 34, kBottom = 46;

// Fixed-point text with the given number of decimals: Num(3.14159) gives "3.1". snprintf cuts
// anything longer than 31 characters instead of overrunning the buffer.
std::string Num(double v, int digits = 1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Makes text fit for element content. Quotes pass through unchanged, so the result is not meant
// for attribute values.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// Takes the vector by value because sorting reorders it. An even count averages the two middle
// values, so {1, 2, 4, 10} gives 3; an empty vector gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Values are matched to categories, or to x positions, by index. low and high must have the same
// length, because Bars tests the size of low before it reads both.
struct Series {
  std::string name;
  std::vector<double> values, low, high;  // low/high: an interval per value, when given
};

// A round top for the value axis.
double NiceMax(double v) {
  // Callers divide by the result, so a chart with nothing but zeros still needs a positive top.
  if (v <= 0) return 1;
  // p is the power of ten at or below v, and the first step that reaches v wins. For v = 37, p is
  // 10, the tops 10, 20 and 25 are too low, and 50 is returned.
  double p = std::pow(10, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * p >= v) return m * p;
  // The step of 10 already covers v in exact arithmetic; this is the fallback should rounding in
  // log10 put p too low.
  return 10 * p;
}

// Returns an SVG element that is still open: the caller must append the closing tag. The title is
// escaped here, while id and unit are written as they are.
std::string Frame(const std::string& id, const std::string& title, double top, const std::string& unit) {
  std::ostringstream s;
  s << "<svg id=\"" << id << "\" class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\""
    << kH << "\" viewBox=\"0 0 " << kW << " " << kH << "\">\n"
    << "<text x=\"" << kW / 2 << "\" y=\"20\" text-anchor=\"middle\" class=\"title\">" << Escape(title) << "</text>\n";
  // Five grid lines split the axis into quarters. SVG y grows downwards, so i = 0 lies at y = 254
  // on the base line and i = 4 at y = 34. Labels drop their decimals from a top of 10 upwards, so
  // with a top of 25 the first quarter, 6.25, reads 6.
  for (int i = 0; i <= 4; ++i) {
    double y = kH - kBottom - (kH - kTop - kBottom) * i / 4;
    s << "<line x1=\"" << kLeft << "\" x2=\"" << kW - kRight << "\" y1=\"" << y << "\" y2=\"" << y
      << "\" class=\"grid\"/><text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">"
      << Num(top * i / 4, top >= 10 ? 0 : 2) << unit << "</text>\n";
  }
  return s.str();
}

std::string Legend(const std::vector<Series>& series) {
  std::ostringstream s;
  double x = kLeft;
  for (size_t i = 0; i < series.size(); ++i) {
    s << "<rect x=\"" << x << "\" y=\"" << kH - 14 << "\" width=\"10\" height=\"10\" fill=\"" << kColours[i % 6]
      << "\"/><text x=\"" << x + 14 << "\" y=\"" << kH - 5 << "\">" << Escape(series[i].name) << "</text>\n";
    // Text width is estimated at 8 units a character, as it cannot be measured here: "Easy" moves
    // the next entry on by 24 + 32 = 56. Entries stay on one row, however many there are.
    x += 24 + 8 * series[i].name.size();
  }
  return s.str();
}

// Bars grouped by category, one colour per series, with interval whiskers.
std::string Bars(const std::string& id, const std::string& title, const std::vector<std::string>& categories,
                 const std::vector<Series>& series, const std::string& unit = "", double top = 0) {
  // The interval ends count towards the maximum as well, so that whiskers fit under an automatic
  // top.
  double most = 0;
  for (const Series& se : series)
    for (size_t i = 0; i < se.values.size(); ++i)
      most = std::max({most, se.values[i], i < se.high.size() ? se.high[i] : 0.0});
  // A positive top from the caller wins. The percentage charts pass 100, which keeps their axes
  // comparable between reports.
  top = top > 0 ? top : NiceMax(most);
  std::ostringstream s;
  s << Frame(id, title, top, unit);
  double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  // Both divisors are at least 1, so an empty chart still gets finite sizes. Bars fill 80% of a
  // group: ten categories give groups 68 wide, and three series then give bars of about 18.
  double group = plotW / std::max<size_t>(1, categories.size());
  double bar = group * 0.8 / std::max<size_t>(1, series.size());
  // Values outside 0 to top are clamped to the plot edge, so no bar is drawn over the title or
  // below the axis.
  auto yOf = [&](double v) { return kH - kBottom - plotH * std::clamp(v / top, 0.0, 1.0); };
  for (size_t c = 0; c < categories.size(); ++c) {
    double gx = kLeft + group * c + group * 0.1;
    for (size_t k = 0; k < series.size(); ++k) {
      // A series shorter than the category list gets zero-height bars for the rest.
      double v = c < series[k].values.size() ? series[k].values[c] : 0;
      double x = gx + bar * k, y = yOf(v);
      s << "<rect x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" width=\"" << Num(std::max(1.0, bar - 1))
        << "\" height=\"" << Num(kH - kBottom - y) << "\" fill=\"" << kColours[k % 6] << "\"><title>"
        << Escape(series[k].name + " " + categories[c] + ": " + Num(v, 2)) << "</title></rect>\n";
      // The whisker is a vertical stroke from the low to the high end, with a cap 8 units wide
      // centred on the bar at each end.
      if (c < series[k].low.size()) {
        double cx = x + bar / 2, lo = yOf(series[k].low[c]), hi = yOf(series[k].high[c]);
        s << "<path d=\"M" << Num(cx) << " " << Num(lo) << "V" << Num(hi) << "M" << Num(cx - 4) << " " << Num(lo) << "h8M"
          << Num(cx - 4) << " " << Num(hi) << "h8\" class=\"whisker\"/>\n";
      }
    }
    // Label every category when they fit, else every fifth.
    if (categories.size() <= 16 || c % 5 == 0)
      s << "<text x=\"" << Num(gx + group * 0.4) << "\" y=\"" << kH - kBottom + 14 << "\" text-anchor=\"middle\">"
        << Escape(categories[c]) << "</text>\n";
  }
  return s.str() + Legend(series) + "</svg>\n";
}

// One polyline per series over x = 1..n.
std::string Lines(const std::string& id, const std::string& title, const std::vector<Series>& series,
                  const std::string& unit = "", double top = 0) {
  // The longest series sets the x scale for all of them, so the same index lies at the same x in
  // every line.
  size_t n = 0;
  double most = 0;
  for (const Series& se : series) {
    n = std::max(n, se.values.size());
    for (double v : se.values) most = std::max(most, v);
  }
  top = top > 0 ? top : NiceMax(most);
  std::ostringstream s;
  s << Frame(id, title, top, unit);
  double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  // With a single point n - 1 would be a zero divisor, so that point is put at the left edge.
  auto xOf = [&](size_t i) { return kLeft + (n <= 1 ? 0 : plotW * i / (n - 1)); };
  // Labels about ten positions and counts from 1: with n = 30 the step is 3 and the labels are 1,
  // 4, 7 up to 28. The step must be at least 1 or the loop would not end for n below 10.
  for (size_t i = 0; i < n; i += std::max<size_t>(1, n / 10))
    s << "<text x=\"" << Num(xOf(i)) << "\" y=\"" << kH - kBottom + 14 << "\" text-anchor=\"middle\">" << i + 1
      << "</text>\n";
  for (size_t k = 0; k < series.size(); ++k) {
    s << "<polyline fill=\"none\" stroke=\"" << kColours[k % 6] << "\" stroke-width=\"2\" points=\"";
    // Each line stops at its own last value; a shorter series is not drawn down to zero.
    for (size_t i = 0; i < series[k].values.size(); ++i)
      s << Num(xOf(i)) << "," << Num(kH - kBottom - plotH * std::clamp(series[k].values[i] / top, 0.0, 1.0)) << " ";
    s << "\"><title>" << Escape(series[k].name) << "</title></polyline>\n";
  }
  return s.str() + Legend(series) + "</svg>\n";
}

// Lets callers loop over an optional section without testing for it. The empty object is static
// because a reference is returned; otherwise the reference points into j, which must outlive its
// use.
const nlohmann::json& Field(const nlohmann::json& j, const char* key) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  return j.contains(key) ? j[key] : kEmpty;
}

// An index outside the name list falls back to the kind and number, such as "turrets 7", so a
// report can still be made with incomplete names.
std::string NameOf(const nlohmann::json& names, const char* kind, int index) {
  if (names.contains(kind) && index >= 0 && index < static_cast<int>(names[kind].size()))
    return names[kind][index].get<std::string>();
  return std::string(kind) + " " + std::to_string(index);
}
}  // namespace

BalanceReport::BalanceReport(nlohmann::json runs, nlohmann::json names, nlohmann::json settings)
    : runs_(std::move(runs)), names_(std::move(names)), settings_(std::move(settings)) {}

// The 95% Wilson score interval for k successes in n trials. Unlike a plain p plus or minus error
// it stays useful at the extremes: 0 of 10 gives 0 to about 0.28, and 5 of 10 gives about 0.24 to
// 0.76. No trials give {0, 0}.
std::pair<double, double> BalanceReport::Wilson(int k, int n) {
  if (n <= 0) return {0, 0};
  const double z = 1.959964, p = static_cast<double>(k) / n;
  double denom = 1 + z * z / n;
  double centre = (p + z * z / (2 * n)) / denom;
  double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denom;
  // At p = 0 or 1 one end falls exactly on the bound, and rounding could push it just past; the
  // clamp keeps it a valid share.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Makes one pass over the runs to collect counts, then shapes them into the level's JSON. The
// level must be 0 to 2, and a level without runs gives zero rates instead of dividing by zero.
nlohmann::json BalanceReport::LevelData(int level) const {
  int runs = 0, clears = 0, fails = 0, finalWave = 0;
  std::map<int, int> reached, failAt;
  std::map<std::string, int> leaksByKind;
  std::map<int, int> leaksByWave;
  std::map<int, std::vector<std::vector<double>>> resources;  // wave -> per run [health, gold, mineral, gas, supply]
  // Totals for one template index: pieces placed over all runs, the runs that list it as built,
  // and how many of those were clears. gains holds sums by gain name.
  struct Use {
    int placed = 0, runs = 0, wins = 0;
    std::map<std::string, double> gains;
  };
  std::map<int, Use> turrets, buildings;
  for (const nlohmann::json& r : runs_) {
    // A record without a level reads as -1 and so belongs to no level.
    if (r.value("level", -1) != level) continue;
    ++runs;
    bool clear = r.value("outcome", "") == "clear";
    clears += clear;
    int wave = r.value("wave", 0);
    finalWave = std::max(finalWave, wave);
    ++reached[wave];
    // Outcomes other than clear and fail count in runs but in neither tally, so clears plus fails
    // can be less than runs.
    if (r.value("outcome", "") == "fail") ++fails, ++failAt[wave];
    const nlohmann::json& d = Field(r, "detail");
    for (auto& [w, kinds] : Field(d, "leakedByWave").items())
      for (auto& [letter, count] : kinds.items()) {
        leaksByKind[letter] += count.get<int>();
        leaksByWave[std::stoi(w)] += count.get<int>();
      }
    // Each entry is an array of wave, health, gold, mineral, gas and supply, in that order.
    // Shorter entries are skipped and further elements are ignored.
    for (const nlohmann::json& t : Field(d, "timeline"))
      if (t.is_array() && t.size() >= 6)
        resources[t[0].get<int>()].push_back({t[1].get<double>(), t[2].get<double>(), t[3].get<double>(),
                                              t[4].get<double>(), t[5].get<double>()});
    // JSON object keys are text, so indexes go through stoi, which throws on a key that is not a
    // number. The gains loop can create an entry for an index missing from the built list; it then
    // shows 0 placed and 0 runs.
    auto use = [&](std::map<int, Use>& into, const char* built, const char* gains) {
      for (auto& [i, count] : Field(d, built).items()) {
        Use& u = into[std::stoi(i)];
        u.placed += count.get<int>();
        ++u.runs;
        u.wins += clear;
      }
      for (auto& [i, g] : Field(d, gains).items())
        for (auto& [k, v] : g.items()) into[std::stoi(i)].gains[k] += v.get<double>();
    };
    use(turrets, "builtTurrets", "turretGains");
    use(buildings, "builtBuildings", "buildingGains");
  }
  auto [lo, hi] = Wilson(clears, runs);
  nlohmann::json out = {{"level", level},
                        {"name", kLevelNames[level]},
                        {"runs", runs},
                        {"clears", clears},
                        {"clearRate", runs ? static_cast<double>(clears) / runs : 0},
                        {"clearRateLow", lo},
                        {"clearRateHigh", hi},
                        {"fails", fails}};
  // The wave counts are expanded to one value per run so that each run weighs the same: two runs
  // ending at wave 3 and one at wave 5 give 3, 3, 5 and a median of 3.
  std::vector<double> waves;
  for (auto [w, n] : reached)
    for (int i = 0; i < n; ++i) waves.push_back(w);
  out["medianWave"] = Median(waves);
  // Share of runs still going at each wave.
  nlohmann::json alive = nlohmann::json::array();
  // A run counts at every wave up to and including its last. With two runs ending at wave 3 and
  // one at 5, the share is 1 for waves 1 to 3 and a third for waves 4 and 5.
  for (int w = 1; w <= finalWave; ++w) {
    int n = 0;
    for (auto [v, c] : reached) n += v >= w ? c : 0;
    alive.push_back(runs ? static_cast<double>(n) / runs : 0);
  }
  out["reachedShare"] = alive;
  nlohmann::json failWaves = nlohmann::json::object();
  // The map runs in wave order and the comparison is strict, so a tie goes to the earliest wave.
  // Without any fail the worst wave stays 0.
  int worst = 0, worstCount = 0;
  for (auto [w, n] : failAt) {
    failWaves[std::to_string(w)] = n;
    if (n > worstCount) worst = w, worstCount = n;
  }
  out["failWaves"] = failWaves;
  out["worstFailWave"] = worst;
  out["worstFailShare"] = fails ? static_cast<double>(worstCount) / fails : 0;
  out["leaksByKind"] = leaksByKind;
  // Keys are made text by hand: the JSON library would turn a map with integer keys into an array
  // of pairs, and Html looks waves up by name.
  nlohmann::json byWave = nlohmann::json::object();
  for (auto [w, n] : leaksByWave) byWave[std::to_string(w)] = n;
  out["leaksByWave"] = byWave;
  nlohmann::json res = nlohmann::json::array();
  // Each median covers just the runs that recorded that wave. Later waves rest on fewer runs, so a
  // curve can rise merely because weaker runs have ended; the row's run count shows this.
  for (auto& [w, rows] : resources) {
    nlohmann::json row = {{"wave", w}, {"runs", rows.size()}};
    const char* keys[5] = {"health", "gold", "mineral", "gas", "supply"};
    for (int k = 0; k < 5; ++k) {
      std::vector<double> v;
      for (const auto& r : rows) v.push_back(r[k]);
      row[keys[k]] = Median(v);
    }
    res.push_back(row);
  }
  out["medianResources"] = res;
  // Gain names become fields beside the fixed ones, rounded to one decimal. They are still sums
  // over the level's runs; Html does the division.
  auto uses = [&](const std::map<int, Use>& from, const char* kind) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& [i, u] : from) {
      nlohmann::json e = {{"index", i}, {"name", NameOf(names_, kind, i)}, {"placed", u.placed},
                          {"runsBuilt", u.runs}, {"winsBuilt", u.wins}};
      for (const auto& [k, v] : u.gains) e[k] = std::round(v * 10) / 10;
      arr.push_back(e);
    }
    return arr;
  };
  out["kinds"] = KindLedger(names_).Rows(runs_, level);
  out["turrets"] = uses(turrets, "turrets");
  out["buildings"] = uses(buildings, "buildings");
  return out;
}

// Levels appear in ascending order, and one without runs is left out. A run with a level outside 0
// to 2 still appears in the raw runs but in no level's figures.
nlohmann::json BalanceReport::Data() const {
  nlohmann::json levels = nlohmann::json::array();
  std::vector<bool> present(3, false);
  for (const nlohmann::json& r : runs_) {
    int l = r.value("level", -1);
    if (l >= 0 && l < 3) present[l] = true;
  }
  for (int l = 0; l < 3; ++l)
    if (present[l]) levels.push_back(LevelData(l));
  return {{"settings", settings_}, {"levels", levels}, {"runs", runs_}};
}

std::string BalanceReport::Html() const {
  nlohmann::json data = Data();
  // A reference into data, which therefore has to live until the page is finished.
  const nlohmann::json& levels = data["levels"];
  std::ostringstream h;
  // The link to the data is a relative name, so it must match the file name in Write and both
  // files must stay in one directory.
  h << "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Balance report</title>\n<style>"
       "body{font:14px sans-serif;margin:24px;color:#222}svg{background:#fafafa;border:1px solid #ddd;margin:8px 0}"
       "svg text{font:11px sans-serif;fill:#333}svg .title{font:bold 13px sans-serif}.grid{stroke:#ddd}"
       ".whisker{stroke:#111;stroke-width:1.5;fill:none}table{border-collapse:collapse;margin:8px 0}"
       "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#eee}</style></head><body>\n"
    << "<h1>Balance report</h1>\n<p>Settings: <code>" << Escape(settings_.dump()) << "</code>. Data: <a href=\"report.json\">report.json</a>.</p>\n";
  // The summary table.
  h << "<table><tr><th>level</th><th>runs</th><th>clears</th><th>clear rate</th><th>95% interval</th><th>median wave</th>"
       "<th>worst fail wave</th><th>its share of fails</th></tr>\n";
  for (const nlohmann::json& l : levels)
    h << "<tr><td>" << l["name"].get<std::string>() << "</td><td>" << l["runs"] << "</td><td>" << l["clears"] << "</td><td>"
      << Num(100 * l["clearRate"].get<double>()) << "%</td><td>" << Num(100 * l["clearRateLow"].get<double>()) << "-"
      << Num(100 * l["clearRateHigh"].get<double>()) << "%</td><td>" << l["medianWave"] << "</td><td>"
      << l["worstFailWave"] << "</td><td>" << Num(100 * l["worstFailShare"].get<double>()) << "%</td></tr>\n";
  h << "</table>\n";

  std::vector<std::string> names;
  // Shares are stored as fractions from 0 to 1 and scaled to percent here, interval ends included,
  // to suit the fixed top of 100.
  Series rate{"clear rate", {}, {}, {}};
  for (const nlohmann::json& l : levels) {
    names.push_back(l["name"]);
    rate.values.push_back(100 * l["clearRate"].get<double>());
    rate.low.push_back(100 * l["clearRateLow"].get<double>());
    rate.high.push_back(100 * l["clearRateHigh"].get<double>());
  }
  h << "<h2>Clear rate</h2>\n" << Bars("clear-rate", "Clear rate per level (95% Wilson interval)", names, {rate}, "%", 100);

  std::vector<Series> alive;
  for (const nlohmann::json& l : levels) {
    Series s{l["name"], {}, {}, {}};
    for (const nlohmann::json& v : l["reachedShare"]) s.values.push_back(100 * v.get<double>());
    alive.push_back(s);
  }
  h << "<h2>Waves reached</h2>\n" << Lines("waves-reached", "Runs still going at each wave", alive, "%", 100);

  // The chart has fixed columns A to J. Counts under other letters are kept in the JSON data but
  // get no bar.
  std::vector<std::string> letters;
  for (char c = 'A'; c <= 'J'; ++c) letters.push_back(std::string(1, c));
  std::vector<Series> byKind, byWave;
  // reachedShare has one entry per wave up to the furthest run, so the longest one gives the wave
  // axis shared by all levels.
  size_t lastWave = 0;
  for (const nlohmann::json& l : levels) lastWave = std::max(lastWave, l["reachedShare"].size());
  std::vector<std::string> waveNames;
  for (size_t w = 1; w <= lastWave; ++w) waveNames.push_back(std::to_string(w));
  for (const nlohmann::json& l : levels) {
    Series k{l["name"], {}, {}, {}}, w{l["name"], {}, {}, {}};
    // A double, so the divisions below keep their fraction: 4 enemies through in 8 runs gives 0.5.
    // Levels without an entry for a letter or wave get 0.
    double runs = std::max(1, l["runs"].get<int>());
    for (const std::string& c : letters) k.values.push_back(l["leaksByKind"].value(c, 0) / runs);
    for (const std::string& n : waveNames) w.values.push_back(l["leaksByWave"].value(n, 0) / runs);
    byKind.push_back(k);
    byWave.push_back(w);
  }
  h << "<h2>Enemies through to the base</h2>\n"
    << Bars("leaks-by-kind", "Enemies through per run, by kind", letters, byKind)
    << Bars("leaks-by-wave", "Enemies through per run, by wave", waveNames, byWave);

  h << "<h2>Resources over a run</h2>\n";
  // One chart per level, with the level number in the id to keep ids distinct. The five resources
  // share one axis, so the largest of them sets the scale.
  for (const nlohmann::json& l : levels) {
    std::vector<Series> res;
    for (const char* k : {"health", "gold", "mineral", "gas", "supply"}) {
      Series s{k, {}, {}, {}};
      for (const nlohmann::json& row : l["medianResources"]) s.values.push_back(row[k].get<double>());
      res.push_back(s);
    }
    h << Lines("resources-" + std::to_string(l["level"].get<int>()),
               l["name"].get<std::string>() + ": median resources after each wave (runs still going)", res);
  }

  // Writes a chart and a table per level for one kind of piece. gains picks the columns by field
  // name, so gains not listed stay in the JSON data alone.
  auto useSection = [&](const char* kind, const char* title, const std::vector<std::string>& gains) {
    h << "<h2>" << title << "</h2>\n";
    for (const nlohmann::json& l : levels) {
      std::vector<std::string> cats;
      Series built{"runs that built it", {}, {}, {}}, wins{"clears that built it", {}, {}, {}};
      double runs = std::max(1, l["runs"].get<int>());
      for (const nlohmann::json& u : l[kind]) {
        cats.push_back(u["name"]);
        // The two bars have different bases: all runs, then clears alone. Built in 6 of 10 runs
        // and in 3 of 4 clears gives 60% and 75%, which hints that the piece goes with winning.
        // The floor of 1 gives 0% when there were no clears.
        built.values.push_back(100 * u["runsBuilt"].get<int>() / runs);
        wins.values.push_back(100 * u["winsBuilt"].get<int>() / std::max(1.0, l["clears"].get<double>()));
      }
      h << Bars(std::string(kind) + "-" + std::to_string(l["level"].get<int>()),
                l["name"].get<std::string>() + ": share of runs and of clears that built each", cats, {built, wins}, "%", 100);
      h << "<table><tr><th>" << kind << "</th><th>placed</th><th>runs</th><th>clears</th>";
      for (const std::string& g : gains) h << "<th>" << g << " per run</th>";
      h << "</tr>\n";
      for (const nlohmann::json& u : l[kind]) {
        h << "<tr><td>" << Escape(u["name"]) << "</td><td>" << u["placed"] << "</td><td>" << u["runsBuilt"] << "</td><td>"
          << u["winsBuilt"] << "</td>";
        // Divided by all runs of the level, not just those that built the piece, so a rarely built
        // piece shows a low figure even if it does well when present.
        for (const std::string& g : gains) h << "<td>" << Num(u.value(g, 0.0) / runs) << "</td>";
        h << "</tr>\n";
      }
      h << "</table>\n";
    }
  };
  // Writes into the same stream, so the place of this call sets the place of the section on the
  // page.
  KindTables(h, levels);
  useSection("turrets", "Turrets: built and what they did (turrets standing at the end)", {"damage", "kills", "gold"});
  useSection("buildings", "Buildings: built and what they gave (summed over the waves they stood)",
             {"gold", "resources", "health", "supply", "boosts", "storage"});
  h << "</body></html>\n";
  return h.str();
}

// Per fire mode and building kind: how often clears built it, what it cost
// and gave, and whether it earns its cost (see KindLedger).
void BalanceReport::KindTables(std::ostringstream& h, const nlohmann::json& levels) {
  // The rates and the bar for a verdict are spelled out here as fixed text. They do not follow
  // KindLedger's constants, so a change there needs the same change in this paragraph.
  h << "<h2>Does each kind earn its cost?</h2>\n<p>Costs and gains in gold at the market's rates: a mineral or gas "
       "at 2 gold, a health at 6, a supply point at 8; a build at the gold a bought build cost then. A building earns "
       "its cost when it gives at least that much; a turret mode when its damage per gold is at least half the median "
       "of the modes. A slow or stun is judged by what it lets the other turrets do: of the damage they deal to an "
       "enemy it holds, it is credited with the share of the time the hold added (half under a halving slow, all of "
       "it in a stun), shown as held damage and counted with its own against the same bar, the median of the damage "
       "the modes dealt themselves (the held share is not taken from the turret that dealt it). Poison ticks go to "
       "the turret whose poison "
       "runs. Kinds not listed were not built at that level; hospitals are built only where the health they can "
       "still restore pays for the build.</p>\n";
  for (const nlohmann::json& l : levels) {
    h << "<h3>" << l["name"].get<std::string>() << "</h3>\n<table><tr><th>kind</th><th>placed</th><th>clears that built it</th>"
         "<th>builds</th><th>cost (gold)</th><th>gold paid</th><th>damage</th><th>held damage</th><th>kills</th>"
         "<th>gives (gold)</th>"
         "<th>per gold of cost</th><th>verdict</th></tr>\n";
    for (const nlohmann::json& k : l["kinds"]) {
      // Turrets and buildings share the table but are measured differently. Turrets fill the
      // damage and kill cells and leave the gold value blank; buildings do the reverse. The ratio
      // column shows damage per gold for a turret and gold given per gold of cost for a building.
      bool turret = k["turret"].get<bool>();
      h << "<tr><td>" << Escape(k["kind"].get<std::string>()) << "</td><td>" << k["placed"] << "</td><td>"
        << Num(100 * k["winShare"].get<double>()) << "%</td><td>" << Num(k["builds"].get<double>()) << "</td><td>"
        << Num(k["cost"].get<double>()) << "</td><td>" << Num(k["paidGold"].get<double>()) << "</td><td>"
        << (turret ? Num(k["damage"].get<double>(), 0) : "") << "</td><td>"
        << (turret ? Num(k.value("held", 0.0), 0) : "") << "</td><td>" << (turret ? Num(k["kills"].get<double>(), 0) : "")
        << "</td><td>" << (turret ? "" : Num(k["value"].get<double>())) << "</td><td>"
        << (turret ? Num(k["damagePerCost"].get<double>(), 0) + " damage (" + Num(k["againstMedian"].get<double>(), 2) + " of median)"
                   : Num(k["valuePerCost"].get<double>(), 2))
        << "</td><td>" << (k["earns"].get<bool>() ? "earns its cost" : "does not earn its cost") << "</td></tr>\n";
    }
    h << "</table>\n";
  }
}

// Creates missing parent directories too and accepts an existing one. Files of the same names are
// overwritten.
void BalanceReport::Write(const std::string& dir) const {
  std::filesystem::create_directories(dir);
  std::ofstream json(dir + "/report.json");
  std::ofstream html(dir + "/index.html");
  // Tested before any figures are computed, so an unwritable directory fails early. Opening has
  // already emptied an earlier report by then.
  if (!json || !html) throw std::runtime_error("cannot write the report into " + dir);
  json << Data().dump() << "\n";
  html << Html();
  // Stream writes set a flag instead of throwing, so the flag is turned into an exception here.
  if (!json || !html) throw std::runtime_error("writing the report into " + dir + " failed");
}
