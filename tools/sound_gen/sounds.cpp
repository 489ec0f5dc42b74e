#include "tools/sound_gen/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ps {

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

using Samples = std::vector<double>;

// Equal temperament: 12 semitones double the frequency. 0 gives 440 Hz, 3 gives about 523 Hz (C5)
// and -12 gives 220 Hz.
double note_hz(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// Phase counts whole cycles, not radians. The wave is -1 at phase 0, 0 at 0.25 and 1 at 0.5, then
// falls back.
double triangle(double phase) {
  return 2.0 * std::fabs(2.0 * (phase - std::floor(phase + 0.5))) - 1.0;
}

// How a note sounds: a soft triangle, a bright tone with its harmonics (heard on a phone's small speaker),
// or a bass whose second to fourth harmonics carry it where a phone cannot play its fundamental.
enum class Voice { Soft, Bright, Bass };

double voice_sample(Voice v, double phase) {
  switch (v) {
    case Voice::Soft:
      return triangle(phase);
    case Voice::Bright:
      return std::sin(kTau * phase) + 0.45 * std::sin(kTau * 2 * phase) + 0.25 * std::sin(kTau * 3 * phase);
    case Voice::Bass:
      return 0.5 * std::sin(kTau * phase) + 0.6 * std::sin(kTau * 2 * phase) +
             0.45 * std::sin(kTau * 3 * phase) + 0.3 * std::sin(kTau * 4 * phase);
  }
  return 0;
}

// Where sample `at` of a sound lands: round to the start in a loop, nowhere past the end of a one-shot.
double* sample_at(Samples& out, std::size_t at, bool wrap) {
  if (at < out.size()) return &out[at];
  return wrap && !out.empty() ? &out[at % out.size()] : nullptr;
}

// A note mixed into `out` at `start` seconds: quick attack, exponential fade. In a loop (`wrap`) what rings
// past the end sounds again at its start, so the seam is not heard.
void note(Samples& out, double start, double seconds, double hz, double volume, double decay, Voice voice,
          bool wrap = false) {
  auto first = static_cast<std::size_t>(start * kRate);
  auto count = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t i = 0; i < count; ++i) {
    double* at = sample_at(out, first + i, wrap);
    if (!at) break;
    double t = static_cast<double>(i) / kRate;
    // The last 20 ms of a note fall away, so no note ends on a click.
    double release = std::min(1.0, (seconds - t) / 0.02);
    double env = std::min(1.0, t * 200.0) * std::exp(-t * decay) * release;
    *at += voice_sample(voice, hz * t) * env * volume;
  }
}

void tone(Samples& out, double start, double seconds, double hz, double volume, double decay, bool soft) {
  note(out, start, seconds, hz, volume, decay, soft ? Voice::Soft : Voice::Bright);
}

// Seeded noise bursts, for hi-hats and the snare; `wrap` as for notes.
void noise(Samples& out, double start, double seconds, double volume, std::uint32_t& seed, double decay = 60,
           bool wrap = false) {
  auto first = static_cast<std::size_t>(start * kRate);
  auto count = static_cast<std::size_t>(seconds * kRate);
  double last = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double* at = sample_at(out, first + i, wrap);
    if (!at) break;
    seed = seed * 1664525u + 1013904223u;
    double n = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    // A first difference tilts the noise up, out of the speaker's muddy lows.
    double bright = n - 0.6 * last;
    last = n;
    double t = static_cast<double>(i) / kRate;
    *at += bright * std::min(1.0, t * 1000) * std::exp(-t * decay) * volume;
  }
}

