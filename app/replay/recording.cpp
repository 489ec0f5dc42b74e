/*
 * Writes a run's inputs to a sealed text file, reads such a file back with its values checked, and
 * plays it again to see whether the run comes out the same. Recorder listens to the runtime's
 * inputs and journal; save adds the closing state and writes the file through write_recording.
 * read_recording rebuilds the Recording, and Replayer feeds its inputs in before the frames and
 * ends the run at the recorded frame. compare takes a second Recorder that listened to the replay,
 * which must be closed first so that its end state is filled in.
 */
#include "app/replay/recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "app/runtime/fnv1a.h"
#include "app/runtime/journal_json.h"
#include "app/runtime/number_text.h"
#include "engine/json.h"
#include "race/level_catalogue.h"

namespace ps {

namespace {

// The seal on the first line catches accidental damage (a cut or changed file). It is no signature: anyone
// can reseal an edited body, so the reader trusts no value of it.
constexpr const char* kMagic = "pathsprint-replay 1 ";
// 2^53, up to which a double holds each whole number exactly. The reader gets JSON numbers as
// doubles, so larger seeds are written as text and larger counts are refused.
constexpr std::uint64_t kExactWholes = std::uint64_t{1} << 53;

const char* kind_name(InputEvent::Kind k) {
  switch (k) {
    case InputEvent::Kind::PointerDown:
      return "down";
    case InputEvent::Kind::PointerUp:
      return "up";
    case InputEvent::Kind::KeyDown:
      return "key_down";
    case InputEvent::Kind::KeyUp:
      return "key_up";
    case InputEvent::Kind::CloseAd:
      return "close_ad";
    case InputEvent::Kind::AdSetting:
      return "ads";
    case InputEvent::Kind::SetPref:
      return "setpref";
  }
  // Reached only by a value outside the enum. With no default case above, a compiler can warn when
  // a new kind has no name yet.
  return "?";
}

// The JSON type carries the value's type: an int goes bare and a text quoted, so 5 and "5" stay
// distinct when Reader::pref reads them.
std::string pref_literal(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  return json::quote(std::get<std::string>(v));
}

std::string prefs_json(const SavedValues& prefs) {
  std::string s = "{";
  for (auto& [k, v] : prefs) {
    // At size 1 there is just the opening brace, so the first entry gets no comma.
    if (s.size() > 1) s += ',';
    s += json::quote(k);
    s += ':';
    s += pref_literal(v);
  }
  return s + "}";
}

// An input becomes an array of frame, kind and then the kind's own values, for example
// [120,"down","pause",0]. Reader::input takes them by position, so the two must change together.
std::string input_json(std::uint64_t frame, const InputEvent& in) {
  std::string s = "[";
  s += std::to_string(frame);
  s += ",\"";
  s += kind_name(in.kind);
  s += '"';
  switch (in.kind) {
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp:
      s += "," + json::quote(in.target) + "," + std::to_string(in.occurrence);
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      s += "," + json::quote(in.target);
      break;
    case InputEvent::Kind::CloseAd:
      break;
    case InputEvent::Kind::AdSetting:
      s += "," + json::quote(in.target) + "," + json::quote(in.setting) + "," + exact_number(in.number);
      break;
    case InputEvent::Kind::SetPref:
      s += "," + json::quote(in.target) + "," + pref_literal(in.pref);
      break;
  }
  return s + "]";
}

// Reading: every wrong shape is one ReplayError naming the file.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  // Does not return, so the code after a failed check may use the value without testing it again.
  [[noreturn]] void fail(const std::string& what) const { throw ReplayError(file_ + ": " + what); }
  const json::Value& member(const json::Value& obj, const char* key) const {
    // A parent that is not an object is reported like one without the key, so callers need no type
    // check before asking for a member.
    const json::Value* v = obj.is_object() ? obj.find(key) : nullptr;
    if (!v) fail(std::string("damaged recording: \"") + key + "\" is missing");
    return *v;
  }
  std::string string(const json::Value& v) const {
    if (!v.is_string()) fail("damaged recording: line " + std::to_string(v.line()) + " expected a text");
    return v.as_string();
  }
  double number(const json::Value& v) const {
    if (!v.is_number()) fail("damaged recording: line " + std::to_string(v.line()) + " expected a number");
    return v.as_number();
  }
  // A whole number from lo to hi, checked before the cast: casting a double out of range is undefined.
  template <class N>
  N whole(const json::Value& v, N lo, N hi) const {
    const double d = number(v);
    // The range test is negated so that a NaN, which fails both comparisons, is refused as well;
    // trunc then catches fractions such as 2.5. The bounds are compared as doubles too, so they
    // must be exact there, as 32-bit ints and 2^53 are.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != std::trunc(d))
      fail("damaged recording: line " + std::to_string(v.line()) + ": expected a whole number from " +
           std::to_string(lo) + " to " + std::to_string(hi) + ", found " + exact_number(d));
    return static_cast<N>(d);
  }
  // Frames and line counts: every whole number a double holds exactly.
  std::uint64_t count(const json::Value& v) const { return whole<std::uint64_t>(v, 0, kExactWholes); }
  int integer(const json::Value& v, int lo = std::numeric_limits<int>::min(),
              int hi = std::numeric_limits<int>::max()) const {
    return whole<int>(v, lo, hi);
  }
  // Seeds past the exact doubles are written as text.
  std::uint64_t seed(const json::Value& v) const {
    // A bare number goes through count, so a seed above 2^53 is accepted only as text.
    if (!v.is_string()) return count(v);
    const std::string& s = v.as_string();
    std::uint64_t out = 0;
    // For an unsigned value from_chars takes digits alone, stops at the first other character and
    // reports overflow in ec. "12x" stops after two characters and so fails the test that the
    // whole text was used.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
      fail("damaged recording: line " + std::to_string(v.line()) + ": the seed \"" + s +
           "\" is not a number");
    return out;
  }
  PrefValue pref(const json::Value& v) const {
    if (v.is_string()) return v.as_string();
    // What is not a text must be a whole number within int, so a boolean, a null or 1.5 fails
    // here.
    return integer(v);
  }
  SavedValues prefs(const json::Value& v) const {
    if (!v.is_object()) fail("damaged recording: saved values are not an object");
    SavedValues out;
    for (auto& [k, item] : v.members()) out.emplace_back(k, pref(item));
    return out;
  }
  std::pair<std::uint64_t, InputEvent> input(const json::Value& v) const {
    if (!v.is_array() || v.items().size() < 2)
      fail("damaged recording: line " + std::to_string(v.line()) + " is not an input");
    const auto& a = v.items();
    // The size test above covers just the frame and the kind; this checks each further position a
    // kind asks for. Values beyond those are ignored.
    auto arg = [&](std::size_t i) -> const json::Value& {
      if (i >= a.size()) fail("damaged recording: line " + std::to_string(v.line()) + " has too few values");
      return a[i];
    };
    InputEvent in;
    std::string kind = string(a[1]);
    if (kind == "down" || kind == "up") {
      in.kind = kind == "down" ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
      in.target = string(arg(2));
      in.occurrence = integer(arg(3), 0);
    } else if (kind == "key_down" || kind == "key_up") {
      in.kind = kind == "key_down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      in.target = string(arg(2));
    } else if (kind == "close_ad") {
      in.kind = InputEvent::Kind::CloseAd;
    } else if (kind == "ads") {
      in.kind = InputEvent::Kind::AdSetting;
      in.target = string(arg(2));
      in.setting = string(arg(3));
      in.number = number(arg(4));
    } else if (kind == "setpref") {
      in.kind = InputEvent::Kind::SetPref;
      in.target = string(arg(2));
      in.pref = pref(arg(3));
    } else {
      fail("damaged recording: line " + std::to_string(v.line()) + " has an unknown input \"" + kind + "\"");
    }
    return {count(a[0]), in};
  }

