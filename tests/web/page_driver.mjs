// Drives the page in real browsers: serves a folder with the page's own server (scripts/web-serve, nginx),
// opens tabs in Chromium (puppeteer over CDP), Firefox ESR (puppeteer over WebDriver BiDi) or WebKitGTK
// (WebKitWebDriver and MiniBrowser over WebDriver), and plays a script by touch: every input the page asks
// for in `window.pathsprint.pending` is given as a finger on the glass.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function free_port() {
  const s = net.createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const port = s.address().port;
  await new Promise((r) => s.close(r));
  return port;
}

async function wait_for_port(port, child, what) {
  for (let i = 0; i < 200; ++i) {
    if (child.exitCode !== null) throw new Error(`${what} ended (exit ${child.exitCode}) before it listened`);
    const up = await new Promise((r) => {
      const c = net.connect(port, '127.0.0.1', () => { c.end(); r(true); });
      c.on('error', () => r(false));
    });
    if (up) return;
    await sleep(50);
  }
  throw new Error(`${what} did not listen on port ${port}`);
}

function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((r) => {
    child.once('exit', r);
    child.kill('SIGTERM');
  });
}

// The folder on a free port of 127.0.0.1 through scripts/web-serve (nginx, as deployed); `close()` stops it.
export async function serve(web_serve, root) {
  const port = await free_port();
  const child = spawn('bash', [web_serve, root, String(port)], {stdio: ['ignore', 'ignore', 'inherit']});
  await wait_for_port(port, child, 'the page server');
  return {origin: `http://127.0.0.1:${port}`, close: () => stop(child)};
}

export const landscape = {width: 844, height: 390};
export const portrait = {width: 390, height: 844};

// Distinct colours and the share of the commonest one in a PNG (8-bit RGB or RGBA, not interlaced: what the
// browsers' screenshots are).
export function png_colours(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8), body = png.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || ![2, 6].includes(body[9]) || body[12] !== 0) throw new Error('a PNG this reader does not take');
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') idat.push(body);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), row = width * channels;
  const prev = Buffer.alloc(row), cur = Buffer.alloc(row), counts = new Map();
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (row + 1)], line = raw.subarray(y * (row + 1) + 1, (y + 1) * (row + 1));
    for (let i = 0; i < row; ++i) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      cur[i] = (line[i] + pred) & 255;
    }
    for (let i = 0; i < row; i += channels) {
      const key = (cur[i] << 16) | (cur[i + 1] << 8) | cur[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    cur.copy(prev);
  }
  return {distinct: counts.size, commonest: Math.max(...counts.values()) / (width * height)};
}

// Every console error, page error, failed request and HTTP error a puppeteer tab shows.
function watch_puppeteer(page, log, problem) {
  page.on('console', (m) => {
    log(`console.${m.type()}: ${m.text()}`);
    if (m.type() === 'error' || m.type() === 'assert') problem(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problem(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problem(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problem(`HTTP ${r.status()}: ${r.url()}`);
  });
}

// A tab's problems: `list`, and `first`, a promise rejected at the first of them, so waits end at once.
function problems() {
  const list = [];
  let reject;
  const first = new Promise((_, r) => { reject = r; });
  first.catch(() => {});
  return {list, first, add: (what) => {
    list.push(what);
    reject(new Error(`stopped at the first problem: ${what}`));
  }};
}

// Chromium: fingers through CDP, each touch event naming the one finger that changes (Chromium keeps the
// others down; it takes touch ids below 16 only).
class ChromiumFingers {
  constructor(cdp) { this.cdp = cdp; }
  down(id, x, y) { return this.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id, radiusX: 4, radiusY: 4, force: 1}]}); }
  up(id, x, y) { return this.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [{x, y, id, radiusX: 4, radiusY: 4, force: 1}]}); }
}

// Firefox: puppeteer's touch screen (WebDriver BiDi touch pointers), one handle per finger.
class HandleFingers {
  constructor(page) { this.page = page; this.handles = new Map(); }
  async down(id, x, y) { this.handles.set(id, await this.page.touchscreen.touchStart(x, y)); }
  async up(id) {
    await this.handles.get(id).end();
    this.handles.delete(id);
  }
}

class PuppeteerTab {
  constructor(page, fingers, log, watched) {
    this.page = page;
    this.fingers = fingers;
    this.problems = problems();
    if (watched) watch_puppeteer(page, log, this.problems.add);
  }
  goto(url) { return this.page.goto(url, {waitUntil: 'load'}); }
  eval(fn, ...args) { return this.page.evaluate(fn, ...args); }
  screenshot() { return this.page.screenshot(); }
  close() { return this.page.close(); }
}