// A kick that a phone can play: a pitch falling from 160 Hz with a click on top.
void kick(Samples& out, double start, double volume, std::uint32_t& seed, bool wrap) {
  auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(0.14 * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double* at = sample_at(out, first + i, wrap);
    if (!at) break;
    double t = static_cast<double>(i) / kRate;
    phase += (70 + 90 * std::exp(-t * 40)) / kRate;
    double body = std::sin(kTau * phase) + 0.5 * std::sin(kTau * 2 * phase);
    *at += body * std::exp(-t * 22) * volume * std::min(1.0, (0.14 - t) / 0.02);
  }
  noise(out, start, 0.012, volume * 0.5, seed, 300, wrap);
}

// Scales a sound to a common peak; a one-shot also fades in over 2 ms and out over its last 40 ms, so it
// never starts or stops on a click.
void finish(Samples& s, bool once) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (double& v : s) v *= 0.9 / peak;
  if (!once) return;
  const double in = 0.002 * kRate, out = 0.04 * kRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double from_end = static_cast<double>(s.size() - 1 - i);
    s[i] *= std::min({1.0, static_cast<double>(i) / in, from_end / out});
  }
}

// Writes the 44-byte header and then the samples. Bytes are pushed low end first by shifting, so
// the output does not depend on the machine's byte order.
std::vector<std::uint8_t> to_wav(const Samples& s) {
  auto put32 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  auto put16 = [](std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto data_bytes = static_cast<std::uint32_t>(s.size() * 2);
  std::vector<std::uint8_t> b;
  for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size counts what follows this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the
  // data chunk's head, and the samples.
  put32(b, 36 + data_bytes);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, kRate);
  // Bytes per second, followed by bytes per sample frame (2) and bits per sample (16); all three
  // must change together with the sample format.
  put32(b, kRate * 2);
  put16(b, 2);
  put16(b, 16);
  for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
  put32(b, data_bytes);
  // Overlapping tones can add up beyond 1, so values are clamped before scaling; without that the
  // cast to 16 bits could wrap. Full scale is 32000, so -1.0 becomes -32000, stored as bytes 00
  // 83.
  for (double v : s)
    put16(b, static_cast<std::uint16_t>(
                 static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000))));
  return b;
}

Samples click() {
  Samples s(static_cast<std::size_t>(0.06 * kRate));
  tone(s, 0, 0.06, 1900, 0.5, 90, false);
  tone(s, 0, 0.06, 950, 0.3, 70, true);
  return s;
}

Samples pickup() {
  Samples s(static_cast<std::size_t>(0.35 * kRate));
  const int steps[] = {3, 7, 10, 15};  // a rising major arpeggio from C5
  // The last note starts at 0.18 s and would end at 0.38 s, so the 0.35 s buffer trims its faded
  // tail.
  for (int i = 0; i < 4; ++i) tone(s, i * 0.06, 0.2, note_hz(steps[i]), 0.35, 14, true);
  return s;
}

// A note of a tune: where it starts and how long it lasts in beats, and its pitch in semitones from A4.
struct Step {
  double beat, beats;
  int pitch;
};

// The menu theme: eight bars at 100 beats a minute in C (C, Am, F, G, C, Am, Dm, G) — a soft chord per
// bar, a bass that a phone can play, and a tune whose second half answers the first; loops without a seam.
Samples menu_music() {
  const double beat = 0.6;
  Samples s(static_cast<std::size_t>(32 * beat * kRate));
  const int roots[] = {-9, -12, -16, -14, -9, -12, -7, -14};
  const bool minor[] = {false, true, false, false, false, true, true, false};
  for (int bar = 0; bar < 8; ++bar) {
    const double at = bar * 4 * beat;
    for (int k : {0, minor[bar] ? 3 : 4, 7})
      note(s, at, 4 * beat, note_hz(roots[bar] + 12 + k), 0.05, 0.5, Voice::Soft, true);
    for (int half = 0; half < 2; ++half)
      note(s, at + 2 * half * beat, 2 * beat, note_hz(roots[bar]), 0.12, 1.6, Voice::Bass, true);
  }
  const Step tune[] = {{0, 1, 7},   {1, 1, 10},   {2, 2, 12},    {4, 1, 10},  {5, 1, 7},   {6, 2, 3},
                       {8, 1, 12},  {9, 1, 15},   {10, 1, 12},   {11, 1, 10}, {12, 1, 8},  {13, 1, 7},
                       {14, 2, 5},  {16, .5, 7},  {16.5, .5, 8}, {17, 1, 10}, {18, 1, 15}, {19, 1, 10},
                       {20, 1, 12}, {21, .5, 10}, {21.5, .5, 7}, {22, 2, 3},  {24, 1, 5},  {25, 1, 8},
                       {26, 1, 12}, {27, 1, 8},   {28, 1, 10},   {29, 1, 8},  {30, 2, 5}};
  for (const Step& n : tune)
    note(s, n.beat * beat, n.beats * beat * 1.1, note_hz(n.pitch), 0.14, 2.5, Voice::Bright, true);
  return s;
}

