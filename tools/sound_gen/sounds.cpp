/*
 * Synthesises every sound as a buffer of doubles and packs each one into a WAV file in memory. A
 * sound function sizes its buffer first, then mixes notes and noise into it with tone() and
 * noise(), which add to what is there and stop at the buffer's end. to_wav() then clamps the sum
 * and converts it to 16-bit samples. Noise seeds are fixed constants, so nothing varies from run
 * to run.
 */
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

// A plucked tone mixed into `out` at `start` seconds: quick attack, exponential fade.
void tone(Samples& out, double start, double seconds, double hz, double volume, double decay, bool soft) {
  auto first = static_cast<std::size_t>(start * kRate);
  auto count = static_cast<std::size_t>(seconds * kRate);
  // A tone that runs past the buffer is cut off, not wrapped or grown, so callers may let a last
  // note overhang.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The attack climbs from 0 to full in 5 ms, about 110 samples, which hides the jump of a
    // triangle wave starting at -1. The fade is exp(-t * decay): with decay 14 a note is down to
    // about a quarter after 0.1 s.
    double env = std::min(1.0, t * 200.0) * std::exp(-t * decay);
    double phase = hz * t;
    // The soft voice is a plain triangle; the other is a sine with its octave at 0.3, whose peak
    // goes a little above 1 before volume is applied.
    double v = soft ? triangle(phase) : std::sin(kTau * phase) + 0.3 * std::sin(kTau * 2 * phase);
    out[first + i] += v * env * volume;
  }
}

// Seeded noise bursts, for the beat's hi-hat.
void noise(Samples& out, double start, double seconds, double volume, std::uint32_t& seed) {
  auto first = static_cast<std::size_t>(start * kRate);
  auto count = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    // Unsigned arithmetic wraps modulo 2^32 as the generator needs. The seed is a reference, so
    // the next burst continues the sequence instead of repeating this one.
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits are used, as the low bits of such a generator repeat quickly; the result
    // lies in [-1, 1).
    double n = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    double t = static_cast<double>(i) / kRate;
    out[first + i] += n * std::exp(-t * 60) * volume;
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

// Eight bars at 100 beats a minute: a soft chord per bar and a pentatonic tune over it; loops cleanly.
Samples menu_music() {
  const double beat = 0.6;
  // 32 beats of 0.6 s make 19.2 s, a whole number of bars, so a repeat stays in time.
  Samples s(static_cast<std::size_t>(32 * beat * kRate));
  const int roots[] = {-9, -12, -16, -14, -9, -12, -16, -14};  // C, A, F, G under A4
  const int tune[] = {3, 7, 10, 7, 5, 3, 0, 3,  7, 10, 12, 10, 7, 5, 7, 3,
                      3, 7, 10, 7, 5, 3, 0, -2, 0, 3,  5,  7,  5, 3, 0, 3};
  for (int bar = 0; bar < 8; ++bar) {
    double at = bar * 4 * beat;
    // Root, major third and fifth, an octave below the listed root; the bass in the next two lines
    // lies another octave down.
    for (int k : {0, 4, 7}) tone(s, at, 4 * beat, note_hz(roots[bar] + k - 12), 0.1, 0.9, true);
    tone(s, at, 2 * beat, note_hz(roots[bar] - 24), 0.18, 1.5, false);
    tone(s, at + 2 * beat, 2 * beat, note_hz(roots[bar] - 24), 0.14, 1.5, false);
  }
  // One tune note per beat, so the table needs 32 entries to match the eight bars.
  for (int i = 0; i < 32; ++i) tone(s, i * beat, beat * 0.95, note_hz(tune[i]), 0.16, 3.5, true);
  return s;
}

// Four bars at 140 beats a minute: a driving bass line, hi-hats on the off-beats, a short riff.
Samples race_loop() {
  const double beat = 60.0 / 140.0;
  Samples s(static_cast<std::size_t>(16 * beat * kRate));
  std::uint32_t seed = 12345;
  // One note per beat, four to a bar; the third beat of each bar jumps up an octave, as from -21
  // to -9.
  const int bass[] = {-21, -21, -9, -21, -16, -16, -4, -16, -14, -14, -2, -14, -19, -19, -7, -19};
  for (int i = 0; i < 16; ++i) {
    tone(s, i * beat, beat * 0.5, note_hz(bass[i] - 12), 0.3, 7, false);
    tone(s, i * beat, 0.12, 55, 0.45, 30, false);  // kick
    // Half a beat after the kick. The shared seed makes each hi-hat differ within the loop.
    noise(s, (i + 0.5) * beat, 0.08, 0.12, seed);
  }
  // Half-beat steps: the first and third bars play only the first four notes and then rest for two
  // beats, while the second and fourth play all eight.
  const int riff[] = {3, 3, 7, 10, 12, 10, 7, 3};
  for (int bar = 0; bar < 4; ++bar)
    for (int i = 0; i < 8; ++i)
      if ((bar % 2 == 1) || i < 4)
        tone(s, (bar * 4 + i * 0.5) * beat, beat * 0.45, note_hz(riff[i]), 0.12, 6, true);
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

// A bright two-note chime: a crown taken.
Samples crown() {
  Samples s(static_cast<std::size_t>(0.5 * kRate));
  tone(s, 0, 0.4, note_hz(15), 0.3, 8, true);
  tone(s, 0.09, 0.4, note_hz(22), 0.3, 8, true);
  return s;
}

// A whistle: the finish line passed.
Samples finish_line() {
  Samples s(static_cast<std::size_t>(0.45 * kRate));
  // Notes of 0.12 s start every 0.13 s, leaving short gaps that separate the three blasts.
  for (int i = 0; i < 3; ++i) tone(s, i * 0.13, 0.12, note_hz(24), 0.3, 10, false);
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

}  // namespace

std::vector<SoundFile> generate_sounds() {
  return {{"click.wav", to_wav(click())},        {"pickup.wav", to_wav(pickup())},
          {"menu.wav", to_wav(menu_music())},    {"race.wav", to_wav(race_loop())},
          {"knock.wav", to_wav(knock())},        {"crown.wav", to_wav(crown())},
          {"finish.wav", to_wav(finish_line())}, {"win.wav", to_wav(win())},
          {"lose.wav", to_wav(lose())},          {"purchase.wav", to_wav(purchase())}};
}

}  // namespace ps
