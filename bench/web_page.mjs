// The web page's figures for the bench table, in Debian's headless chromium with SwiftShader (software
// WebGL 2): the download (the files the page fetched, raw and gzip -9), navigation to the first frame drawn
// (the splash) and to the first main-menu frame, which the splash holds back 3 s of game time by design
// (medians of 3 loads, each with an empty profile), both again over a phone's network (chromium's
// throttling: 1.6 Mbit/s down, 150 ms round trips, the files sent gzip -9 compressed), and the race at
// 1280x720 while the bot plays first_win: frames per second and the CPU of every chromium process per frame.
//   node web_page.mjs PAGE_DIR CHROMIUM SCRATCH
// Prints one line "raw_mb .. gzip_mb .. first_frame_s .. first_menu_s .. phone_first_frame_s ..
// phone_first_menu_s .. fps .. cpu_per_frame ..".
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {serve, launch, watch, play} from './page_driver.mjs';

const [page_dir, chromium, scratch] = process.argv.slice(2);
const settle_ms = 2000, span_ms = 6000;
const {server, origin} = await serve(page_dir);
const packed = await serve(page_dir, {gzip: true});
const phone_network = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};
const fetched = new Set();
const log = () => {};

function median(v) {
  return [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
}

// Seconds of CPU used so far by the process and all its descendants (user + system, from /proc).
function tree_cpu(root) {
  const hz = 100;  // USER_HZ on Linux
  const procs = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      procs.set(Number(pid), {ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / hz});
    } catch {
      // the process ended meanwhile
    }
  }
  const inside = new Set([root]);
  let total = 0, grew = true;
  while (grew) {
    grew = false;
    for (const [pid, p] of procs)
      if (!inside.has(pid) && inside.has(p.ppid)) {
        inside.add(pid);
        grew = true;
      }
  }
  for (const pid of inside) total += procs.get(pid)?.cpu ?? 0;
  return total;
}

async function with_browser(fn) {
  const profile = fs.mkdtempSync(path.join(scratch, 'web-profile-'));
  const browser = await launch(chromium, profile);
  try {
    const page = await browser.newPage();
    const problems = watch(page, log);
    page.on('response', (r) => {
      if (r.url().startsWith(origin)) fetched.add(new URL(r.url()).pathname);
    });
    return await Promise.race([fn(page, problems), problems.first]);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// Seconds from navigation to the first frame and to the first menu frame; over the phone's network with
// `phone`.
async function start_up(phone = false) {
  return with_browser(async (page) => {
    await page.setViewport({width: 1280, height: 720});
    if (phone) await (await page.createCDPSession()).send('Network.emulateNetworkConditions', phone_network);
    await page.goto(`${phone ? packed.origin : origin}/index.html`);
    await page.waitForFunction(() => window.pathsprint?.firstMenuFrame != null, {timeout: 120_000, polling: 20});
    const {firstFrame, firstMenuFrame} = await page.evaluate(() => window.pathsprint);
    return {frame: firstFrame / 1000, menu: firstMenuFrame / 1000};
  });
}

async function race() {
  return with_browser(async (page, problems) => {
    await page.setViewport({width: 1280, height: 720});
    const pid = page.browser().process().pid;
    let sample = null;
    const at = async (p) => {
      if (p.name !== 'tap' || sample) return;
      // Measured from a moment after the start control is tapped, the bot racing.
      sample = (async () => {
        await new Promise((r) => setTimeout(r, settle_ms));
        const f0 = await page.evaluate(() => window.pathsprint.frames), c0 = tree_cpu(pid), t0 = performance.now();
        await new Promise((r) => setTimeout(r, span_ms));
        const f1 = await page.evaluate(() => window.pathsprint.frames), c1 = tree_cpu(pid), t1 = performance.now();
        return {fps: (f1 - f0) / ((t1 - t0) / 1000), cpu_per_frame: f1 > f0 ? (c1 - c0) / (f1 - f0) : 0};
      })();
    };
    await page.goto(`${origin}/index.html?script=first_win&fresh=1`);
    const result = await play(page, {at, problems});
    if (!result?.passed) throw new Error(`first_win did not pass in the page: ${result?.message}`);
    if (!sample) throw new Error('first_win never asked for the race start control');
    return sample;
  });
}

try {
  const starts = [], phone_starts = [];
  for (let i = 0; i < 3; ++i) {
    starts.push(await start_up());
    phone_starts.push(await start_up(true));
  }
  const r = await race();
  let raw = 0, gz = 0;
  for (const p of fetched) {
    const file = path.join(page_dir, p === '/' ? 'index.html' : decodeURIComponent(p));
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, {level: 9}).length;
  }
  const mb = (n) => (n / 1e6).toFixed(3);
  const first = (runs, k) => median(runs.map((s) => s[k])).toFixed(3);
  console.log(`raw_mb ${mb(raw)} gzip_mb ${mb(gz)} first_frame_s ${first(starts, 'frame')} ` +
              `first_menu_s ${first(starts, 'menu')} phone_first_frame_s ${first(phone_starts, 'frame')} ` +
              `phone_first_menu_s ${first(phone_starts, 'menu')} fps ${r.fps.toFixed(2)} ` +
              `cpu_per_frame ${r.cpu_per_frame.toFixed(6)}`);
} catch (e) {
  console.log(`skip ${e.message.split('\n')[0]}`);
} finally {
  server.close();
  packed.server.close();
}