 private:
  std::string file_;
};

}  // namespace

std::string write_recording(const Recording& r) {
  // The body is built in full first because the seal in front of it is a hash over all of it, line
  // breaks included.
  std::string body = "{\"program\":" + json::quote(r.program_version) +
                     ",\n\"content\":" + json::quote(r.content_version) + ",\n\"seed\":" +
                     (r.seed > kExactWholes ? json::quote(std::to_string(r.seed)) : std::to_string(r.seed)) +
                     ",\n\"race\":" +
                     (r.race_all ? "\"all\""
                      : r.race   ? std::to_string(*r.race)
                                 : "null") +
                     ",\n\"start_prefs\":" + prefs_json(r.start_prefs) + ",\n\"inputs\":[";
  for (std::size_t i = 0; i < r.inputs.size(); ++i)
    body += (i ? ",\n" : "\n") + input_json(r.inputs[i].first, r.inputs[i].second);
  body += "],\n\"end\":{\"frame\":" + std::to_string(r.end_frame) +
          ",\"exit\":" + std::to_string(r.end_exit) + ",\"prefs\":" + prefs_json(r.end_prefs) +
          ",\"journal\":" + json::quote(r.journal_digest) +
          ",\"journal_lines\":" + std::to_string(r.journal_lines) + "}}\n";
  // The hash covers everything after the first line break, the same stretch that read_recording
  // cuts out and checks.
  return kMagic + fnv1a_hex(body) + "\n" + body;
}

