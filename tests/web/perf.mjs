// The web build's figures on a phone's CPU: serves the built site on 127.0.0.1 and opens it in
// headless Chromium as a phone, with the CPU at full speed and slowed four times (the DevTools
// protocol's Emulation.setCPUThrottlingRate, as on a mid-range phone). For each rate it times
// the first frame of first visits (fresh browser contexts: no cache, no service worker) and a
// fight's frames at 10 taps a second on the attack button (main-thread time of each frame, as
// the page's glue measures it). With --profile it also records the DevTools protocol's CPU
// profile of the start and of the fight at 4x and prints where the time goes: the functions
// with the most time of their own, and that time by kind (instantiation and compilation, fonts,
// building the scene, music synthesis, drawing, the rest). A build with function names
// (RR_WEB_PROFILING=ON) makes the profile readable; without them wasm functions are numbers.
//
// With --against OTHER_SITE_DIR (an older build, say) both sites are measured in the same
// rounds, one visit of each in turn, so that a machine whose load changes meanwhile weighs on
// both alike; the figures are printed side by side.
//
// With --floor it also times the floor under any start of this game: a page that does only what
// the browser must before a frame of the game can show (the same program's wasm streamed and
// compiled, the same pack downloaded, a WebGL context made and one frame cleared), so what lies
// between it and the game's first frame is the game's own doing.
//
// A benchmark, not a test: it prints figures and judges nothing, except that the game started.
//
// Usage: node perf.mjs SITE_DIR [--against OTHER_SITE_DIR] [--figures FILE] [--profile] [--runs N]
//                      [--fights N] [--floor]
// CHROMIUM names the browser (default: chromium on PATH, then /usr/bin/chromium).

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { findChromium, serve } from './serve.mjs';

const args = process.argv.slice(2);
const site = args[0];
const option = (name, fallback) =>
  (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const figuresFile = option('--figures', null);
const profiling = args.includes('--profile');
const RUNS = Number(option('--runs', 5));
// Fights per rate and site, their frames pooled: one fight's 95th percentile is a handful of
// frames, which a busy machine moves a lot.
const FIGHTS = Number(option('--fights', 1));
const against = option('--against', null);
const floor = args.includes('--floor');
for (const dir of [site, against]) {
  if (dir === null && site !== null) continue;
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`usage: node perf.mjs SITE_DIR [--against OTHER_SITE_DIR] [--figures FILE] ` +
                  `[--profile] [--runs N] (no index.html in "${dir}")`);
    process.exit(2);
  }
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like ' +
                    'Gecko) Chrome/120.0 Mobile Safari/537.36';
const SCENE = 'debug_battle';
// The attack button in the 1080x1920 reference layout, hanging from the bottom edge.
const ATTACK = { x: 540, y: 1630 };
const RATES = [1, 4];
const TAPS_PER_SECOND = 10;
const FIGHT_SECONDS = 6;
const LOAD_TIMEOUT_MS = 120_000;


const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function summarise(ms) {
  if (!ms.length) return null;
  const s = [...ms].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { frames: s.length, medianMs: +at(0.5).toFixed(2), p95Ms: +at(0.95).toFixed(2),
           maxMs: +s[s.length - 1].toFixed(2) };
}

function median(values) {
  const s = values.filter((v) => v !== null && v !== undefined).sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : null;
}

// Each step's median over the visits, in the order the steps ended.
function medianPhases(visits) {
  const names = [...new Set(visits.flatMap((v) => Object.keys(v.phases || {})))];
  const at = names.map((n) => [n, median(visits.map((v) => v.phases?.[n]))]);
  return Object.fromEntries(at.sort((a, b) => a[1] - b[1]));
}

