/*
 * Turns a line of text into an action on the engine and a result that says whether it worked.
 * Execute cuts the comment, splits the words, joins a spaced value back together and passes the
 * arguments to Run, which picks the command. Helpers throw on bad input, and Execute turns the
 * exception into an error text. Print keeps the JSON it returns in last_, where expect and keep
 * look it up, so a printing command must come before them. Commands such as press and set do not
 * step the engine themselves; frames, step and the pointer commands do.
 */
#include "app/automation.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "app/field_json.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/rect_transform.h"

using nlohmann::json;

namespace {
// Runs of whitespace count as one separator, so a blank line gives an empty list.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

// Everything after the first `skip` words, spaces kept (values with spaces).
std::string Rest(const std::string& line, size_t skip) {
  size_t pos = 0;
  // Each round skips leading blanks and then one word, leaving pos on the blank after it. For "set
  // A f x y" and skip 3, pos ends after "f" and the result is "x y".
  for (size_t i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  pos = line.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? "" : line.substr(pos);
}

// `#` starts a comment at the start of a line or after a space; inside a
// word it is part of a name (EnemyA#0).
size_t CommentStart(const std::string& line) {
  // In "press EnemyA#0 # go" the first # follows a letter and is passed over; the second follows a
  // space, so the comment starts there.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
  return std::string::npos;
}

// A number argument that is not finite or lies outside the range its command
// declares: reported as a bad number, never cast out of range.
struct BadNumber : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The largest run one command may ask for (about 46 hours of game at 60 fps).
constexpr double kMaxFrames = 1e7;
// Screen points and cells: far beyond the screen and the board, but small
// enough that the pointer's rays and cell arithmetic stay in range.
constexpr double kMaxCoordinate = 1e6;

// Text that is not wholly a number throws plain invalid_argument; a number out of range throws
// BadNumber, whose message adds the allowed range.
double Number(const std::string& s, double lo, double hi) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Empty text needs its own test, because strtod then stops at the start, which is also the end.
  // The end test refuses trailing characters, as in "5x".
  if (s.empty() || end != s.c_str() + s.size()) throw std::invalid_argument(s);
  // strtod accepts "inf" and "nan" and returns infinity for 1e400, so finiteness is tested as well
  // as the range.
  if (!std::isfinite(v) || v < lo || v > hi)
    throw BadNumber(s + " is not a number from " + json(lo).dump() + " to " + json(hi).dump());
  return v;
}

float Coordinate(const std::string& s) { return static_cast<float>(Number(s, -kMaxCoordinate, kMaxCoordinate)); }

// Callers must pass bounds that fit an int, because the result is narrowed to one after the range
// check.
int Integer(const std::string& s, long long lo, long long hi) {
  char* end = nullptr;
  // strtoll reports overflow through errno and leaves it alone on success, so an old ERANGE has to
  // be cleared first.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (s.empty() || end != s.c_str() + s.size()) throw std::invalid_argument(s);
  if (errno == ERANGE || v < lo || v > hi)
    throw BadNumber(s + " is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(v);
}

// Numbers compare at float precision: two integers exactly, anything else
// matches when both round to the same float (0.6 and the widened
// 0.6000000238418579 are one float) or lie within 1e-4, which absorbs the
// error of times summed frame by frame. A flag matches 1 / 0 as the board
// grids print them. Arrays and objects compare element by element.
bool SameValue(const json& a, const json& b) {
  // The flag becomes 1 or 0 and the comparison starts again as two numbers; the mirrored case
  // swaps its sides to land here.
  if (a.is_boolean() && b.is_number()) return SameValue(json(a.get<bool>() ? 1 : 0), b);
  if (a.is_number() && b.is_boolean()) return SameValue(b, a);
  if (a.is_number() && b.is_number()) {
    // Whole numbers skip the tolerance and the float rounding, so 16777216 and 16777217 differ
    // here although they round to the same float.
    if (a.is_number_integer() && b.is_number_integer()) return a.get<long long>() == b.get<long long>();
    double x = a.get<double>(), y = b.get<double>();
    return static_cast<float>(x) == static_cast<float>(y) || std::abs(x - y) <= 1e-4;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // With equal sizes, finding each key of a in b is enough to show that the key sets are the
    // same.
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !SameValue(it.value(), b.at(it.key()))) return false;
    return true;
  }
  return a == b;
}

// `expect POINTER OP VALUE`: the relation OP holds between the printed
// value and VALUE. Ordering needs two numbers.
bool Holds(const std::string& op, const json& actual, const json& wanted) {
  if (op == "==") return SameValue(actual, wanted);
  if (op == "!=") return !SameValue(actual, wanted);
  if (!actual.is_number() || !wanted.is_number())
    throw std::runtime_error("expect " + op + " compares numbers, not " + actual.dump() + " and " + wanted.dump());
  // Equality within the tolerance is settled before ordering, so 5 against 5.00005 satisfies <=
  // and >= but neither < nor >. Past this line the values differ, and the strict and loose forms
  // can share a comparison.
  if (SameValue(actual, wanted)) return op == "<=" || op == ">=";
  double x = actual.get<double>(), y = wanted.get<double>();
  return (op == "<" || op == "<=") ? x < y : x > y;
}

bool IsRelation(const std::string& word) {
  return word == "==" || word == "!=" || word == "<" || word == "<=" || word == ">" || word == ">=";
}

Automation::Result Fail(const std::string& message) { return {false, "", message}; }
}  // namespace

