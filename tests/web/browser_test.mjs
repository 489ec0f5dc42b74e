// The web build in headless chromium on a phone-sized touch screen: the first win played by touch, the menu
// and the race on screen, the win still there after a reload, the hold kept by one finger while another
// taps, each safe-area inset on its own edge, a commit kept by a tab that crashed right after, and not one
// console error, page error or failed request on the way.
//   node browser_test.mjs PAGE_DIR OUT_DIR CHROMIUM
import fs from 'node:fs';
import path from 'node:path';
import {serve, launch, phone, watch, play} from './page_driver.mjs';

const [page_dir, out_dir, chromium] = process.argv.slice(2);
fs.mkdirSync(out_dir, {recursive: true});
const log_file = fs.openSync(path.join(out_dir, 'browser.log'), 'w');
const log = (line) => fs.writeSync(log_file, line + '\n');
const failures = [];

// Distinct colours and the share of the commonest one, read back by an empty page of the same browser.
async function colours(browser, png) {
  const probe = await browser.newPage();
  try {
    return await probe.evaluate(async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = new Uint32Array(g.getImageData(0, 0, img.width, img.height).data.buffer);
      const counts = new Map();
      for (const p of px) counts.set(p, (counts.get(p) || 0) + 1);
      return {distinct: counts.size, commonest: Math.max(...counts.values()) / px.length};
    }, 'data:image/png;base64,' + png.toString('base64'));
  } finally {
    await probe.close();
  }
}

// A screen worth the name: many colours (text, shading, a 3D scene), not one colour nearly everywhere.
async function shoot(browser, page, name) {
  const png = await page.screenshot({path: path.join(out_dir, `${name}.png`)});
  const c = await colours(browser, png);
  log(`screenshot ${name}: ${c.distinct} colours, commonest ${(c.commonest * 100).toFixed(1)}%`);
  if (c.distinct < 64 || c.commonest > 0.9)
    failures.push(`${name}.png looks blank: ${c.distinct} colours, one of them on ${(c.commonest * 100).toFixed(1)}%`);
}

async function run_script(page, origin, query, at) {
  log(`--- ${query}`);
  await page.goto(`${origin}/index.html?${query}`, {waitUntil: 'load'});
  const result = await play(page, {at, log, problems});
  log(`result: ${JSON.stringify(result)}`);
  if (!result || result.passed !== true || result.exitCode !== 0)
    failures.push(`${query}: ${result ? `${result.message} (exit ${result.exitCode})` : 'no result'}`);
}

// Where the page asks for each control of the corners script to be touched (CSS pixels), with the
// platform's safe-area insets emulated as `insets`.
async function corner_places(page, origin, insets) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, left: 0, bottom: 0, right: 0, ...insets}});
  const places = {};
  await run_script(page, origin, 'script=corners&fresh=1', async (p) => { places[p.name] ??= {x: p.x, y: p.y}; });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, left: 0, bottom: 0, right: 0}});
  return places;
}

// Each inset moves the controls along its own edge away from it, and leaves the far edge's controls where
// they were (give or take the layout's slightly smaller scale): sound sits top right, privacy bottom left.
async function insets_each_on_its_edge(page, origin) {
  const base = await corner_places(page, origin, {});
  const cases = [
    {edge: 'top', inset: 40, near: ['sound', 'y', 1], far: ['privacy', 'y']},
    {edge: 'bottom', inset: 40, near: ['privacy', 'y', -1], far: ['sound', 'y']},
    {edge: 'left', inset: 60, near: ['privacy', 'x', 1], far: ['sound', 'x']},
    {edge: 'right', inset: 60, near: ['sound', 'x', -1], far: ['privacy', 'x']},
  ];
  for (const c of cases) {
    const got = await corner_places(page, origin, {[c.edge]: c.inset});
    const [near, axis, away] = c.near;
    const moved = (got[near][axis] - base[near][axis]) * away;
    const drift = Math.abs(got[c.far[0]][c.far[1]] - base[c.far[0]][c.far[1]]);
    log(`inset ${c.edge} ${c.inset}: ${near} moved ${moved} away, ${c.far[0]} drifted ${drift}`);
    if (!(moved > c.inset / 2))
      failures.push(`a ${c.edge} inset of ${c.inset} moved ${near} only ${moved} px away from its edge`);
    if (!(drift < c.inset / 4))
      failures.push(`a ${c.edge} inset of ${c.inset} moved ${c.far[0]} ${drift} px at the far edge`);
  }
}

// A tab killed mid-run keeps what was committed before: the first script switches the sound off, then the tab
// crashes (no script end, no pagehide to copy the saves), and a new tab finds the sound still off.
async function kept_when_the_tab_dies(browser, origin) {
  failures.push(...problems.list);
  problems = {list: []};
  const doomed = await browser.newPage();
  await doomed.setViewport(phone);
  const seen = watch(doomed, log);
  await doomed.goto(`${origin}/index.html?script=kept_mid_run.1&fresh=1`, {waitUntil: 'load'});
  const crashed = new Error('the tab was crashed on purpose');
  try {
    await play(doomed, {log, problems: seen, at: async (p) => {
      if (p.name !== 'play') return;
      // Long after the commit's copy to IndexedDB, which takes milliseconds.
      await new Promise((resolve) => setTimeout(resolve, 1000));
      (await doomed.createCDPSession()).send('Page.crash').catch(() => {});
      throw crashed;
    }});
    failures.push('kept_mid_run.1 ended before its last press');
  } catch (e) {
    if (e !== crashed) throw e;
  }
  failures.push(...seen.list);
  await doomed.close().catch(() => {});
  const page = await browser.newPage();
  await page.setViewport(phone);
  problems = watch(page, log);
  await run_script(page, origin, 'script=kept_mid_run.2', async () => {});
  await page.close();
}

const {server, origin} = await serve(page_dir);
const profile = fs.mkdtempSync(path.join(out_dir, 'profile-'));
const browser = await launch(chromium, profile);
let problems = {list: []};
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  problems = watch(page, log);
  const shots = {play: 'menu', tap: 'race'};
  await run_script(page, origin, 'script=first_win&fresh=1', async (p) => {
    if (shots[p.name]) await shoot(browser, page, shots[p.name]);
    delete shots[p.name];
  });
  for (const name of Object.keys(shots)) failures.push(`first_win never asked for "${name}", so no ${shots[name]} screenshot`);
  // The same tab, reloaded without fresh=1: what the first win saved must be read back.
  await run_script(page, origin, 'script=after_first_win', async () => {});
  await run_script(page, origin, 'script=two_fingers&fresh=1', async () => {});
  await insets_each_on_its_edge(page, origin);
  await kept_when_the_tab_dies(browser, origin);
} catch (e) {
  if (!problems.list.length) failures.push(e.message);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
failures.push(...problems.list);
for (const f of failures) console.log(`FAIL ${f}`);
console.log(failures.length ? `browser test failed (log: ${path.join(out_dir, 'browser.log')})`
                            : `browser test passed; screenshots in ${out_dir}`);
process.exit(failures.length ? 1 : 0);