// The race theme: eight bars at 140 beats a minute in A minor (Am, F, C, G, Am, F, G, E) — a
// four-on-the-floor kick and off-beat hats, a bass line of eighths, and a lead riff that climbs in its second
// half; loops without a seam.
Samples race_loop() {
  const double beat = 60.0 / 140.0, eighth = beat / 2;
  Samples s(static_cast<std::size_t>(32 * beat * kRate));
  std::uint32_t seed = 12345;
  const int roots[] = {-12, -16, -9, -14, -12, -16, -14, -17};
  const bool minor[] = {true, false, false, false, true, false, false, false};
  constexpr int kRest = -99;
  const int lead[8][8] = {{12, kRest, 15, 12, 19, kRest, 15, 12}, {8, kRest, 12, 8, 15, kRest, 12, 8},
                          {7, kRest, 10, 7, 15, kRest, 10, 7},    {10, kRest, 14, 10, 17, kRest, 14, 10},
                          {12, 15, 19, 15, 12, 15, 19, 24},       {20, 19, 15, 12, 8, 12, 15, 12},
                          {14, 17, 22, 17, 14, 10, 14, 17},       {19, 14, 11, 7, 11, 14, 11, 7}};
  const int bass_steps[] = {0, 0, 12, 0, 0, 12, 0, 7};
  for (int bar = 0; bar < 8; ++bar) {
    const double at = bar * 4 * beat;
    for (int k : {0, minor[bar] ? 3 : 4, 7})
      note(s, at, 4 * beat, note_hz(roots[bar] + 12 + k), 0.035, 0.8, Voice::Soft, true);
    for (int i = 0; i < 8; ++i) {
      const double t = at + i * eighth;
      note(s, t, eighth * 0.9, note_hz(roots[bar] + bass_steps[i]), 0.1, 9, Voice::Bass, true);
      if (lead[bar][i] != kRest)
        note(s, t, eighth * 0.95, note_hz(lead[bar][i]), 0.1, 6, Voice::Bright, true);
      if (i % 2 == 1) noise(s, t, 0.05, 0.03, seed, 90, true);
    }
    for (int b = 0; b < 4; ++b) {
      kick(s, at + b * beat, 0.16, seed, true);
      if (b % 2 == 1) {
        noise(s, at + b * beat, 0.15, 0.07, seed, 28, true);
        note(s, at + b * beat, 0.1, 380, 0.07, 30, Voice::Bright, true);
      }
    }
  }
  return s;
}

// A thud and a falling slide: a runner knocked down.
Samples knock() {
  Samples s(static_cast<std::size_t>(0.4 * kRate));
  std::uint32_t seed = 777;
  tone(s, 0, 0.15, 80, 0.55, 25, false);
  noise(s, 0, 0.1, 0.25, seed);
  // Four notes, each three semitones below the one before, from -5 down to -14.
  for (int i = 0; i < 4; ++i) tone(s, 0.08 + i * 0.06, 0.1, note_hz(-5 - 3 * i), 0.2, 20, true);
  return s;
}