Recording read_recording(const std::string& text, const std::string& file) {
  Reader rd(file);
  std::string magic = kMagic;
  std::size_t nl = text.find('\n');
  if (text.compare(0, magic.size(), magic) != 0 || nl == std::string::npos)
    rd.fail("not a pathsprint recording (the first line should start with \"" + magic + "\")");
  // The test above makes both cuts valid. The magic holds no line break, so nl lies at or after
  // its end and the length cannot go below zero; without a break, nl + 1 would wrap to 0 and take
  // the whole text as the body.
  std::string seal = text.substr(magic.size(), nl - magic.size());
  std::string body = text.substr(nl + 1);
  // Checked before parsing, so a damaged file is reported as that and not as whatever JSON error
  // the damage happens to cause.
  if (seal != fnv1a_hex(body)) rd.fail("damaged recording: its contents do not match their checksum");
  json::Value doc;
  // A body can match its seal and still be malformed; the parser's error is turned into a
  // ReplayError so that it names the file like the others.
  try {
    doc = json::parse(body);
  } catch (const json::ParseError& e) {
    rd.fail(std::string("damaged recording: ") + e.what());
  }
  Recording r;
  r.program_version = rd.string(rd.member(doc, "program"));
  r.content_version = rd.string(rd.member(doc, "content"));
  r.seed = rd.seed(rd.member(doc, "seed"));
  // Three forms are taken: the text "all", a level number, or null, which sets neither race_all
  // nor race. Another text falls through to integer and is refused there.
  const json::Value& race = rd.member(doc, "race");
  if (race.is_string() && race.as_string() == "all")
    r.race_all = true;
  else if (!race.is_null())
    r.race = rd.integer(race, 0, levels::kLastLevel);
  r.start_prefs = rd.prefs(rd.member(doc, "start_prefs"));
  const json::Value& inputs = rd.member(doc, "inputs");
  if (!inputs.is_array()) rd.fail("damaged recording: \"inputs\" is not a list");
  // Exactly kMaxRecordedInputs still passes, which is also the most a Recorder stores.
  if (inputs.items().size() > kMaxRecordedInputs)
    rd.fail("damaged recording: " + std::to_string(inputs.items().size()) + " inputs, more than the " +
            std::to_string(kMaxRecordedInputs) + " a recording holds");
  for (const json::Value& v : inputs.items()) {
    r.inputs.push_back(rd.input(v));
    // Equal frames are fine, as one frame can take several inputs; a step back is refused.
    // Replayer walks the list once with a single index and would pass over an input that stood too
    // late.
    const std::uint64_t frame = r.inputs.back().first;
    if (r.inputs.size() > 1 && frame < r.inputs[r.inputs.size() - 2].first)
      rd.fail("damaged recording: line " + std::to_string(v.line()) + ": an input of frame " +
              std::to_string(frame) + " after one of frame " +
              std::to_string(r.inputs[r.inputs.size() - 2].first));
  }
  const json::Value& end = rd.member(doc, "end");
  // The same limit as in Recorder::save, so a length that save accepts can be read back.
  r.end_frame = rd.whole<std::uint64_t>(rd.member(end, "frame"), 0, kMaxRecordedFrames);

  // The range of a process exit status; a replay that reaches the end finishes with this code.
  r.end_exit = rd.integer(rd.member(end, "exit"), 0, 255);
  r.end_prefs = rd.prefs(rd.member(end, "prefs"));
  r.journal_digest = rd.string(rd.member(end, "journal"));
  r.journal_lines = rd.count(rd.member(end, "journal_lines"));
  return r;
}

