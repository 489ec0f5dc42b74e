// The web page's figures for the bench table, in Debian's headless Chromium with SwiftShader (software
// WebGL 2), the player's page served by its own server (nginx, the precompressed copies): what the page
// transfers (every file it fetched, as brotli and as gzip), over a phone's network (Chromium's throttling:
// 1.6 Mbit/s down, 150 ms round trips) the progress bar's first paint, the first frame and the first menu
// frame (medians of 3 loads, each with an empty profile), a second visit with the server gone (the service
// worker's copy), the first frame unthrottled, and the race at 1280x720 while the bot plays first_win on
// the test page: frames per second and the CPU of every Chromium process per frame; beside the progress bar,
// the same network's first paint of a page of one heading.
//   node web_page.mjs WEB_SERVE SITE_DIR SCRATCH
// Prints one line "brotli_mb .. gzip_mb .. raw_mb .. phone_progress_s .. phone_blank_paint_s ..
// phone_first_frame_s .. phone_first_menu_s .. offline_first_frame_s .. first_frame_s .. fps .. cpu_per_frame ..".
import fs from 'node:fs';
import path from 'node:path';
import {serve, engines, play, wait_for} from './page_driver.mjs';

const [web_serve, site, scratch] = process.argv.slice(2);
const settle_ms = 2000, span_ms = 6000;
const desk = {width: 1280, height: 720};
const phone_network = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};
const chromium = engines(['chromium']).have[0];
if (!chromium) {
  console.log('skip chromium not installed');
  process.exit(0);
}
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

// A browser with an empty profile and its own server, for `fn(tab, browser, server)`.
async function with_browser(fn) {
  const profile = fs.mkdtempSync(path.join(scratch, 'web-profile-'));
  const server = await serve(web_serve, site);
  const browser = await chromium.launch(profile, log);
  try {
    const tab = await browser.tab(desk);
    tab.page.on('response', (r) => {
      if (r.url().startsWith(server.origin)) fetched.add(new URL(r.url()).pathname);
    });
    return await Promise.race([fn(tab, browser, server), tab.problems.first]);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const seconds = (ms) => ms / 1000;

// The player's page over the phone's network: the first paint (the loading screen and its bar), the first
// frame and the first menu frame, each from navigation; then, with the server gone, a second visit's first
// frame.
async function start_up() {
  return with_browser(async (tab, browser, server) => {
    const cdp = await tab.page.createCDPSession();
    await cdp.send('Network.emulateNetworkConditions', phone_network);
    await tab.goto(`${server.origin}/index.html`);
    await wait_for(tab, () => window.pathsprint?.firstMenuFrame != null, 120_000, 'the main menu');
    const t = await tab.eval(() => ({paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
      frame: window.pathsprint.firstFrame, menu: window.pathsprint.firstMenuFrame}));
    await cdp.send('Network.emulateNetworkConditions', {...phone_network, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await wait_for(tab, () => navigator.serviceWorker?.controller != null, 60_000, 'the service worker');
    await server.close();
    await tab.goto(`${server.origin}/index.html`);
    await wait_for(tab, () => window.pathsprint?.firstFrame != null, 60_000, 'the first frame offline');
    const offline = await tab.eval(() => window.pathsprint.firstFrame);
    return {paint: seconds(t.paint), frame: seconds(t.frame), menu: seconds(t.menu), offline: seconds(offline)};
  });
}

// The same network's first paint of a page holding one heading and nothing else: how soon this browser
// paints anything at all, beside which the progress bar's paint reads.
async function blank_paint() {
  fs.writeFileSync(path.join(site, 'blank.html'),
                   '<!doctype html><html lang="en"><head><meta charset="utf-8"><link rel="icon" href="data:,">' +
                   '<title>pathsprint</title></head>' +
                   '<body><h1>pathsprint</h1></body></html>');
  return with_browser(async (tab, browser, server) => {
    const cdp = await tab.page.createCDPSession();
    await cdp.send('Network.emulateNetworkConditions', phone_network);
    await tab.goto(`${server.origin}/blank.html`);
    await wait_for(tab, () => performance.getEntriesByName('first-contentful-paint').length > 0, 60_000, 'a paint');
    return seconds(await tab.eval(() => performance.getEntriesByName('first-contentful-paint')[0].startTime));
  });
}

async function unthrottled() {
  return with_browser(async (tab, browser, server) => {
    await tab.goto(`${server.origin}/index.html`);
    await wait_for(tab, () => window.pathsprint?.firstFrame != null, 60_000, 'the first frame');
    return seconds(await tab.eval(() => window.pathsprint.firstFrame));
  });
}

async function race() {
  return with_browser(async (tab, browser, server) => {
    let sample = null;
    const at = async (p) => {
      if (p.name !== 'tap' || sample) return;
      // Measured from a moment after the start control is tapped, the bot racing.
      sample = (async () => {
        await new Promise((r) => setTimeout(r, settle_ms));
        const f0 = await tab.eval(() => window.pathsprint.frames), c0 = tree_cpu(browser.pid), t0 = performance.now();
        await new Promise((r) => setTimeout(r, span_ms));
        const f1 = await tab.eval(() => window.pathsprint.frames), c1 = tree_cpu(browser.pid), t1 = performance.now();
        return {fps: (f1 - f0) / ((t1 - t0) / 1000), cpu_per_frame: f1 > f0 ? (c1 - c0) / (f1 - f0) : 0};
      })();
    };
    await tab.goto(`${server.origin}/test.html?script=first_win&fresh=1`);
    const result = await play(tab, {at});
    if (!result?.passed) throw new Error(`first_win did not pass in the page: ${result?.message}`);
    if (!sample) throw new Error('first_win never asked for the race start control');
    return sample;
  });
}

try {
  const phone = [], direct = [], blank = [];
  for (let i = 0; i < 3; ++i) {
    phone.push(await start_up());
    direct.push(await unthrottled());
  }
  const player_files = [...fetched];
  for (let i = 0; i < 3; ++i) blank.push(await blank_paint());
  const r = await race();
  let raw = 0, br = 0, gz = 0;
  for (const p of player_files) {
    const file = path.join(site, p === '/' ? 'index.html' : decodeURIComponent(p));
    if (!fs.existsSync(file)) continue;
    raw += fs.statSync(file).size;
    // A PNG has no compressed copy: it goes as it is.
    br += fs.statSync(fs.existsSync(`${file}.br`) ? `${file}.br` : file).size;
    gz += fs.statSync(fs.existsSync(`${file}.gz`) ? `${file}.gz` : file).size;
  }
  const mb = (n) => (n / 1e6).toFixed(3);
  const first = (runs, k) => median(runs.map((s) => s[k])).toFixed(3);
  console.log(`brotli_mb ${mb(br)} gzip_mb ${mb(gz)} raw_mb ${mb(raw)} phone_progress_s ${first(phone, 'paint')} ` +
              `phone_blank_paint_s ${median(blank).toFixed(3)} phone_first_frame_s ${first(phone, 'frame')} phone_first_menu_s ${first(phone, 'menu')} ` +
              `offline_first_frame_s ${first(phone, 'offline')} first_frame_s ${median(direct).toFixed(3)} ` +
              `fps ${r.fps.toFixed(2)} cpu_per_frame ${r.cpu_per_frame.toFixed(6)}`);
} catch (e) {
  console.log(`skip ${e.message.split('\n')[0]}`);
}
