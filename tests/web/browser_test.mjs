// The page in every browser engine this machine has (Chromium, Firefox ESR, WebKitGTK), each on a phone-sized
// touch screen and served by the page's own server: the first win played by touch from empty saves, the win
// still there after a reload, the player's page taking nothing from its address (a script and fresh=1 in its
// query leave the saves as they were), two fingers at once in a portrait run, the WebGL context lost and
// given back mid-race (the curtain, then the race goes on), and a second visit with the
// server gone, played from the service worker's copy; in Chromium also the messages a player sees when
// WebGL 2 or the browser's storage is missing, each safe-area inset on its own edge, and a commit kept by a
// tab that crashed right after. Not one console error, page error or failed request on the way.
//   node browser_test.mjs WEB_SERVE SITE_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import {serve, engines, landscape, portrait, png_colours, play, wait_for} from './page_driver.mjs';

const [web_serve, site, out_dir] = process.argv.slice(2);
fs.mkdirSync(out_dir, {recursive: true});

async function run_engine(engine) {
  const log_file = fs.openSync(path.join(out_dir, `${engine.name}.log`), 'w');
  const log = (line) => fs.writeSync(log_file, line + '\n');
  const failures = [];
  const fail = (what) => failures.push(`${engine.name}: ${what}`);
  const server = await serve(web_serve, site);
  const origin = server.origin;
  const profile = fs.mkdtempSync(path.join(out_dir, `profile-${engine.name}-`));
  const tabs = [];
  let tab = null;

  // A screen worth the name: many colours (text, shading, a 3D scene), not one colour nearly everywhere.
  const shoot = async (name) => {
    const png = await tab.screenshot();
    fs.writeFileSync(path.join(out_dir, `${engine.name}-${name}.png`), png);
    const c = png_colours(png);
    log(`screenshot ${name}: ${c.distinct} colours, commonest ${(c.commonest * 100).toFixed(1)}%`);
    if (c.distinct < 64 || c.commonest > 0.9)
      fail(`${name}.png looks blank: ${c.distinct} colours, one of them on ${(c.commonest * 100).toFixed(1)}%`);
  };
  const run_script = async (query, shots = {}, also = async () => {}) => {
    log(`--- ${query}`);
    await tab.goto(`${origin}/test.html?${query}`);
    const result = await play(tab, {log, at: async (p, fingers) => {
      if (shots[p.name]) await shoot(shots[p.name]);
      delete shots[p.name];
      await also(p, fingers);
    }});
    log(`result: ${JSON.stringify(result)}`);
    if (!result || result.passed !== true || result.exitCode !== 0)
      fail(`${query}: ${result ? `${result.message} (exit ${result.exitCode})` : 'no result'}`);
    for (const name of Object.keys(shots)) fail(`${query} never asked for "${name}", so no ${shots[name]} screenshot`);
  };
  // The game's sound through Web Audio after the first win: the context ran (its clock stands still while it
  // is suspended, as it is once the script has ended), one-shots started, the menu's music looped at full
  // gain and the race's ducked to 0.3 by the win, the gain the desktop's mixer applies (test_hooks.js records
  // every source started).
  const heard_sound = async () => {
    const s = await tab.eval(() => {
      const t = window.pathsprintTest.sound;
      return {started: t.started.map((x) => ({...x, gain: x.gain ? x.gain.value : null})), state: t.context?.state,
        time: t.context?.currentTime};
    });
    log(`sound: ${JSON.stringify(s)}`);
    const once = s.started.filter((x) => !x.loop);
    const music = (seconds) => s.started.filter((x) => x.loop && Math.abs(x.duration - seconds) < 0.01);
    const menu = music(19.2), race = music(13.714);
    if (!once.length) fail('sound: no one-shot source started');
    if (!menu.length || menu.some((x) => Math.abs(x.gain - 1) > 1e-6)) fail(`sound: the menu's music ${JSON.stringify(menu)}`);
    if (!race.some((x) => Math.abs(x.gain - 0.3) < 1e-6)) fail(`sound: the race's music never ducked: ${JSON.stringify(race)}`);
    if (!(s.time > 1)) fail(`sound: the audio context never ran (${s.state}, its clock at ${s.time} s)`);
  };
  const player_page = async (query) => {
    log(`--- the player's page: index.html${query}`);
    await tab.goto(`${origin}/index.html${query}`);
    await wait_for(tab, () => window.pathsprint?.firstMenuFrame != null, 60_000, 'the main menu');
    const now = await tab.eval(() => ({state: window.pathsprint.state, pending: window.pathsprint.pending,
      failure: getComputedStyle(document.getElementById('failure')).display}));
    if (now.state !== 'running' || now.pending !== null || now.failure !== 'none')
      fail(`index.html${query} is not the plain game: ${JSON.stringify(now)}`);
  };

  // Where the page asks for each control of the corners script to be touched (CSS pixels), with the
  // platform's safe-area insets emulated as `insets` (Chromium).
  const corner_places = async (insets) => {
    const cdp = await tab.page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, left: 0, bottom: 0, right: 0, ...insets}});
    const places = {};
    await run_script('script=corners&fresh=1', {}, async (p) => { places[p.name] ??= {x: p.x, y: p.y}; });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, left: 0, bottom: 0, right: 0}});
    return places;
  };
  // Each inset moves the controls along its own edge away from it, and leaves the far edge's controls where
  // they were (give or take the layout's slightly smaller scale): sound sits top right, privacy bottom left.
  const insets_each_on_its_edge = async () => {
    const base = await corner_places({});
    const cases = [
      {edge: 'top', inset: 40, near: ['sound', 'y', 1], far: ['privacy', 'y']},
      {edge: 'bottom', inset: 40, near: ['privacy', 'y', -1], far: ['sound', 'y']},
      {edge: 'left', inset: 60, near: ['privacy', 'x', 1], far: ['sound', 'x']},
      {edge: 'right', inset: 60, near: ['sound', 'x', -1], far: ['privacy', 'x']},
    ];
    for (const c of cases) {
      const got = await corner_places({[c.edge]: c.inset});
      const [near, axis, away] = c.near;
      const moved = (got[near][axis] - base[near][axis]) * away;
      const drift = Math.abs(got[c.far[0]][c.far[1]] - base[c.far[0]][c.far[1]]);
      log(`inset ${c.edge} ${c.inset}: ${near} moved ${moved} away, ${c.far[0]} drifted ${drift}`);
      if (!(moved > c.inset / 2)) fail(`a ${c.edge} inset of ${c.inset} moved ${near} only ${moved} px away from its edge`);
      if (!(drift < c.inset / 4)) fail(`a ${c.edge} inset of ${c.inset} moved ${c.far[0]} ${drift} px at the far edge`);
    }
  };
  // A tab killed mid-run keeps what was committed before: the first script switches the sound off, then the
  // tab crashes (no script end, no pagehide to copy the saves), and a new tab finds the sound still off.
  const kept_when_the_tab_dies = async (open) => {
    await open(landscape);
    await tab.goto(`${origin}/test.html?script=kept_mid_run.1&fresh=1`);
    const crashed = new Error('the tab was crashed on purpose');
    try {
      await play(tab, {log, at: async (p) => {
        if (p.name !== 'play') return;
        // Long after the commit's copy to IndexedDB, which takes milliseconds.
        await new Promise((resolve) => setTimeout(resolve, 1000));
        (await tab.page.createCDPSession()).send('Page.crash').catch(() => {});
        throw crashed;
      }});
      fail('kept_mid_run.1 ended before its last press');
    } catch (e) {
      if (e !== crashed) throw e;
    }
    await open(landscape);
    await run_script('script=kept_mid_run.2');
  };

  try {
    const browser = await engine.launch(profile, log);
    // One tab at a time: an open one keeps the saves' database open, which fresh=1 must delete.
    const open = async (viewport) => {
      if (tab) await tab.close().catch(() => {});
      tab = await browser.tab(viewport);
      tabs.push(tab);
    };
    try {
      await open(landscape);
      await run_script('script=first_win&fresh=1', {play: 'menu', tap: 'race'});
      await heard_sound();
      // Reloaded without fresh=1: what the first win saved must be read back.
      await run_script('script=after_first_win');
      await player_page('?script=hostile_saves&fresh=1');
      // Neither wiped nor rewritten by that address.
      await run_script('script=after_first_win');
      await open(portrait);
      // Mid-race, the hold held: the context lost and given back, the curtain tapped away, and the script
      // goes on (its runner must still get past 1.5).
      await run_script('script=two_fingers&fresh=1', {pause: 'portrait-race'}, async (p, fingers) => {
        if (p.name !== 'pause') return;
        if (!(await tab.eval(() => window.pathsprint.racing))) fail('a running race does not keep the screen awake');
        await tab.eval(() => {
          window.__lose = Module.ctx.getExtension('WEBGL_lose_context');
          window.__lose.loseContext();
        });
        await wait_for(tab, () => window.pathsprint.racing === false, 10_000, 'the race to freeze without its context');
        await tab.eval(() => {
          window.__frames = window.pathsprint.frames;
          window.__lose.restoreContext();
        });
        await wait_for(tab, () => window.pathsprint.frames > window.__frames, 10_000, 'the curtain after the context is back');
        await shoot('curtain');
        const size = await tab.eval(() => [innerWidth, innerHeight]);
        await fingers.tap(size[0] / 2, size[1] / 2);
        await wait_for(tab, () => window.pathsprint.racing === true, 10_000, 'the race to go on after the curtain');
      });
      if (engine.name === 'chromium') {
        await failure_screens(browser, origin, log, fail);
        await open(landscape);
        await insets_each_on_its_edge();
        await kept_when_the_tab_dies(open);
      }
      // A second visit offline: the server gone, the page and its files come from the service worker, which
      // controls a page only once it has cached them all.
      await player_page('');
      await wait_for(tab, () => navigator.serviceWorker?.controller != null, 60_000, 'the service worker');
      await server.close();
      await player_page('');
    } finally {
      await browser.close();
    }
  } catch (e) {
    if (!tabs.some((t) => t.problems.list.length)) fail(e.message.split('\n')[0]);
  } finally {
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  for (const t of tabs) for (const p of t.problems.list) fail(p);
  return failures;
}