async function puppeteer_browser(name, options, log) {
  const browser = await puppeteer.launch({protocolTimeout: 600_000, ...options});
  return {
    name,
    pid: browser.process()?.pid,
    // A tab of the phone's size; `watched` false for one whose page is meant to fail.
    async tab(viewport, watched = true) {
      const page = await browser.newPage();
      await page.setViewport({...viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
      const fingers = name === 'chromium' ? new ChromiumFingers(await page.createCDPSession()) : new HandleFingers(page);
      return new PuppeteerTab(page, fingers, log, watched);
    },
    close: () => browser.close(),
  };
}

// WebKitGTK: a WebDriver session of MiniBrowser. Its driver holds one pointer at a time: a second touch, or
// the mouse, while a touch is down never reaches the page. So the first finger is a touch pointer of
// WebDriver actions, and a finger put down while it holds is a touch PointerEvent the page is given on the
// canvas (the one input here not made by the browser itself). The driver reports no console, so test.html's
// hooks keep the page's errors for `problems`.
async function webkit_browser(driver, minibrowser, log) {
  const port = await free_port();
  const child = spawn(driver, [`--port=${port}`], {stdio: ['ignore', 'ignore', 'pipe']});
  child.stderr.on('data', (d) => log(`webkit: ${String(d).trimEnd()}`));
  await wait_for_port(port, child, 'WebKitWebDriver');
  const call = async (method, where, body) => {
    const r = await fetch(`http://127.0.0.1:${port}${where}`, {method, headers: {'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body)});
    const j = await r.json();
    if (!r.ok) throw new Error(`WebDriver ${method} ${where}: ${j.value?.message ?? r.status}`);
    return j.value;
  };
  const session = await call('POST', '/session', {capabilities: {alwaysMatch: {
    'webkitgtk:browserOptions': {binary: minibrowser, args: ['--automation']}}}});
  const s = `/session/${session.sessionId}`;
  const act = (actions) => call('POST', `${s}/actions`,
      {actions: [{type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'}, actions}]});
  const given = (type, id, x, y) => call('POST', `${s}/execute/sync`, {args: [type, id, x, y], script: `
    const [type, id, x, y] = arguments;
    document.getElementById('canvas').dispatchEvent(new PointerEvent(type, {pointerId: 100 + id,
      pointerType: 'touch', isPrimary: false, clientX: x, clientY: y, bubbles: true, cancelable: true}));`});
  let touching = null;  // the finger the driver's touch pointer holds
  return {
    name: 'webkit',
    async tab(viewport) {
      // The window holds MiniBrowser's toolbar as well: grown until the page itself has the viewport's size.
      await call('POST', `${s}/window/rect`, viewport);
      const inner = await call('POST', `${s}/execute/sync`, {script: 'return [innerWidth, innerHeight]', args: []});
      await call('POST', `${s}/window/rect`, {width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1]});
      const p = problems();
      return {
        problems: p,
        goto: (url) => call('POST', `${s}/url`, {url}),
        async eval(fn, ...args) {
          const found = await call('POST', `${s}/execute/sync`, {script: 'return window.pathsprintTest ? window.pathsprintTest.problems.splice(0) : []', args: []});
          for (const f of found) p.add(f);
          return call('POST', `${s}/execute/sync`, {script: `return (${fn}).apply(null, arguments)`, args});
        },
        async screenshot() { return Buffer.from(await call('GET', `${s}/screenshot`), 'base64'); },
        fingers: {
          down(id, x, y) {
            if (touching !== null) return given('pointerdown', id, x, y);
            touching = id;
            return act([{type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, {type: 'pointerDown', button: 0}]);
          },
          up(id, x, y) {
            if (touching !== id) return given('pointerup', id, x, y);
            touching = null;
            return act([{type: 'pointerUp', button: 0}]);
          },
        },
        close: async () => {},
      };
    },
    async close() {
      await call('DELETE', s).catch(() => {});
      await stop(child);
    },
  };
}

// The engines this machine has (of `only`, when given), each `{name, launch(profile_dir, log)}`, and a
// message for each it has not.
export function engines(only) {
  const have = [], missing = [];
  const found = (f) => fs.existsSync(f);
  if (found('/usr/bin/chromium')) {
    have.push({name: 'chromium', launch: (profile, log) => {
      // Software WebGL 2 (SwiftShader through ANGLE); no sandbox when run as root, which Chromium refuses.
      const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
      if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
      return puppeteer_browser('chromium', {executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args}, log);
    }});
  } else {
    missing.push('chromium not installed (Debian package chromium): skipped');
  }
  const display = process.env.DISPLAY;
  if (!found('/usr/bin/firefox-esr')) {
    missing.push('firefox-esr not installed (Debian package firefox-esr): skipped');
  } else if (!display) {
    missing.push('firefox-esr needs an X display (Xvfb) and there is none: skipped');
  } else {
    // Headful: headless Firefox gets no EGL context here; Mesa's software GL under Xvfb. Firefox's stand-in
    // sound device: without a sound server its audio contexts never run (the others fall back by themselves).
    have.push({name: 'firefox', launch: (profile, log) => puppeteer_browser('firefox', {browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr', headless: false, userDataDir: profile,
      env: {...process.env, LIBGL_ALWAYS_SOFTWARE: '1'}, extraPrefsFirefox: {'media.cubeb.force_mock_context': true}}, log)});
  }
  const minibrowser = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser'].find(found);
  if (!found('/usr/bin/WebKitWebDriver') || !minibrowser) {
    missing.push('WebKitWebDriver or MiniBrowser not installed (Debian package webkit2gtk-driver): skipped');
  } else if (!display) {
    missing.push('WebKitGTK needs an X display (Xvfb) and there is none: skipped');
  } else {
    have.push({name: 'webkit', launch: (profile, log) => webkit_browser('/usr/bin/WebKitWebDriver', minibrowser, log)});
  }
  return {have: have.filter((e) => !only || only.includes(e.name)), missing};
}

// Waits until `fn` (run in the page) is true, polling; throws after `timeout_ms` or at the tab's first problem.
export async function wait_for(tab, fn, timeout_ms, what) {
  const end = Date.now() + timeout_ms;
  for (;;) {
    const ok = await Promise.race([tab.eval(fn), tab.problems.first]);
    if (ok) return;
    if (Date.now() > end) {
      const state = await tab.eval(() => JSON.stringify({hook: window.pathsprint, shown: document.getElementById('status')?.textContent}));
      throw new Error(`waited ${timeout_ms / 1000} s for ${what}; the page: ${state}`);
    }
    await sleep(40);
  }
}

// A `down` keeps its finger until its `up`; every other input uses a finger of its own, the lowest free id.
class Fingers {
  constructor(fingers) {
    this.fingers = fingers;
    this.held = new Map();  // control name -> {id, x, y}
  }
  free_id() {
    const used = new Set([...this.held.values()].map((p) => p.id));
    let id = 1;
    while (used.has(id)) ++id;
    return id;
  }
  // A tap at (x, y) with a finger of its own, asked for by no script line (the curtain's).
  async tap(x, y) {
    const id = this.free_id();
    await this.fingers.down(id, x, y);
    await this.fingers.up(id, x, y);
  }
  async give(pending) {
    if (pending.kind === 'up') {
      const held = this.held.get(pending.name);
      if (!held) throw new Error(`the page asks to lift "${pending.name}", which no finger holds`);
      this.held.delete(pending.name);
      await this.fingers.up(held.id, held.x, held.y);
      return;
    }
    const point = {id: this.free_id(), x: pending.x, y: pending.y};
    await this.fingers.down(point.id, point.x, point.y);
    if (pending.kind === 'down')
      this.held.set(pending.name, point);
    else
      await this.fingers.up(point.id, point.x, point.y);
  }
}

// Plays the page's script to its end: gives each pending input by touch (calling `at(pending, fingers)`
// first, for screenshots and what a test does between two inputs) and returns the page's result. Throws when the page neither asks nor ends for `stall_ms`, or
// at the tab's first problem.
export async function play(tab, {at = async () => {}, stall_ms = 300_000, log = () => {}} = {}) {
  const fingers = new Fingers(tab.fingers);
  for (;;) {
    await wait_for(tab, () => ['waiting-input', 'done'].includes(window.pathsprint?.state), stall_ms, 'the page to ask for input or end');
    const now = await tab.eval(() => ({state: window.pathsprint.state, pending: window.pathsprint.pending,
      result: window.pathsprint.result}));
    if (now.state === 'done') return now.result;
    const p = now.pending;
    if (!p || !['tap', 'down', 'up'].includes(p.kind) || !Number.isFinite(p.x) || !Number.isFinite(p.y))
      throw new Error(`waiting for input, but pending is ${JSON.stringify(p)}`);
    log(`input: ${p.kind} ${p.name ?? '?'} at ${p.x},${p.y}`);
    await at(p, fingers);
    // The same input may be asked for twice in a row: the page makes a new object for each request.
    await tab.eval(() => { window.__given = window.pathsprint.pending; });
    await fingers.give(p);
    await wait_for(tab, () => window.pathsprint.state === 'done' || window.pathsprint.pending !== window.__given,
        30_000, `the page to take the ${p.kind} on ${p.name}`);
  }
}
