// Serves the web build on 127.0.0.1, opens it in Debian's headless chromium and plays a packed script by
// touch: every input the page asks for in `window.pathsprint.pending` is given as a CDP touch event.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.css': 'text/css',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

function file_under(base, url_path) {
  try {
    let file = fs.realpathSync(path.join(base, decodeURIComponent(url_path)));
    if (fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    return file.startsWith(base + path.sep) && fs.statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// The folder's files, and nothing outside it, on a free port of 127.0.0.1. With `gzip`, a browser that takes
// it gets each file gzip -9 compressed (once per server), as from a web server set up for the page.
export async function serve(root, {gzip = false} = {}) {
  const base = fs.realpathSync(root);
  const packed = new Map();
  const server = http.createServer((req, res) => {
    const file = file_under(base, new URL(req.url, 'http://127.0.0.1').pathname);
    if (!file) {
      res.writeHead(404).end();
      return;
    }
    const head = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'};
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) {
      if (!packed.has(file)) packed.set(file, zlib.gzipSync(fs.readFileSync(file), {level: 9}));
      res.writeHead(200, {...head, 'Content-Encoding': 'gzip'}).end(packed.get(file));
      return;
    }
    res.writeHead(200, head);
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

// Software WebGL 2 (SwiftShader through ANGLE); no sandbox when run as root, which chromium refuses.
export function launch(executablePath, userDataDir) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath, headless: true, userDataDir, args, protocolTimeout: 600_000});
}

export const phone = {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true};

// Every console error, page error, failed request and HTTP error the page shows (`list`), and `first`, a
// promise rejected at the first of them, so waits end at once; every console line also goes to `log`.
export function watch(page, log) {
  const list = [];
  let stop;
  const first = new Promise((_, reject) => { stop = reject; });
  first.catch(() => {});
  const problem = (what) => {
    list.push(what);
    stop(new Error(`stopped at the first problem: ${what}`));
  };
  page.on('console', (m) => {
    log(`console.${m.type()}: ${m.text()}`);
    if (m.type() === 'error' || m.type() === 'assert') problem(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problem(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problem(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problem(`HTTP ${r.status()}: ${r.url()}`);
  });
  return {list, first};
}

// Fingers on the glass through CDP, each touch event naming the one finger that changes (chromium keeps the
// others down): a `down` keeps its finger until its `up`; every other input uses a finger of its own.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.held = new Map();  // control name -> touch point
  }
  // Chromium takes touch ids below 16 only: the lowest one no finger holds.
  free_id() {
    const used = new Set([...this.held.values()].map((p) => p.id));
    let id = 1;
    while (used.has(id)) ++id;
    return id;
  }
  async send(type, point) {
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: [point]});
  }
  async give(pending) {
    if (pending.kind === 'up') {
      const held = this.held.get(pending.name);
      if (!held) throw new Error(`the page asks to lift "${pending.name}", which no finger holds`);
      this.held.delete(pending.name);
      await this.send('touchEnd', held);
      return;
    }
    const point = {x: pending.x, y: pending.y, id: this.free_id(), radiusX: 4, radiusY: 4, force: 1};
    await this.send('touchStart', point);
    if (pending.kind === 'down')
      this.held.set(pending.name, point);
    else
      await this.send('touchEnd', point);
  }
}

// Plays the page's script to its end: gives each pending input by touch (calling `at(pending)` first, for
// screenshots) and returns the page's result. Throws when the page neither asks nor ends for `stall_ms`, or
// at the first of `problems` (from watch).
export async function play(page, {at = async () => {}, stall_ms = 300_000, log = () => {}, problems = null} = {}) {
  const wait = (...args) => Promise.race([page.waitForFunction(...args), ...(problems ? [problems.first] : [])]);
  const fingers = new Fingers(await page.createCDPSession());
  for (;;) {
    await wait(
        () => ['waiting-input', 'done'].includes(window.pathsprint?.state), {timeout: stall_ms, polling: 50});
    const now = await page.evaluate(() => ({state: window.pathsprint.state, pending: window.pathsprint.pending,
      result: window.pathsprint.result}));
    if (now.state === 'done') return now.result;
    const p = now.pending;
    if (!p || !['tap', 'down', 'up'].includes(p.kind) || !Number.isFinite(p.x) || !Number.isFinite(p.y))
      throw new Error(`waiting for input, but pending is ${JSON.stringify(p)}`);
    log(`input: ${p.kind} ${p.name ?? '?'} at ${p.x},${p.y}`);
    await at(p);
    // The same input may be asked for twice in a row: the page makes a new object for each request.
    await page.evaluate(() => { window.__given = window.pathsprint.pending; });
    await fingers.give(p);
    await wait(() => window.pathsprint.state === 'done' || window.pathsprint.pending !== window.__given,
        {timeout: 30_000, polling: 20});
  }
}