// Where a function's own time belongs, by its name and its script.
function kindOf(frame) {
  const name = frame.functionName || '';
  const url = frame.url || '';
  if (name === '(garbage collector)') return 'garbage collection';
  if (name === '(program)' || name === '(idle)') return 'browser (outside the page)';
  if (/instantiate|compile|WebAssembly/i.test(name)) return 'instantiation and compilation';
  if (/FT_|TTF_|tt_|af_|gray_|ft_|Glyph|Font|Text(Cache|Layout)|RichText/.test(name)) return 'fonts and text';
  if (/Synthesi|Score|Mix_|mix_|audio|Audio/.test(name)) return 'music and sound';
  if (/gl[A-Z]|GL|SDL_Render|GLES|Render|Atlas|QuadBatch|Picture|Present|Draw|Culler/.test(name)) return 'drawing';
  if (/Json|SceneFile|Scene|Prefab|Load|Read|Parse|Build|Awake|Start/.test(name)) return 'building the scene';
  if (/inflate|zopfli|Pack|pack|FS|fetch|XMLHttp/.test(name)) return 'loading the data';
  if (url.endsWith('.wasm') || /^\$?wasm-function/.test(name)) return 'the game (other wasm)';
  return 'script and page';
}

// Self time by function and by kind, from a DevTools protocol CPU profile.
function digest(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const samples = profile.samples || [];
  const deltas = profile.timeDeltas || [];
  for (let i = 0; i < samples.length; i++) {
    const dt = (deltas[i + 1] ?? 0) / 1000;  // the time until the next sample, in ms
    const node = byId.get(samples[i]);
    if (!node) continue;
    self.set(node.id, (self.get(node.id) || 0) + dt);
  }
  const byName = new Map();
  const byKind = new Map();
  let total = 0;
  for (const [id, ms] of self) {
    const frame = byId.get(id).callFrame;
    const name = frame.functionName || `(anonymous ${path.basename(frame.url || '?')})`;
    byName.set(name, (byName.get(name) || 0) + ms);
    const kind = kindOf(frame);
    byKind.set(kind, (byKind.get(kind) || 0) + ms);
    total += ms;
  }
  const round = (entries) => entries.map(([k, v]) => [k, +v.toFixed(1)]);
  return {
    totalMs: +total.toFixed(1),
    byKind: Object.fromEntries(round([...byKind].sort((a, b) => b[1] - a[1]))),
    topFunctions: round([...byName].sort((a, b) => b[1] - a[1]).slice(0, 15)),
  };
}

// The floor's page, in a folder of its own beside links to the site's program and pack.
const FLOOR_PAGE = `<!doctype html>
<html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<link rel="preload" href="rebirth-road.wasm" as="fetch" crossorigin>
<link rel="preload" href="rebirth-road.data" as="fetch" crossorigin>
<style>html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
#canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; display: block; }</style>
</head><body><canvas id="canvas"></canvas><script>
(function () {
  var perf = { frames: 0, firstFrameMs: null, phases: {} };
  window.rrGame = { perf: perf, error: null };
  function mark(name) { perf.phases[name] = performance.now(); }
  var compiled = WebAssembly.compileStreaming(fetch('rebirth-road.wasm', { credentials: 'same-origin' }))
    .then(function (m) { mark('compiled'); return m; });
  var pack = fetch('rebirth-road.data', { credentials: 'same-origin' })
    .then(function (r) { return r.arrayBuffer(); }).then(function (b) { mark('packFetched'); return b; });
  Promise.all([compiled, pack]).then(function () {
    var canvas = document.getElementById('canvas');
    canvas.width = canvas.clientWidth * devicePixelRatio;
    canvas.height = canvas.clientHeight * devicePixelRatio;
    var gl = canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false, antialias: false }) ||
             canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false });
    mark('context');
    requestAnimationFrame(function () {
      mark('firstFrameBegun');
      gl.clearColor(0.1, 0.1, 0.17, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.finish();
      perf.firstFrameMs = performance.now();
      perf.frames = 1;
    });
  }).catch(function (e) { window.rrGame.error = String(e); });
})();
</script></body></html>
`;