Recorder::Recorder(Runtime& runtime, Recording start) : rt_(runtime), rec_(std::move(start)) {
  // Both listeners capture this, so the Recorder has to stay at its address while they are
  // registered.
  listening_.push_back(rt_.add_input_listener([this](std::uint64_t frame, const InputEvent& in) {
    // The flag stays set once an input does not fit, and later inputs are dropped as well, since a
    // list with a gap would replay as a different run. The size is tested before adding, so it is
    // the input arriving at a full list that sets it.
    overflowed_ = overflowed_ || frame > kMaxRecordedFrames || rec_.inputs.size() == kMaxRecordedInputs;
    if (!overflowed_) rec_.inputs.emplace_back(frame, in);
  }));
  listening_.push_back(rt_.add_journal_listener([this](const JournalEntry& e) {
    // Hashing each entry as a line of JSON lets the digest stand for the whole stream without
    // storing it; the line break makes the entry boundaries part of the hash.
    digest_.add(journal_json(e) + "\n");
    ++rec_.journal_lines;
  }));
}

// Takes the end state from the runtime as it is at this moment, so it belongs after the run's last
// frame.
void Recorder::close() {
  rec_.end_frame = rt_.frame();
  rec_.end_exit = rt_.exit_code();
  rec_.end_prefs = rt_.engine().prefs().snapshot();
  rec_.journal_digest = digest_.hex();
}