Automation::Automation(Engine& engine) : engine_(engine) {}

// An empty or comment-only line succeeds with no output. Exceptions derived from std::exception
// come back as a failed Result, so a script runner can test ok alone.
Automation::Result Automation::Execute(const std::string& rawLine) {
  std::string line = rawLine.substr(0, CommentStart(rawLine));
  Args args = Split(line);
  if (args.empty()) return {};
  try {
    // `set` and `expect` take a value that may contain spaces (JSON).
    if (args[0] == "set" && args.size() >= 4) args = {args[0], args[1], args[2], Rest(line, 3)};
    // The relation is optional, so the third word decides the form. In "expect /Text/text go now"
    // the word "go" is no relation and the value is "go now"; in "expect /a > 5" the value is "5".
    if (args[0] == "expect" && args.size() >= 4 && IsRelation(args[2]))
      args = {args[0], args[1], args[2], Rest(line, 3)};
    else if (args[0] == "expect" && args.size() >= 3)
      args = {args[0], args[1], Rest(line, 2)};
    if (args[0] == "store" && args.size() >= 4) args = {args[0], args[1], args[2], Rest(line, 3)};
    // BadNumber derives from invalid_argument, so its handler must stay first or the range in its
    // message would be lost. The out_of_range handler covers an index too large for stoul in
    // Require.
    return Run(args);
  } catch (const BadNumber& e) {
    return Fail("bad number in: " + rawLine + ": " + e.what());
  } catch (const std::invalid_argument&) {
    return Fail("bad number in: " + rawLine);
  } catch (const std::out_of_range&) {
    return Fail("number out of range in: " + rawLine);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

Automation::Result Automation::Run(const Args& a) {
  const std::string& cmd = a[0];
  // Counts the arguments after the command word and throws when the number is not exactly n.
  auto need = [&](size_t n) {
    if (a.size() != n + 1) throw std::runtime_error(cmd + " takes " + std::to_string(n) + " argument(s)");
  };
  if (cmd == "scene") {
    need(1);
    engine_.LoadSceneNow(a[1]);
    // One frame runs after the load, so the commands that follow find a scene that has been
    // stepped once.
    engine_.Step();
    return {};
  }
  if (cmd == "frames") {
    need(1);
    Frames(Integer(a[1], 0, static_cast<long long>(kMaxFrames)));
    return {};
  }
  if (cmd == "step") {
    need(1);
    double frame = engine_.FixedFrameSeconds();
    double seconds = Number(a[1], 0, kMaxFrames * frame);
    // Rounds up to whole frames, but first takes off a millionth of a frame so that division error
    // adds none: a quotient a hair above 3 stays 3, while 3.2 becomes 4. Zero seconds runs no
    // frame.
    Frames(std::max(0, static_cast<int>(std::ceil(seconds / frame - 1e-6))));
    return {};
  }
  if (cmd == "press" || cmd == "hold" || cmd == "release") {
    need(1);
    SceneObject* o = Require(a[1]);
    Button* b = o->GetComponent<Button>();
    if (!b) return Fail(a[1] + " is not a button");
    // A tap on a hidden or disabled control does nothing, as on a screen.
    if (!o->ActiveInHierarchy() || !b->interactable || !b->enabled()) return {};
    if (cmd == "press") b->Click();
    if (cmd == "hold") b->Press();
    if (cmd == "release") b->Release();
    return {};
  }
  if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
    need(2);
    Pointer(cmd, Coordinate(a[1]), Coordinate(a[2]));
    return {};
  }
  if (cmd == "tapcell") {
    need(2);
    glm::vec2 p = CellToScreen(Coordinate(a[1]), Coordinate(a[2]));
    Pointer("tap", p.x, p.y);
    return {};
  }
  if (cmd == "dragcell") {
    need(4);
    // Both ends are worked out before the pointer goes down, so a cell that cannot be aimed at
    // fails the command without leaving a press behind.
    glm::vec2 from = CellToScreen(Coordinate(a[1]), Coordinate(a[2]));
    glm::vec2 to = CellToScreen(Coordinate(a[3]), Coordinate(a[4]));
    Pointer("down", from.x, from.y);
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      // The last step has the factor 6/6, so the final move lands on the target before the
      // release. A drag from x 0 to x 60 moves to 10, 20 and so on up to 60, and takes eight
      // frames with the press and release.
      glm::vec2 p = from + (to - from) * (static_cast<float>(i) / kSteps);
      Pointer("move", p.x, p.y);
    }
    Pointer("up", to.x, to.y);
    return {};
  }
  if (cmd == "store") return Store(a);
  if (cmd == "state") {
    need(0);
    return Print(Snapshot());
  }
  if (cmd == "inspect") {
    need(1);
    return Print(FieldJson::ReadObject(*Require(a[1])));
  }
  if (cmd == "set" && a.size() == 4 && a[2] == "active") {
    if (a[3] != "true" && a[3] != "false") return Fail("set NAME active takes true or false");
    Require(a[1])->SetActive(a[3] == "true");  // OnEnable / OnDisable run as in play
    return {};
  }
  if (cmd == "set") {
    need(3);
    // `$NAME` writes a kept value, so a script can set one field from another.
    json kept = a[3].size() > 1 && a[3][0] == '$' ? Value(a[3]) : json(a[3]);
    // Write takes text and parses it again, so a kept string goes in without quotes and other kept
    // values as their JSON text.
    std::string error = FieldJson::Write(*Require(a[1]), a[2], kept.is_string() ? kept.get<std::string>() : kept.dump());
    return error.empty() ? Result{} : Fail(error);
  }
  if (cmd == "expect") return Expect(a);
  if (cmd == "keep") {
    need(2);
    // Copies the value, so it outlasts the next print; keeping the same name again replaces it.
    kept_[a[1]] = At(a[2], "keep");
    return {};
  }
  return Fail("unknown command: " + cmd);
}