// What a player sees when the game cannot run as it should (Chromium, whose driver can take a browser
// feature away before the page loads).
async function failure_screens(browser, origin, log, fail) {
  const cases = [
    {name: 'no WebGL 2 at all', off: () => { delete window.WebGL2RenderingContext; }, failure: /needs WebGL 2/},
    {name: 'no WebGL 2 context', off: () => { HTMLCanvasElement.prototype.getContext = () => null; }, failure: /needs WebGL 2/},
    {name: 'no storage', off: () => { IDBFactory.prototype.open = () => { throw new DOMException('denied', 'SecurityError'); }; },
      notice: /does not let the game keep its progress/},
  ];
  for (const c of cases) {
    log(`--- ${c.name}`);
    const tab = await browser.tab(landscape, false);
    await tab.page.evaluateOnNewDocument(c.off);
    await tab.goto(`${origin}/index.html`);
    const seen = () => ({failure: getComputedStyle(document.getElementById('failure')).display === 'none' ? '' :
      document.getElementById('failure').textContent, notice: getComputedStyle(document.getElementById('notice')).display === 'none' ? '' :
      document.getElementById('notice').textContent, menu: window.pathsprint?.firstMenuFrame != null});
    try {
      await wait_for(tab, c.failure ? () => getComputedStyle(document.getElementById('failure')).display !== 'none'
                                   : () => window.pathsprint?.firstMenuFrame != null, 60_000, c.name);
    } catch (e) {
      // the check below says what was on screen
    }
    const now = await tab.page.evaluate(seen);
    log(`${c.name}: ${JSON.stringify(now)}`);
    if (c.failure && !c.failure.test(now.failure)) fail(`${c.name}: the page shows no message for it (${JSON.stringify(now)})`);
    if (c.notice && (!c.notice.test(now.notice) || !now.menu)) fail(`${c.name}: not a notice over a game that plays (${JSON.stringify(now)})`);
    await tab.close();
  }
}

// PS_BROWSERS=chromium,webkit picks engines by name.
const {have, missing} = engines(process.env.PS_BROWSERS?.split(','));
for (const m of missing) console.log(m);
if (!have.length) {
  console.log('no browser engine installed: browser test skipped');
  process.exit(77);
}
const failures = (await Promise.all(have.map(run_engine))).flat();
for (const f of failures) console.log(`FAIL ${f}`);
console.log(failures.length ? `browser test failed (logs: ${out_dir}/ENGINE.log)`
                            : `browser test passed in ${have.map((e) => e.name).join(', ')}; screenshots in ${out_dir}`);
process.exit(failures.length ? 1 : 0);