// A soft scuff on the track, short enough for three a second: a footstep.
Samples footstep() {
  Samples s(static_cast<std::size_t>(0.08 * kRate));
  std::uint32_t seed = 4242;
  tone(s, 0, 0.08, 380, 0.5, 45, false);
  noise(s, 0, 0.03, 0.12, seed, 150);
  return s;
}

// A bright two-note chime: a crown taken.
Samples crown() {
  Samples s(static_cast<std::size_t>(0.5 * kRate));
  tone(s, 0, 0.4, note_hz(15), 0.3, 8, true);
  tone(s, 0.09, 0.4, note_hz(22), 0.3, 8, true);
  return s;
}

// Three quick pips, the last a fourth higher: the finish line passed.
Samples finish_line() {
  Samples s(static_cast<std::size_t>(0.45 * kRate));
  for (int i = 0; i < 3; ++i) tone(s, i * 0.13, 0.12, note_hz(19 + (i == 2) * 5), 0.3, 10, true);
  return s;
}

// A rising fanfare: the race won.
Samples win() {
  Samples s(static_cast<std::size_t>(1.2 * kRate));
  const int steps[] = {3, 7, 10, 15, 19, 22};
  for (int i = 0; i < 6; ++i) tone(s, i * 0.1, 0.6, note_hz(steps[i]), 0.25, 4, true);
  // The top three notes return together as a held chord at 0.6 s, while the run is still ringing,
  // and end exactly with the buffer.
  for (int k : {15, 19, 22}) tone(s, 0.6, 0.6, note_hz(k), 0.18, 3, true);
  return s;
}

// A falling minor line: the race lost.
Samples lose() {
  Samples s(static_cast<std::size_t>(1.0 * kRate));
  const int steps[] = {3, 0, -4, -9};
  for (int i = 0; i < 4; ++i) tone(s, i * 0.2, 0.35, note_hz(steps[i]), 0.28, 5, true);
  return s;
}

// Two coin pings and a quick rising sparkle: a runner bought in the store.
Samples purchase() {
  Samples s(static_cast<std::size_t>(0.7 * kRate));
  tone(s, 0, 0.25, note_hz(19), 0.28, 14, false);
  tone(s, 0.07, 0.3, note_hz(26), 0.26, 12, false);
  const int steps[] = {15, 19, 22, 27};
  // The last sparkle note would end at 0.74 s and is cut at 0.7 s.
  for (int i = 0; i < 4; ++i) tone(s, 0.16 + i * 0.06, 0.4, note_hz(steps[i]), 0.2, 7, true);
  return s;
}

// Two short dull knocks, the second lower: a locked level tapped.
Samples refusal() {
  Samples s(static_cast<std::size_t>(0.28 * kRate));
  note(s, 0, 0.1, note_hz(-10), 0.5, 30, Voice::Bass);
  note(s, 0.12, 0.14, note_hz(-13), 0.5, 26, Voice::Bass);
  return s;
}

}  // namespace

std::vector<SoundFile> generate_sounds() {
  struct Made {
    const char* name;
    Samples samples;
    bool once;
  };
  Made made[] = {{"click.wav", click(), true},        {"pickup.wav", pickup(), true},
                 {"menu.wav", menu_music(), false},   {"race.wav", race_loop(), false},
                 {"knock.wav", knock(), true},        {"crown.wav", crown(), true},
                 {"finish.wav", finish_line(), true}, {"win.wav", win(), true},
                 {"lose.wav", lose(), true},          {"purchase.wav", purchase(), true},
                 {"refusal.wav", refusal(), true},    {"footstep.wav", footstep(), true}};
  std::vector<SoundFile> out;
  for (Made& m : made) {
    finish(m.samples, m.once);
    out.push_back({m.name, to_wav(m.samples)});
  }
  return out;
}

}  // namespace ps
