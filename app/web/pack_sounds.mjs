// The page's copies of the game's sounds: each 16-bit mono PCM WAV encoded as Ogg Opus by Debian's opusenc,
// which every browser engine decodes itself (decodeAudioData). A phone downloads the sounds before the first
// frame: the music alone was a third of the page as ADPCM.
//   node pack_sounds.mjs OPUSENC OUT_DIR IN.wav...   (writes OUT_DIR/NAME.opus for each IN/NAME.wav)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// Constant bit rate keeps the page's weight known in advance; 24 kbit/s mono holds the music's 300 Hz-4 kHz
// (made for a phone's speaker) without audible loss.
const kOptions = ['--quiet', '--hard-cbr', '--bitrate', '24'];

// Throws naming the file for anything but 16-bit mono PCM: the desktop plays the WAV files as they are, and
// the page must play the same sound.
function check_pcm(file) {
  const b = fs.readFileSync(file);
  const bad = (why) => new Error(`${file}: ${why}`);
  if (b.length < 12 || b.toString('latin1', 0, 4) !== 'RIFF' || b.toString('latin1', 8, 12) !== 'WAVE')
    throw bad('not a RIFF WAVE file');
  let fmt = null, data = false;
  for (let at = 12; at + 8 <= b.length;) {
    const id = b.toString('latin1', at, at + 4), size = b.readUInt32LE(at + 4);
    if (at + 8 + size > b.length) throw bad(`chunk "${id}" runs past the end of the file`);
    if (id === 'fmt ') fmt = b.subarray(at + 8, at + 8 + size);
    if (id === 'data') data = true;
    at += 8 + size + (size & 1);
  }
  if (!fmt || fmt.length < 16 || !data) throw bad('no fmt or data chunk');
  const format = fmt.readUInt16LE(0), channels = fmt.readUInt16LE(2), bits = fmt.readUInt16LE(14);
  if (format !== 1 || channels !== 1 || bits !== 16)
    throw bad(`format ${format}, ${channels} channels, ${bits} bits: only 16-bit mono PCM is packed`);
}

const [opusenc, out_dir, ...inputs] = process.argv.slice(2);
if (!opusenc || !out_dir || !inputs.length) {
  console.error('usage: node pack_sounds.mjs OPUSENC OUT_DIR IN.wav...');
  process.exit(2);
}
try {
  fs.mkdirSync(out_dir, {recursive: true});
  for (const file of inputs) {
    check_pcm(file);
    const out = path.join(out_dir, path.basename(file, '.wav') + '.opus');
    try {
      execFileSync(opusenc, [...kOptions, file, out], {stdio: ['ignore', 'ignore', 'pipe']});
    } catch (e) {
      throw new Error(`${file}: ${opusenc} failed: ${String(e.stderr || e.message).trim()}`);
    }
  }
} catch (e) {
  console.error(`pack_sounds: ${e.message}`);
  process.exit(1);
}
