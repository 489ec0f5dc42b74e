// The page's copies of the game's sounds: each 16-bit mono PCM WAV written again as IMA ADPCM (4 bits a
// sample, a quarter of the bytes), which SDL_LoadWAV decodes as it does PCM. A phone downloads the sounds
// before the first frame, and as PCM they were 40% of the page.
//   node pack_sounds.mjs OUT_DIR IN.wav...
import fs from 'node:fs';
import path from 'node:path';

const kStep = [
  7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
  107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
  876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428,
  4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350,
  22385, 24623, 27086, 29794, 32767,
];
const kIndexStep = [-1, -1, -1, -1, 2, 4, 6, 8];

// The samples of a 16-bit mono PCM WAV, and its rate; throws naming the file for anything else.
function read_pcm(file) {
  const b = fs.readFileSync(file);
  const bad = (why) => new Error(`${file}: ${why}`);
  if (b.length < 12 || b.toString('latin1', 0, 4) !== 'RIFF' || b.toString('latin1', 8, 12) !== 'WAVE')
    throw bad('not a RIFF WAVE file');
  let fmt = null, data = null;
  for (let at = 12; at + 8 <= b.length;) {
    const id = b.toString('latin1', at, at + 4), size = b.readUInt32LE(at + 4);
    if (at + 8 + size > b.length) throw bad(`chunk "${id}" runs past the end of the file`);
    if (id === 'fmt ') fmt = b.subarray(at + 8, at + 8 + size);
    if (id === 'data') data = b.subarray(at + 8, at + 8 + size);
    at += 8 + size + (size & 1);
  }
  if (!fmt || fmt.length < 16 || !data) throw bad('no fmt or data chunk');
  const format = fmt.readUInt16LE(0), channels = fmt.readUInt16LE(2), bits = fmt.readUInt16LE(14);
  if (format !== 1 || channels !== 1 || bits !== 16)
    throw bad(`format ${format}, ${channels} channels, ${bits} bits: only 16-bit mono PCM is packed`);
  const samples = new Int16Array(data.length >> 1);
  for (let i = 0; i < samples.length; ++i) samples[i] = data.readInt16LE(2 * i);
  return {rate: fmt.readUInt32LE(4), samples};
}

// The block size (bytes, a multiple of 4) whose blocks hold the samples with the least padding: SDL drops
// a short last block, and a looping sound must not gain a gap at its seam.
function block_bytes(count) {
  let best = null;
  for (let bytes = 256; bytes <= 2048; bytes += 4) {
    const per_block = 2 * (bytes - 4) + 1;
    const pad = (per_block - (count % per_block)) % per_block;
    if (!best || pad < best.pad) best = {bytes, per_block, pad};
  }
  return best;
}

// One sample against the decoder's prediction, as the decoder will rebuild it.
function encode_sample(state, sample) {
  const step = kStep[state.index];
  let diff = sample - state.predicted, nibble = 0, delta = step >> 3;
  if (diff < 0) {
    nibble = 8;
    diff = -diff;
  }
  if (diff >= step) {
    nibble |= 4;
    diff -= step;
    delta += step;
  }
  if (diff >= step >> 1) {
    nibble |= 2;
    diff -= step >> 1;
    delta += step >> 1;
  }
  if (diff >= step >> 2) {
    nibble |= 1;
    delta += step >> 2;
  }
  state.predicted = Math.max(-32768, Math.min(32767, state.predicted + (nibble & 8 ? -delta : delta)));
  state.index = Math.max(0, Math.min(88, state.index + kIndexStep[nibble & 7]));
  return nibble;
}

function encode({rate, samples}) {
  const {bytes, per_block, pad} = block_bytes(samples.length);
  // The padding holds the last value: no step at the end of a sound.
  const padded = new Int16Array(samples.length + pad);
  padded.set(samples);
  padded.fill(samples.length ? samples[samples.length - 1] : 0, samples.length);
  const blocks = padded.length / per_block;
  const data = Buffer.alloc(blocks * bytes);
  const state = {predicted: 0, index: 0};
  for (let k = 0; k < blocks; ++k) {
    const at = k * bytes, first = k * per_block;
    state.predicted = padded[first];
    data.writeInt16LE(padded[first], at);
    data[at + 2] = state.index;
    for (let i = 1; i < per_block; ++i) {
      const nibble = encode_sample(state, padded[first + i]);
      const byte = at + 4 + ((i - 1) >> 1);
      data[byte] |= (i - 1) & 1 ? nibble << 4 : nibble;
    }
  }
  const fmt = Buffer.alloc(20);
  fmt.writeUInt16LE(0x11, 0);  // IMA ADPCM
  fmt.writeUInt16LE(1, 2);
  fmt.writeUInt32LE(rate, 4);
  fmt.writeUInt32LE(Math.round((rate * bytes) / per_block), 8);
  fmt.writeUInt16LE(bytes, 12);
  fmt.writeUInt16LE(4, 14);
  fmt.writeUInt16LE(2, 16);
  fmt.writeUInt16LE(per_block, 18);
  const fact = Buffer.alloc(4);
  fact.writeUInt32LE(samples.length, 0);
  const chunk = (id, body) => {
    const head = Buffer.alloc(8);
    head.write(id, 0, 'latin1');
    head.writeUInt32LE(body.length, 4);
    return [head, body, Buffer.alloc(body.length & 1)];
  };
  const body = Buffer.concat([Buffer.from('WAVE', 'latin1'), ...chunk('fmt ', fmt), ...chunk('fact', fact),
    ...chunk('data', data)]);
  return Buffer.concat(chunk('RIFF', body));
}

const [out_dir, ...inputs] = process.argv.slice(2);
if (!out_dir || !inputs.length) {
  console.error('usage: node pack_sounds.mjs OUT_DIR IN.wav...');
  process.exit(2);
}
try {
  fs.mkdirSync(out_dir, {recursive: true});
  for (const file of inputs) fs.writeFileSync(path.join(out_dir, path.basename(file)), encode(read_pcm(file)));
} catch (e) {
  console.error(`pack_sounds: ${e.message}`);
  process.exit(1);
}