function floorSite(dir) {
  const made = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-web-floor-'));
  fs.writeFileSync(path.join(made, 'index.html'), FLOOR_PAGE);
  for (const f of ['rebirth-road.wasm', 'rebirth-road.data'])
    fs.symlinkSync(path.resolve(dir, f), path.join(made, f));
  return made;
}

async function openPhone(browser, rate) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  await page.setCacheEnabled(false);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return { context, page, cdp };
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(
    () => window.rrGame && (window.rrGame.error || window.rrGame.perf.frames > 0),
    { timeout: LOAD_TIMEOUT_MS, polling: 20 });
  return page.evaluate(() => {
    const p = window.rrGame.perf;
    const ms = (t) => (t === null || t === undefined ? null : Math.round(t));
    // The page's own steps, and when the browser had each file whole.
    const phases = { ...(p.phases || {}) };
    const nav = performance.getEntriesByType('navigation')[0];
    if (nav) {
      phases.htmlLoaded = nav.responseEnd;
      phases.domInteractive = nav.domInteractive;
    }
    for (const r of performance.getEntriesByType('resource')) {
      const file = r.name.split('?')[0].split('/').pop();
      if (/^rebirth-road\.|^glue\.js$/.test(file)) phases[`downloaded ${file}`] = r.responseEnd;
    }
    const ordered = Object.entries(phases).sort((a, b) => a[1] - b[1]);
    return { error: window.rrGame.error, firstFrameMs: ms(p.firstFrameMs),
             phases: Object.fromEntries(ordered.map(([k, v]) => [k, ms(v)])) };
  });
}

// Taps the attack button at TAPS_PER_SECOND for FIGHT_SECONDS once the battle takes taps, and
// returns the main-thread times of the frames drawn meanwhile.
async function fight(page) {
  await page.waitForFunction(() => window.rrGame.state && window.rrGame.state.battle &&
                                   window.rrGame.state.battle.ready,
                             { timeout: 30_000, polling: 50 });
  const s = Math.min(PHONE.width / 1080, PHONE.height / 1920);
  const x = 0.5 * PHONE.width + (ATTACK.x - 540) * s;
  const y = PHONE.height + (ATTACK.y - 1920) * s;
  const start = await page.evaluate(() => window.rrGame.perf.frames);
  const until = Date.now() + FIGHT_SECONDS * 1000;
  while (Date.now() < until) {
    const at = Date.now();
    await page.touchscreen.tap(x, y);
    await sleep(Math.max(0, 1000 / TAPS_PER_SECOND - (Date.now() - at)));
  }
  const seen = await page.evaluate(() => ({ ms: window.rrGame.perf.frameMs.slice(),
                                            frames: window.rrGame.perf.frames,
                                            strikes: window.rrGame.state.strikes }));
  const n = Math.min(seen.ms.length, seen.frames - start);
  return { frameMs: seen.ms.slice(-n), strikes: seen.strikes };
}