Automation::Result Automation::Print(const json& value) {
  last_ = value;
  return {true, value.dump(), ""};
}

// Finds an object or throws, so callers never get null. A plain name must be unique; a path or an
// index is the way to tell namesakes apart.
SceneObject* Automation::Require(const std::string& name) const {
  Scene& scene = engine_.GetScene();
  // NAME#N: the N-th object (from 0, in creation order) of that name or path.
  size_t hash = name.rfind('#');
  if (hash != std::string::npos && hash + 1 < name.size() &&
      name.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
    std::string path = name.substr(0, hash);
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the leaf is the whole path and
    // no path filter applies. "Panel/Icon#1" looks up the objects named Icon, keeps those at path
    // Panel/Icon and takes the second.
    std::string leaf = path.substr(path.rfind('/') + 1);
    size_t index = std::stoul(name.substr(hash + 1));
    std::vector<SceneObject*> same;
    for (SceneObject* o : scene.FindAll(leaf))
      if (path == leaf || o->Path() == path) same.push_back(o);
    if (index >= same.size())
      throw std::runtime_error("no object " + name + ": there are " + std::to_string(same.size()) + " named " + path);
    return same[index];
  }
  SceneObject* o = scene.Find(name);
  if (!o) throw std::runtime_error("no object named " + name);
  if (name.find('/') == std::string::npos && scene.FindAll(name).size() > 1)
    throw std::runtime_error("more than one object is named " + name + "; give its path");
  return o;
}

void Automation::Frames(int count) {
  // A quit request ends the run early without an error, even when frames are left.
  for (int i = 0; i < count && !engine_.QuitRequested(); ++i) engine_.Step();
}

// Each input event is followed by a frame, so a tap takes two frames and the game gets one with
// the pointer down before the release arrives.
void Automation::Pointer(const std::string& kind, float x, float y) {
  Input& input = engine_.GetInput();
  glm::vec2 p(x, y);
  if (kind == "down" || kind == "tap") {
    input.Down(p);
    Frames(1);
  }
  if (kind == "move") {
    input.Move(p);
    Frames(1);
  }
  if (kind == "up" || kind == "tap") {
    input.Up(p);
    Frames(1);
  }
}

glm::vec2 Automation::CellToScreen(float x, float z) const {
  Camera* camera = Camera::Main();
  if (!camera) throw std::runtime_error("no camera to aim at a cell with");
  glm::vec3 s = camera->WorldToScreenPoint(glm::vec3(x, 0, z));
  if (s.z <= 0) throw std::runtime_error("cell is behind the camera");
  // Written as a negated test so that a NaN coordinate, which fails every comparison, is refused
  // too.
  if (!(std::abs(s.x) <= kMaxCoordinate && std::abs(s.y) <= kMaxCoordinate))
    throw std::runtime_error("cell is too far off the screen to point at");
  return {s.x, s.y};
}