bool Recorder::save(const std::filesystem::path& file) {
  close();
  // The listener sees frames only when an input arrives, so a long run with few inputs can pass
  // the frame limit unnoticed until here.
  overflowed_ = overflowed_ || rec_.end_frame > kMaxRecordedFrames;
  if (overflowed_) {
    std::fprintf(stderr,
                 "pathsprint: the run is longer than a recording holds (%llu frames, %zu inputs); %s is not "
                 "written\n",
                 static_cast<unsigned long long>(kMaxRecordedFrames), kMaxRecordedInputs, file.c_str());
    // Leaves before the file is opened, so an older recording of that name is not truncated.
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << write_recording(rec_);
  // Closed before the test because closing flushes the buffer, and a write error such as a full
  // disk may show only then.
  out.close();
  if (!out) {
    std::fprintf(stderr, "pathsprint: cannot write the recording %s\n", file.c_str());
    return false;
  }
  return true;
}

Replayer::Replayer(Runtime& runtime, Recording recording, std::string file)
    : rt_(runtime), rec_(std::move(recording)), file_(std::move(file)) {
  before_frame_ = rt_.add_before_frame([this] { before_frame(); });
}

void Replayer::prelude() {
  // Relies on the frame order: the first input of a later frame ends the loop, as does one that
  // fails. next_ is left alone, which is why before_frame meets these inputs again and has to pass
  // over them.
  for (const auto& [frame, input] : rec_.inputs)
    if (frame != 0 || !apply(0, input)) return;
}

// False means the run has been told to finish, so callers stop feeding inputs. invalid_argument
// derives from std::exception, so its handler must come first: it marks the recording as damaged
// and finishes with 2, while other exceptions count as divergence and finish with 1.
bool Replayer::apply(std::uint64_t frame, const InputEvent& input) {
  try {
    rt_.apply(input);
    return true;
  } catch (const std::invalid_argument& e) {
    // A name or value that no run accepts, so none can have recorded it.
    damaged_ = "the input of frame " + std::to_string(frame) + ": " + e.what();
    rt_.finish(2);
  } catch (const std::exception& e) {
    // The game is not where the recording was: the control is gone, no ad is shown.
    diverged_ = "replay diverged at frame " + std::to_string(frame) + ": " + e.what();
    rt_.finish(1);
  }
  return false;
}

void Replayer::before_frame() {
  const std::uint64_t frame = rt_.input_frame();
  while (next_ < rec_.inputs.size() && rec_.inputs[next_].first <= frame) {
    // next_ moves on before the input is applied, so one that fails is not tried again.
    const auto& [at, input] = rec_.inputs[next_++];
    // Inputs are in frame order, so only frame 0's are behind: prelude() gave them.
    if (at < frame) continue;
    // Returning here keeps the finish below from following the one apply made with its error code.
    if (!apply(at, input)) return;
  }
  // The recorded run may have ended right after its last inputs: saved values they wrote count.
  if (rt_.frame() >= rec_.end_frame) rt_.finish(rec_.end_exit);
}

namespace {

std::string show_prefs(const SavedValues& p) {
  std::string s;
  for (auto& [k, v] : p) {
    // Texts are shown in quotes and ints bare, so a value that changed only its type, 5 against
    // "5", can be told apart in the message.
    s += (s.empty() ? "" : ", ") + k + "=";
    s += std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v))
                                        : "\"" + std::get<std::string>(v) + "\"";
  }
  return s.empty() ? "none" : s;
}

}  // namespace

// An empty result means the replay matched; otherwise the first difference found is the one
// reported. An input that failed comes before the end state, because the run was cut short there
// and its other differences merely follow from that. A damaged recording throws instead, as it
// says nothing about how the game behaves.
std::string Replayer::compare(const Recorder& replayed) const {
  if (!damaged_.empty()) throw ReplayError(file_ + ": damaged recording: " + damaged_);
  if (!diverged_.empty()) return diverged_;
  const Recording& now = replayed.recording();
  const std::string diverged = "replay diverged: ";
  if (now.end_frame != rec_.end_frame)
    return diverged + "the replay ended at frame " + std::to_string(now.end_frame) + ", the recording at " +
           std::to_string(rec_.end_frame);
  if (now.end_exit != rec_.end_exit)
    return diverged + "the run ended with exit code " + std::to_string(now.end_exit) +
           ", the recording with " + std::to_string(rec_.end_exit);
  if (now.end_prefs != rec_.end_prefs)
    return diverged + "saved values differ: recorded " + show_prefs(rec_.end_prefs) + "; replayed " +
           show_prefs(now.end_prefs);
  // When the message shows equal line counts, the streams differ in content or order, which the
  // digest alone reveals.
  if (now.journal_digest != rec_.journal_digest || now.journal_lines != rec_.journal_lines)
    return diverged + "the event stream differs (" + std::to_string(rec_.journal_lines) +
           " recorded lines, " + std::to_string(now.journal_lines) + " replayed)";
  return {};
}

}  // namespace ps