async function main() {
  const floorDir = floor ? floorSite(site) : null;
  const sites = [site, ...(against ? [against] : []), ...(floorDir ? [floorDir] : [])];
  const label = (s) => (sites[s] === floorDir ? 'the floor' : s === 0 ? 'this site' : 'the other');
  const served = [];
  for (const dir of sites) served.push(await serve(dir));
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-web-perf-'));
  const launchArgs = ['--enable-unsafe-swiftshader', '--disable-background-networking',
                      '--disable-component-update', '--disable-sync', '--no-first-run',
                      '--disable-extensions'];
  if (process.getuid && process.getuid() === 0) launchArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true,
                                           userDataDir: profileDir, args: launchArgs,
                                           protocolTimeout: 180_000 });
  const urls = served.map(({ port }) => `http://127.0.0.1:${port}/?dev&scene=${SCENE}`);
  const url = urls[0];
  const figures = { load: fs.readFileSync('/proc/loadavg', 'utf8').trim(), rates: {} };
  if (against) figures.against = { site: against, rates: {} };
  if (floorDir) figures.floor = { rates: {} };
  let started = true;
  try {
    for (const rate of RATES) {
      // One visit of each site in turn, then a fight on each.
      const visits = sites.map(() => []);
      for (let i = 0; i < RUNS; i++) {
        for (let s = 0; s < sites.length; s++) {
          const { context, page } = await openPhone(browser, rate);
          try {
            await page.goto(urls[s], { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
            visits[s].push(await waitForFirstFrame(page));
          } finally {
            await context.close().catch(() => {});
          }
        }
      }
      const fights = sites.map(() => ({ frameMs: [], strikes: 0 }));
      for (let f = 0; f < FIGHTS; f++) {
        for (let s = 0; s < sites.length; s++) {
          if (sites[s] === floorDir) continue;  // the floor has no game to fight in
          const { context, page } = await openPhone(browser, rate);
          try {
            await page.goto(urls[s], { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
            await waitForFirstFrame(page);
            const one = await fight(page);
            fights[s].frameMs.push(...one.frameMs);
            fights[s].strikes += one.strikes;
          } finally {
            await context.close().catch(() => {});
          }
        }
      }
      for (let s = 0; s < sites.length; s++) {
        started = started && visits[s].every((v) => !v.error && v.firstFrameMs !== null);
        const fought = fights[s];
        const r = {
          firstFrameMedianMs: median(visits[s].map((v) => v.firstFrameMs)),
          firstFrameRuns: visits[s].map((v) => v.firstFrameMs),
          phases: medianPhases(visits[s]),
          fight: summarise(fought.frameMs),
          strikes: fought.strikes,
        };
        (sites[s] === floorDir ? figures.floor : s === 0 ? figures : figures.against)
          .rates[`${rate}x`] = r;
        const who = sites.length > 1 ? `${label(s)}, ` : '';
        console.log(`${who}${rate}x: first frame ${r.firstFrameMedianMs} ms (runs ` +
                    `${r.firstFrameRuns}); fight frames ${JSON.stringify(r.fight)}, ` +
                    `${r.strikes} strikes`);
        console.log(`  steps (median ms from navigation): ` +
                    Object.entries(r.phases).map(([k, v]) => `${k} ${v}`).join(', '));
      }
    }

    if (profiling) {
      // The start of a first visit, from navigation to the first frame, and a fight, at 4x.
      const { context, page, cdp } = await openPhone(browser, 4);
      try {
        await cdp.send('Profiler.enable');
        await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
        await cdp.send('Profiler.start');
        await page.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
        await waitForFirstFrame(page);
        const start = await cdp.send('Profiler.stop');
        figures.profileStart = digest(start.profile);
        await cdp.send('Profiler.start');
        await fight(page);
        const during = await cdp.send('Profiler.stop');
        figures.profileFight = digest(during.profile);
        if (figuresFile) {
          const base = figuresFile.replace(/\.json$/, '');
          fs.writeFileSync(`${base}-start.cpuprofile`, JSON.stringify(start.profile));
          fs.writeFileSync(`${base}-fight.cpuprofile`, JSON.stringify(during.profile));
        }
      } finally {
        await context.close().catch(() => {});
      }
      for (const [what, p] of [['start', figures.profileStart], ['fight', figures.profileFight]]) {
        console.log(`profile at 4x, ${what}: ${p.totalMs} ms sampled`);
        for (const [kind, ms] of Object.entries(p.byKind)) console.log(`  ${ms} ms  ${kind}`);
        console.log('  top functions (own time):');
        for (const [name, ms] of p.topFunctions) console.log(`    ${ms} ms  ${name}`);
      }
    }
  } finally {
    await browser.close().catch(() => {});
    for (const { server } of served) server.kill();
    fs.rmSync(profileDir, { recursive: true, force: true });
    if (floorDir) fs.rmSync(floorDir, { recursive: true, force: true });
  }
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
  console.log(`web-perf: load ${figures.load}; ${started ? 'the game started' : 'the game did not start'}`);
  process.exit(started ? 0 : 1);
}

main().catch((e) => {
  console.error(`web-perf: ${e.stack || e}`);
  process.exit(1);
});