Automation::Result Automation::Store(const Args& a) {
  KeyValueStore& store = engine_.Store();
  if (a.size() == 3 && a[1] == "get") {
    // A key that is not stored prints as null and the command still succeeds, so a script can
    // expect null to check for absence.
    json value = nullptr;
    if (auto stored = store.Get(a[2]))
      value = std::holds_alternative<int>(*stored) ? json(std::get<int>(*stored)) : FieldJson::Number(std::get<float>(*stored));
    return Print({{"key", a[2]}, {"value", value}});
  }
  if (a.size() == 4 && a[1] == "set") {
    const std::string& v = a[3];
    // The point alone picks the type: "5.0" is stored as a float and "5" as an int, while "1e3"
    // has no point and is refused as a whole number.
    if (v.find('.') != std::string::npos)
      store.SetFloat(a[2], static_cast<float>(Number(v, -FLT_MAX, FLT_MAX)));
    else
      store.SetInt(a[2], Integer(v, INT_MIN, INT_MAX));
    return {};
  }
  return Fail("store takes: get KEY | set KEY VALUE");
}

Automation::Result Automation::Expect(const Args& a) const {
  if (a.size() != 3 && a.size() != 4) return Fail("expect takes a JSON pointer, an optional relation and a value");
  const std::string op = a.size() == 4 ? a[2] : "==";
  json wanted = Value(a.back());
  // This reference points into last_, which stays unchanged for the rest of the call.
  const json& actual = At(a[1], "expect");
  if (!Holds(op, actual, wanted)) {
    std::string relation = op == "==" ? "" : op + " ";
    return Fail("expect " + a[1] + ": wanted " + relation + wanted.dump() + ", got " + actual.dump());
  }
  return {};
}

const json& Automation::At(const std::string& pointerText, const std::string& cmd) const {
  // Starts out null and is set by Print, so null means that no state, inspect or store get has
  // run.
  if (last_.is_null()) throw std::runtime_error(cmd + ": nothing has been printed yet");
  json::json_pointer pointer;
  try {
    pointer = json::json_pointer(pointerText);
  } catch (const std::exception&) {
    throw std::runtime_error(cmd + ": bad JSON pointer " + pointerText);
  }
  // Tested before the lookup so that the error can quote the printed JSON.
  if (!last_.contains(pointer)) throw std::runtime_error(cmd + " " + pointerText + ": no such value in " + last_.dump());
  return last_.at(pointer);
}

json Automation::Value(const std::string& text) const {
  // Text that starts with $ is taken whole as a kept name and gives the kept JSON with its type,
  // so a number stays comparable as a number. A text to be filled that begins with $ must
  // therefore be quoted.
  if (text.size() > 1 && text[0] == '$') {
    auto it = kept_.find(text.substr(1));
    if (it == kept_.end()) throw std::runtime_error("nothing kept as " + text.substr(1));
    return it->second;
  }
  json value = json::parse(text, nullptr, false);
  // Text that is not JSON counts as a plain string, so words need no quotes.
  if (value.is_discarded()) value = text;
  if (value.is_string()) value = Fill(value.get<std::string>());
  return value;
}

// "$NAME" and "${NAME}" inside a text stand for kept values ("-${cost}g");
// a name never kept stays as written.
std::string Automation::Fill(const std::string& text) const {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    bool braced = text.compare(i, 2, "${") == 0;
    size_t start = i + (braced ? 2 : 1), end = start;
    if (text[i] == '$') {
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
      auto it = kept_.find(text.substr(start, end - start));
      if (it != kept_.end() && (!braced || (end < text.size() && text[end] == '}'))) {
        out += it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
        // Leaves i on the last character used, and the loop steps past it. In "-${cost}g" i moves
        // from 1 to the brace at 7 and goes on with "g"; a cost of 25 gives "-25g". Inserted text
        // is not scanned again.
        i = end - (braced ? 0 : 1);
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

json Automation::Snapshot() const {
  const TimeState& t = engine_.GetTime();
  Scene& scene = engine_.GetScene();
  json out = {{"scene", scene.Name()},  {"frame", t.frameCount},       {"gameTime", t.gameTime},
              {"realTime", t.realTime}, {"timeScale", FieldJson::Number(static_cast<float>(t.timeScale))}, {"targetFrameRate", t.targetFrameRate}};
  for (const std::string& name : snapshotControllers) {
    SceneObject* o = scene.Find(name);
    // A scene without this controller leaves its key out of the snapshot.
    if (!o) continue;
    json fields = json::object();
    // The fields of all components share one object, so when two components have a field of the
    // same name, the later one shows.
    for (const auto& c : o->Components()) fields.update(FieldJson::Read(*c));
    out[name] = fields;
  }
  json shown = json::object();
  // Names are the keys, so objects with the same name share one entry.
  for (RectTransform* r : scene.FindObjectsOfType<RectTransform>()) shown[r->gameObject()->name] = true;
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) shown[c->gameObject()->name] = true;
  out["shown"] = shown;
  return out;
}
