// End-to-end test of the web build: serves the built site on 127.0.0.1, opens it in headless
// Chromium as a phone (portrait, touch, devicePixelRatio 3), plays the debug battle (behind the
// page's developer switch) with real touch taps on its attack button, and checks what a player
// would see: a frame that is not blank, taps that strike once each and only on the button, the
// enemy's hit points falling by the damage dealt until it falls and the next one walks in, a
// canvas that follows rotation, the game paused while hidden, sound unlocked by the first tap,
// nothing of the test in the player's storage, the page's basics (description, zoom, noscript,
// maskable icon, the hint to turn a phone held sideways); a new player's game by touch from the
// title to a quest played in "main", on a second page that took the save over from the first
// (which then stops writing), and the save found again after a reload; a notched phone and
// insets beyond the screen; a page that names an unknown scene, and developer scenes that no
// link can play on the player's save; damaged storage (a record the folder cannot hold, a broken
// save with and without a good backup) set aside, told once, and saved over as usual; that the
// page installs and works offline; and, from a host without validators, a first visit that
// downloads each file once and a new build that is offered outside fights and taken after a
// tap. Prints the figures (bytes downloaded, time to first frame, frame time during the fight,
// requests per file) and closes with "web-e2e: N passed, M failed".
//
// Usage: node e2e.mjs SITE_DIR [--figures FILE]
// CHROMIUM names the browser (default: chromium on PATH, then /usr/bin/chromium).

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { findChromium, serve } from './serve.mjs';

const args = process.argv.slice(2);
const site = args[0];
const figuresFile = args.includes('--figures') ? args[args.indexOf('--figures') + 1] : null;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`usage: node e2e.mjs SITE_DIR [--figures FILE] (no index.html in "${site}")`);
  process.exit(2);
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like ' +
                    'Gecko) Chrome/120.0 Mobile Safari/537.36';
// The safe-area insets of a notched phone, CSS pixels: top, right, bottom, left.
const NOTCH = [47, 0, 34, 0];
// First visits timed for the median time to the first frame.
const FIRST_FRAME_RUNS = 7;
// The scene played, through the page's developer switch and ?scene= (the battle of the developer
// scenes), which keeps a save of its own apart from the player's.
const SCENE = 'debug_battle';
const DEV = '?dev&scene=';
// The attack button in the 1080x1920 reference layout (centre and size; it hangs from the top
// edge).
const ATTACK = { x: 540, y: 1630, w: 980, h: 400 };
// Taps that may be needed to fell the first enemy; it takes a handful.
const MAX_TAPS = 12;
// Taps on the second enemy, to keep the fight going while frames are measured.
const SECOND_TAPS = 3;
const LOAD_TIMEOUT_MS = 90_000;
// The file the page's bridge once kept its strike count in, inside the player's save folder.
const BRIDGE_FILE = 'web-bridge.json';
// What the page's storage keeps of the save (web/glue.js): IDBFS's layout, by path.
const SAVE_DB = '/save';
const ASIDE_PREFIX = 'rebirth-road:set-aside:';
const REPO = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');

const consoleLines = [];  // the page's console, shown when a check fails
let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok - ${name}`);
  } else {
    failed++;
    console.log(`not ok - ${name}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}


const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Distinct colours and the share of pixels unlike the most common one, over a grid of samples
// of a PNG screenshot, decoded by the page itself.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const data = g.getImageData(0, 0, img.width, img.height).data;
    const counts = new Map();
    let samples = 0;
    for (let y = 0; y < img.height; y += 4) {
      for (let x = 0; x < img.width; x += 4) {
        const i = (y * img.width + x) * 4;
        const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        counts.set(key, (counts.get(key) || 0) + 1);
        samples++;
      }
    }
    const top = Math.max(...counts.values());
    return { width: img.width, height: img.height, colours: counts.size,
             otherShare: 1 - top / samples };
  }, Buffer.from(png).toString('base64'));
}

// The share of near-black pixels in a band of `band` CSS pixels along the top and along the
// bottom of a PNG screenshot: the bars a letterboxed frame would leave on a tall phone.
async function edgeBlackShare(page, png, band, dpr) {
  return page.evaluate(async (b64, bandPx) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    let black = 0;
    let samples = 0;
    for (const y0 of [0, img.height - bandPx]) {
      const data = g.getImageData(0, y0, img.width, bandPx).data;
      for (let i = 0; i < data.length; i += 4 * 7) {
        samples++;
        if (data[i] < 12 && data[i + 1] < 12 && data[i + 2] < 12) black++;
      }
    }
    return black / samples;
  }, Buffer.from(png).toString('base64'), Math.round(band * dpr));
}

// A point of the 1080x1920 reference layout (x from the left, y from the top) in CSS pixels of
// a viewport, for a widget anchored at `anchor` (x right, y up, as the scene files write it). The
// game fills the viewport: the reference frame is scaled to fit it whole, the canvas stretches to
// the viewport's shape, and a widget keeps its distance from its anchor.
const BOTTOM = [0.5, 0];
const CENTRE = [0.5, 0.5];
function onScreen(x, y, anchor, viewport = PHONE) {
  const s = Math.min(viewport.width / 1080, viewport.height / 1920);
  const [ax, ay] = anchor;
  return { x: ax * viewport.width + (x - ax * 1080) * s,
           y: (1 - ay) * viewport.height + (y - (1 - ay) * 1920) * s };
}

const state = (page) => page.evaluate(() => window.rrGame.state);
const NOTICE_CLOSE = 'StorageNotice/Panel/Window/Close';

// The game's notice of what befell the stored data, once it shows (null if none comes within
// `timeout` ms); closed with its button, as a player would.
async function readNotice(page, timeout) {
  const text = await page.waitForFunction(() => window.rrGame.state && window.rrGame.state.notice,
                                          { timeout, polling: 100 })
    .then((h) => h.jsonValue(), () => null);
  if (text === null) return null;
  for (let end = Date.now() + 10_000; Date.now() < end;) {
    const s = await state(page);
    if (!s.notice) break;
    const close = (s.buttons || []).find((b) => b.path === NOTICE_CLOSE);
    if (close) await page.touchscreen.tap(close.x * PHONE.width, close.y * PHONE.height);
    await sleep(300);
  }
  return text;
}

// Waits until the battle takes taps on its button (the hero stands, the enemy lives) and the
// enemy's timer is not about to fill: a full timer makes the button refuse taps while the enemy
// strikes, which would be a tap lost by the test, not by the game.
async function waitUntilTapsStrike(page, timeout = 10_000) {
  await page.waitForFunction(() => {
    const b = window.rrGame.state && window.rrGame.state.battle;
    return b && b.ready && b.timer < 0.7;
  }, { timeout, polling: 20 });
}

function summarise(ms) {
  if (!ms.length) return null;
  const s = [...ms].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  const mean = s.reduce((a, b) => a + b, 0) / s.length;
  return { frames: s.length, meanMs: +mean.toFixed(3), medianMs: +at(0.5).toFixed(3),
           p95Ms: +at(0.95).toFixed(3), maxMs: +s[s.length - 1].toFixed(3) };
}

async function waitForGame(page, what) {
  await page.waitForFunction(
    () => window.rrGame && (window.rrGame.error || (window.rrGame.perf.frames > 0 &&
                                                    window.rrGame.state !== null)),
    { timeout: LOAD_TIMEOUT_MS, polling: 50 });
  const error = await page.evaluate(() => window.rrGame.error);
  if (!check(`${what}: the game starts and draws a frame`, !error, error || '')) {
    throw new Error('the game did not start');
  }
}

// Puts records into the page's save database (web/glue.js keeps IDBFS's layout: the path as
// key; timestamp, mode and contents as value), from a page of the same origin that is not the
// game. A record is {dir: true}, {text}, or {value} stored as it is.
async function seedSave(page, records) {
  await page.evaluate((name, given) => new Promise((resolve, reject) => {
    const open = indexedDB.open(name, 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const when = new Date(Date.now() - 60_000);
      for (const [key, r] of Object.entries(given)) {
        if (r.dir) store.put({ timestamp: when, mode: 16877 }, key);
        else if ('text' in r) {
          store.put({ timestamp: when, mode: 33188,
                      contents: new TextEncoder().encode(r.text) }, key);
        } else {
          store.put(r.value, key);
        }
      }
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), SAVE_DB, records);
}

// The save database's records: {key: text of the file, or the value's JSON}.
async function readSave(page) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open(name);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readonly');
      const store = tx.objectStore('FILE_DATA');
      const all = {};
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        const v = c.value;
        all[c.key] = v && v.contents instanceof Uint8Array
          ? { text: new TextDecoder().decode(v.contents), at: v.timestamp && +v.timestamp }
          : { json: JSON.stringify(v) };
        c.continue();
      };
      tx.oncomplete = () => { open.result.close(); resolve(all); };
    };
  }), SAVE_DB);
}

// What befalls a player whose browser storage holds damaged data: each case starts a fresh
// browser profile with the records given, plays until the scene expected, and checks what was
// set aside, what the game was told, that the saves of the session still reach IndexedDB, and
// that the next start says nothing more.
async function storageCases(browser, port, goodSave) {
  const prefs = (save) => JSON.stringify({ SaveData: JSON.stringify(save) });
  const cases = [
    { name: 'a damaged record (a node the folder cannot hold) beside a good save',
      records: { '/save/preferences.json': { text: prefs(goodSave) },
                 '/save/preferences.json.bak': { value: { timestamp: new Date(), mode: 49152 } } },
      scene: 'main', setAside: ['/save/preferences.json.bak'], notice: /preferences\.json\.bak/ },
    { name: 'a record that is no file record at all beside a good save',
      records: { '/save/preferences.json': { text: prefs(goodSave) },
                 '/save/analytics.jsonl': { value: 'not a record' } },
      scene: 'main', setAside: ['/save/analytics.jsonl'], notice: /analytics\.jsonl/ },
    { name: 'a broken save whose backup is good',
      records: { '/save/preferences.json': { text: '{"SaveData": "{\\"userId' },
                 '/save/preferences.json.bak': { text: prefs(goodSave) } },
      scene: 'main', setAside: [], notice: /ひとつ前/ },
    { name: 'a broken save and a broken backup',
      records: { '/save/preferences.json': { text: '\u0000\u0000\u0000' },
                 '/save/preferences.json.bak': { text: '[1, 2' } },
      scene: 'opening0', setAside: [], notice: /はじめから/ },
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      page.on('console', (m) => consoleLines.push(`${c.name} ${m.type()}: ${m.text()}`));
      await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
      await page.goto(`http://127.0.0.1:${port}/manifest.webmanifest`);
      await seedSave(page, { '/save': { dir: true }, ...c.records });
      await page.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
      await waitForGame(page, c.name);
      const arrived = await page.waitForFunction(
        (name) => window.rrGame.state && window.rrGame.state.scene === name,
        { timeout: 30_000, polling: 100 }, c.scene).then(() => true, () => false);
      // The game shows its notice of it (the page's words, or the game's own for the file).
      const shown = arrived ? await readNotice(page, 15_000) : null;
      const seen = await page.evaluate(() => ({
        scene: window.rrGame.state.scene, notices: window.rrGame.state.notices,
        setAside: window.rrGame.save.setAside.map((a) => a.key) }));
      // The launch stores the save it read (or the new one): a write of this session.
      const stored = await page.waitForFunction(
        () => window.rrGame.perf.persisted > 0 && !window.rrGame.persisting(),
        { timeout: 15_000, polling: 100 }).then(() => true, () => false);
      const records = await readSave(page);
      const main = records['/save/preferences.json'];
      let saved = null;
      try {
        saved = JSON.parse(JSON.parse(main.text).SaveData);
      } catch { /* reported below */ }
      const asideKeys = Object.keys(records).filter((k) => k.startsWith(ASIDE_PREFIX));
      const setAsideRight = JSON.stringify(seen.setAside) === JSON.stringify(c.setAside) &&
        // Kept under a key of its own; the game's own file of that name may follow it.
        c.setAside.every((k) => asideKeys.some((a) => a.endsWith(':' + k)) &&
                                (!(k in records) || 'text' in records[k]));
      // Told once: one notice of it, from the page or from the game's store, not both.
      const told = c.notice.test(shown || '') && seen.notices.length <= 1;
      // The preference file and its backup as the game holds them now are what IndexedDB
      // holds (a backup that took a damaged record's name included).
      const inGame = await page.evaluate(() => window.rrGame.saveFiles());
      const differs = ['preferences.json', 'preferences.json.bak'].filter(
        (name) => (name in inGame || ('/save/' + name) in records) &&
                  (!records['/save/' + name] || records['/save/' + name].text !== inGame[name]));
      const landed = stored && saved !== null && differs.length === 0 &&
        (c.scene !== 'main' || saved.userId === goodSave.userId);
      await page.reload({ waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
      await waitForGame(page, `${c.name}, the next start`);
      await page.waitForFunction(
        (name) => window.rrGame.state && window.rrGame.state.scene === name,
        { timeout: 30_000, polling: 100 }, c.scene).catch(() => {});
      const againShown = await readNotice(page, 3_000);
      const again = await page.evaluate(() => ({ notices: window.rrGame.state.notices,
                                                 setAside: window.rrGame.save.setAside }));
      check(`${c.name}: the game plays on, the damaged part set aside, the player told once, ` +
            'and later saves land',
            arrived && setAsideRight && told && landed && again.notices.length === 0 &&
            again.setAside.length === 0 && againShown === null,
            JSON.stringify({ arrived, shown, seen, setAsideRight, told, landed, stored, differs,
                             asideKeys,
                             main: main && main.text.slice(0, 120), again }));
    } catch (e) {
      check(`${c.name}: the case ran`, false, String(e && e.stack ? e.stack : e));
    } finally {
      await context.close().catch(() => {});
    }
  }
}

// Browsers without Web Locks: the pages hand the save over on a BroadcastChannel, and where a
// page cannot even ask (no channel either) and starts as the newest, the older page's next write
// is refused by the claim it checks in the same transaction, and that page says so. On the
// developer switch's save, in a profile of its own.
async function withoutLocks(browser, port) {
  const context = await browser.createBrowserContext();
  try {
    const open = async (name, noChannel) => {
      const p = await context.newPage();
      p.on('console', (m) => consoleLines.push(`${name} ${m.type()}: ${m.text()}`));
      await p.evaluateOnNewDocument((drop) => {
        delete Navigator.prototype.locks;
        if (drop) delete window.BroadcastChannel;
      }, noChannel);
      await p.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
      await p.goto(`http://127.0.0.1:${port}/${DEV}dev`, { waitUntil: 'load',
                                                            timeout: LOAD_TIMEOUT_MS });
      return p;
    };
    const saveState = (p) => p.evaluate(() => window.rrGame.save.state);
    const first = await open('first without locks', false);
    await waitForGame(first, 'a first page without locks');
    const second = await open('second without locks', false);
    const offered = await second.waitForFunction(() => window.rrGame.save.state === 'elsewhere',
                                                 { timeout: 20_000, polling: 50 })
      .then(() => true, () => false);
    if (offered) await second.tap('#take-over');
    await waitForGame(second, 'the page that took over without locks');
    const handedOver = { offered, first: await first.waitForFunction(
      () => window.rrGame.save.state === 'lost', { timeout: 10_000 }).then(() => 'lost',
      async () => saveState(first)), second: await saveState(second) };
    // A page that can neither lock nor ask starts at once, as the newest holder.
    const third = await open('third, without locks or channels', true);
    await waitForGame(third, 'a page without locks or channels');
    const thirdState = await saveState(third);
    // The second page does not know; its next save is refused and it says so.
    const refused = await second.evaluate(() => {
      const FS = window.Module.FS;
      FS.writeFile('/save/from-an-older-page.tmp', 'old');
      FS.rename('/save/from-an-older-page.tmp', '/save/from-an-older-page');
      return new Promise((resolve) => {
        const end = Date.now() + 5_000;
        (function wait() {
          if (window.rrGame.save.state === 'lost' || Date.now() > end) {
            resolve({ state: window.rrGame.save.state, refused: window.rrGame.save.refused,
                      panel: !document.getElementById('lost').hidden });
          } else {
            setTimeout(wait, 50);
          }
        })();
      });
    });
    await third.reload({ waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(third, 'the newest page, reloaded');
    const files = await third.evaluate(() => Object.keys(window.rrGame.saveFiles()));
    check('without Web Locks the pages hand the save over on a channel, and a write of an ' +
          'older page never lands over the newest page\'s save',
          handedOver.offered && handedOver.first === 'lost' && handedOver.second === 'held' &&
          thirdState === 'held' && refused.state === 'lost' && refused.refused === 1 &&
          refused.panel && !files.includes('from-an-older-page'),
          JSON.stringify({ handedOver, thirdState, refused, files }));
  } catch (e) {
    check('the pages without Web Locks ran', false, String(e && e.stack ? e.stack : e));
  } finally {
    await context.close().catch(() => {});
  }
}

// The page that holds the save closes while a second page offers to take over: the second
// starts by itself, without a tap, holding the save.
async function holderCloses(browser, port) {
  const context = await browser.createBrowserContext();
  try {
    const open = async () => {
      const p = await context.newPage();
      await p.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
      await p.goto(`http://127.0.0.1:${port}/${DEV}dev`, { waitUntil: 'load',
                                                            timeout: LOAD_TIMEOUT_MS });
      return p;
    };
    const holder = await open();
    await waitForGame(holder, 'a page that will close');
    const waiting = await open();
    const offered = await waiting.waitForFunction(() => window.rrGame.save.state === 'elsewhere',
                                                  { timeout: 20_000, polling: 50 })
      .then(() => true, () => false);
    await holder.close();
    await waitForGame(waiting, 'the waiting page, once the other closed');
    const after = await waiting.evaluate(() => ({
      save: window.rrGame.save.state, tookOver: window.rrGame.save.tookOver,
      panel: !document.getElementById('elsewhere').hidden }));
    check('when the page holding the save closes, the page that offered to take over starts ' +
          'by itself',
          offered && after.save === 'held' && !after.tookOver && !after.panel,
          JSON.stringify({ offered, after }));
  } catch (e) {
    check('the pages that close ran', false, String(e && e.stack ? e.stack : e));
  } finally {
    await context.close().catch(() => {});
  }
}

// A static host that sends no validators (no Last-Modified, no ETag, no Cache-Control) and so
// never answers "unchanged", counting the requests of each path.
function serveWithoutValidators(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
                  '.data': 'application/octet-stream' };
  const requests = new Map();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = name.endsWith('/') ? name + 'index.html' : name;
    requests.set(file, (requests.get(file) || 0) + 1);
    const full = path.join(dir, path.normalize(file));
    if (!full.startsWith(dir) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(full);
    res.writeHead(200, { 'Content-Type': types[path.extname(full)] || 'application/octet-stream',
                         'Content-Length': body.length });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, port: server.address().port, requests })));
}

// A first visit downloads each file once, the service worker's install included; a new build
// deployed while the page is open is found at the next start, offered outside fights only, and
// taken after a tap.
async function updateCase(browser, figures) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-web-e2e-site-'));
  fs.cpSync(site, dir, { recursive: true });
  const { server, port, requests } = await serveWithoutValidators(dir);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('console', (m) => consoleLines.push(`update ${m.type()}: ${m.text()}`));
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    await page.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'a host without validators');
    const installed = await page.evaluate(async () => {
      const r = await Promise.race([navigator.serviceWorker.ready,
                                    new Promise((ok) => setTimeout(() => ok(null), 30_000))]);
      return !!r && !!r.active && !r.installing && !r.waiting;
    });
    await sleep(1_000);
    const siteFiles = fs.readdirSync(dir, { recursive: true })
      .filter((f) => fs.statSync(path.join(dir, f)).isFile())
      .map((f) => '/' + f.split(path.sep).join('/'));
    const counts = Object.fromEntries([...requests.entries()].sort());
    figures.firstVisitRequests = counts;
    const twice = Object.entries(counts).filter(([, n]) => n > 1).map(([f]) => f);
    const never = siteFiles.filter((f) => !requests.has(f));
    check('a first visit downloads each file once from a host without validators',
          installed && twice.length === 0 && never.length === 0,
          JSON.stringify({ installed, twice, never, counts }));

    // The new build: a changed page, and its worker stamped for it, as a deploy leaves them.
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
      .replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="rr-build" content="2">'));
    execFileSync('python3', [path.join(REPO, 'web', 'stamp_site.py'), '--template',
                             path.join(REPO, 'web', 'sw.js'), '--site', dir], { stdio: 'ignore' });
    const banner = () => page.evaluate(() => !document.getElementById('update').hidden);
    // In a fight the new build is found but not offered.
    await page.goto(`http://127.0.0.1:${port}/${DEV}${SCENE}`,
                    { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'a fight, with a new build out');
    const found = await page.waitForFunction(() => window.rrGame.offline.update === 'ready',
                                             { timeout: 60_000, polling: 100 })
      .then(() => true, () => false);
    await sleep(500);
    const inFight = { found, banner: await banner(),
                      oldBuild: await page.evaluate(() => !document.querySelector('meta[name=rr-build]')) };
    // Outside a fight it is offered; a tap reloads the page on the new build.
    await page.goto(`http://127.0.0.1:${port}/${DEV}dev`,
                    { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'a calm scene, with a new build out');
    const offered = await page.waitForFunction(() => !document.getElementById('update').hidden,
                                               { timeout: 30_000, polling: 100 })
      .then(() => true, () => false);
    const stillOld = await page.evaluate(() => !document.querySelector('meta[name=rr-build]'));
    let taken = false;
    if (offered) {
      await Promise.all([page.waitForNavigation({ timeout: 30_000 }).catch(() => {}),
                         page.tap('#update')]);
      await waitForGame(page, 'the new build');
      taken = await page.evaluate(() => !!document.querySelector('meta[name=rr-build]'));
    }
    check('a new build deployed while a page is open is found at the next start, offered ' +
          'outside fights only, and taken after a tap',
          inFight.found && !inFight.banner && inFight.oldBuild && offered && stillOld && taken,
          JSON.stringify({ inFight, offered, stillOld, taken }));
  } finally {
    await context.close().catch(() => {});
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page's basics: a description, zoom allowed, a word without scripts, a maskable icon, and
// the hint to turn a phone held sideways in a browser tab (not shown upright).
// A browser whose first language is English: the game and the page speak English, when the
// site holds the English tables.
async function englishCase(browser, port) {
  const english = fs.existsSync(path.join(site, '..', '..', 'assets', 'Lang', 'en')) ||
                  fs.existsSync(path.join(path.dirname(new URL(import.meta.url).pathname),
                                          '..', '..', 'assets', 'Lang', 'en'));
  if (!english) {
    console.log('skip: an English browser (no English tables in the assets)');
    return;
  }
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    await page.setExtraHTTPHeaders({ 'Accept-Language': 'en-US,en;q=0.9' });
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['en-US', 'en'] });
      Object.defineProperty(navigator, 'language', { get: () => 'en-US' });
    });
    // The game's files held back, so that the page has only its own words while it waits.
    const held = [];
    let holding = true;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (holding && /rebirth-road\.data$/.test(request.url())) held.push(request);
      else request.continue().catch(() => {});
    });
    await page.goto(`http://127.0.0.1:${port}/${DEV}${SCENE}`,
                    { waitUntil: 'domcontentloaded', timeout: LOAD_TIMEOUT_MS });
    const waiting = await page.waitForFunction(() => {
      const line = document.getElementById('status');
      return line && !line.hidden && line.textContent ? line.textContent : null;
    }, { timeout: 20_000, polling: 50 }).then((h) => h.jsonValue()).catch(() => null);
    holding = false;
    for (const request of held.splice(0)) await request.continue().catch(() => {});
    check('an English browser is told it is loading in English before the game\'s files arrive',
          waiting === 'Loading…', JSON.stringify(waiting));
    await waitForGame(page, 'an English browser');
    await page.waitForFunction(
      () => (window.rrGame.state.buttons || []).some((b) => /Attack/.test(b.label)),
      { timeout: 20_000, polling: 100 }).catch(() => {});
    const seen = await page.evaluate(() => ({
      lang: window.rrGame.state.lang, htmlLang: document.documentElement.lang,
      manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
      labels: (window.rrGame.state.buttons || []).map((b) => b.label),
      rotate: document.getElementById('rotate').textContent,
    }));
    check('an English browser gets the game, its buttons and the page in English',
          seen.lang === 'en' && seen.htmlLang === 'en' && seen.manifest === 'manifest.en.webmanifest' &&
          seen.labels.some((l) => /Attack/.test(l)) &&
          !seen.labels.some((l) => /[\u3040-\u30ff\u4e00-\u9fff]/.test(l)) &&
          !/[\u3040-\u30ff\u4e00-\u9fff]/.test(seen.rotate),
          JSON.stringify(seen));
  } catch (e) {
    check('the English browser case ran', false, String(e && e.stack ? e.stack : e));
  } finally {
    await context.close().catch(() => {});
  }
}

async function pageBasics(page, port) {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const viewport = (/<meta name="viewport" content="([^"]*)"/.exec(html) || [])[1] || '';
  const description = (/<meta name="description" content="([^"]*)"/.exec(html) || [])[1] || '';
  const noscript = (/<noscript>([\s\S]*?)<\/noscript>/.exec(html) || [])[1] || '';
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  const maskable = manifest.icons.find((i) => /maskable/.test(i.purpose || ''));
  const maskableFile = maskable && path.join(site, maskable.src);
  check('the page has a description, allows zoom, speaks without scripts and has a maskable icon',
        description.length >= 10 && !/user-scalable\s*=\s*no|maximum-scale/.test(viewport) &&
        /[\u3040-\u30ff]/.test(noscript) && maskableFile && fs.existsSync(maskableFile) &&
        maskable.sizes === '512x512',
        JSON.stringify({ viewport, description, noscript, maskable }));
  const hint = () => page.evaluate(() => {
    const e = document.getElementById('rotate');
    const r = e.getBoundingClientRect();
    return { shown: getComputedStyle(e).display !== 'none', text: e.textContent,
             inside: r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight };
  });
  const upright = await hint();
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
  await sleep(300);
  const sideways = await hint();
  if (figuresFile) {
    fs.writeFileSync(figuresFile.replace(/\.json$/, '') + '-landscape.png',
                     await page.screenshot({ type: 'png' }));
  }
  await page.setViewport(PHONE);
  await sleep(300);
  check('a phone held sideways in a tab is asked to turn, upright it is not',
        !upright.shown && sideways.shown && sideways.inside && /縦/.test(sideways.text),
        JSON.stringify({ upright, sideways }));
}

async function main() {
  const { server, port } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-web-e2e-'));
  const launchArgs = [
    '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--no-first-run', '--disable-extensions',
    // As on a phone: no sound before the player's first gesture.
    '--autoplay-policy=user-gesture-required',
    // A Japanese browser: the game speaks the system's language (englishCase tries English).
    '--lang=ja', '--accept-lang=ja',
  ];
  // Chromium refuses to start as root with its sandbox; players are never root.
  if (process.getuid && process.getuid() === 0) launchArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args: launchArgs,
    protocolTimeout: 60_000,
  });
  const figures = {};
  try {
    // The time to the first frame, as a first visit sees it: a median over fresh browser
    // profiles (no HTTP cache, no service worker), each page loaded alone.
    const firstVisits = [];
    for (let i = 0; i < FIRST_FRAME_RUNS; i++) {
      const context = await browser.createBrowserContext();
      try {
        const fresh = await context.newPage();
        await fresh.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
        await fresh.setCacheEnabled(false);
        await fresh.goto(`http://127.0.0.1:${port}/${DEV}${SCENE}`,
                         { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
        await fresh.waitForFunction(
          () => window.rrGame && (window.rrGame.error || window.rrGame.perf.frames > 0),
          { timeout: LOAD_TIMEOUT_MS, polling: 20 });
        firstVisits.push(await fresh.evaluate(() => {
          const p = window.rrGame.perf;
          const ms = (t) => (t === null ? null : Math.round(t));
          return { error: window.rrGame.error, firstFrameMs: ms(p.firstFrameMs),
                   phases: Object.fromEntries(Object.entries(p.phases || {})
                     .map(([k, v]) => [k, ms(v)])) };
        }));
      } finally {
        await context.close().catch(() => {});
      }
    }
    const firstFrames = firstVisits.map((v) => v.firstFrameMs).filter((t) => t !== null);
    check(`the game draws its first frame on each of ${FIRST_FRAME_RUNS} first visits`,
          firstFrames.length === FIRST_FRAME_RUNS && firstVisits.every((v) => !v.error),
          JSON.stringify(firstVisits));
    figures.firstFrameRuns = firstVisits;
    figures.firstFrameMedianMs = summarise(firstFrames)?.medianMs ?? null;

    const page = await browser.newPage();
    page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });

    // Bytes on the wire for the first visit, from the browser's own network log.
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    const urls = new Map();
    const bytes = new Map();
    cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
    cdp.on('Network.loadingFinished', (e) => {
      const name = path.basename(new URL(urls.get(e.requestId) || 'x:/?').pathname) || 'index.html';
      bytes.set(name, (bytes.get(name) || 0) + e.encodedDataLength);
    });

    const url = `http://127.0.0.1:${port}/${DEV}${SCENE}`;
    await page.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'first visit');
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.rrGame.perf.firstFrameMs));
    await sleep(500);
    const total = [...bytes.values()].reduce((a, b) => a + b, 0);
    figures.bytesDownloaded = total;
    figures.bytesByFile = Object.fromEntries([...bytes.entries()].sort());
    check('everything the page downloads is at most 4 MB', total <= 4 * 1024 * 1024,
          `${total} bytes`);

    const sharp = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: window.innerWidth, cssH: window.innerHeight,
               dpr: window.devicePixelRatio };
    });
    check('the canvas fills the viewport at the screen\'s pixel density',
          sharp.w === Math.round(sharp.cssW * sharp.dpr) &&
          sharp.h === Math.round(sharp.cssH * sharp.dpr), JSON.stringify(sharp));

    // Installable: the page links a manifest that Chromium parses without complaint, with the
    // names, the portrait full screen and the icons it names, which exist at their sizes.
    const manifestUrl = await page.evaluate(() => {
      const link = document.querySelector('link[rel="manifest"]');
      return link ? link.href : null;
    });
    const parsed = await cdp.send('Page.getAppManifest').catch((e) => ({ errors: [String(e)] }));
    const manifest = manifestUrl ? await page.evaluate(
      (u) => fetch(u).then((r) => r.json()).catch(() => null), manifestUrl) : null;
    const icons = manifest && Array.isArray(manifest.icons) ? await page.evaluate(
      (list, base) => Promise.all(list.map((icon) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}` === icon.sizes);
        img.onerror = () => resolve(false);
        img.src = new URL(icon.src, base).href;
      }))), manifest.icons, manifestUrl) : [];
    const sizes = manifest && Array.isArray(manifest.icons) ? manifest.icons.map((i) => i.sizes) : [];
    check('the page links a valid web app manifest',
          manifestUrl !== null && manifest !== null && (parsed.errors || []).length === 0 &&
          manifest.name === 'Rebirth Road' && /[\u3040-\u30ff]/.test(manifest.short_name || '') &&
          manifest.display === 'fullscreen' && manifest.orientation === 'portrait' &&
          /^#[0-9a-fA-F]{6}$/.test(manifest.theme_color || '') && !!manifest.start_url &&
          sizes.includes('192x192') && sizes.includes('512x512') && icons.every(Boolean),
          JSON.stringify({ manifestUrl, errors: parsed.errors, manifest, icons }));

    // Offline: the service worker is active after the first visit, controls the page, and has
    // every file of the site in its cache.
    const worker = await page.evaluate(async () => {
      const registration = await Promise.race([
        navigator.serviceWorker.ready, new Promise((r) => setTimeout(() => r(null), 20_000))]);
      if (!registration) return { error: 'no service worker became active in 20 s' };
      const deadline = Date.now() + 10_000;
      while (!navigator.serviceWorker.controller && Date.now() < deadline) {
        await new Promise((r) => setTimeout(r, 50));
      }
      const keys = await caches.keys();
      const cached = [];
      for (const key of keys) {
        for (const request of await (await caches.open(key)).keys()) {
          cached.push(new URL(request.url).pathname.replace(/^\//, ''));
        }
      }
      return { state: registration.active && registration.active.state,
               controlled: !!navigator.serviceWorker.controller, keys, cached };
    });
    const siteFiles = fs.readdirSync(site, { recursive: true })
      .filter((f) => fs.statSync(path.join(site, f)).isFile() && f !== 'sw.js')
      .map((f) => f.split(path.sep).join('/'));
    const missing = siteFiles.filter((f) => !(worker.cached || []).includes(f));
    check('the service worker is active after the first visit and holds the site',
          worker.state === 'activated' && worker.controlled && worker.keys.length === 1 &&
          missing.length === 0,
          JSON.stringify({ ...worker, missing }));

    // With both, Chromium would offer to install the page (add it to the home screen).
    const installable = await cdp.send('Page.getInstallabilityErrors')
      .then((r) => r.installabilityErrors.map((e) => e.errorId), (e) => [String(e)]);
    check('Chromium finds the page installable', installable.length === 0,
          installable.join(', '));

    // Sound is held back until the first gesture, then runs.
    const audioBefore = await page.evaluate(
      () => window.Module.SDL2 && window.Module.SDL2.audioContext &&
            window.Module.SDL2.audioContext.state);

    // The hero walks in; then the attack button takes taps.
    const ready = await page.waitForFunction(
      () => window.rrGame.state.battle && window.rrGame.state.battle.ready,
      { timeout: 15_000, polling: 50 }).then(() => true, () => false);
    const first = await state(page);
    check(`the page plays "${SCENE}" and the hero walks in`,
          first.scene === SCENE && ready && first.battle.enemy === 0,
          JSON.stringify(first));
    if (!ready) throw new Error('the battle never took taps');

    const shot = await page.screenshot({ type: 'png' });
    if (figuresFile) fs.writeFileSync(figuresFile.replace(/\.json$/, '') + '-first.png', shot);
    const pic = await pictureStats(page, shot);
    check('the battle\'s frame is not blank', pic.colours >= 16 && pic.otherShare > 0.05,
          JSON.stringify(pic));

    // A phone taller than 9:16 is filled: no black bars above and below the game.
    const bars = await edgeBlackShare(page, shot, 40, PHONE.deviceScaleFactor);
    check('the game fills the tall phone\'s screen (no bars)', bars < 0.2,
          `${(bars * 100).toFixed(0)}% black along the top and bottom edges`);

    const tapStart = await page.evaluate(() => window.rrGame.perf.frames);
    // The scene's own saves at its start are written out before the taps begin.
    await page.waitForFunction(() => !window.rrGame.persisting(), { timeout: 10_000 })
      .catch(() => {});
    const writesAtTapStart = await page.evaluate(() => window.rrGame.perf.persisted);
    const button = onScreen(ATTACK.x, ATTACK.y, BOTTOM);

    // A tap above the button, off it, is no strike: taps reach the button they land on.
    await waitUntilTapsStrike(page);
    const beside = onScreen(ATTACK.x, ATTACK.y - ATTACK.h / 2 - 200, BOTTOM);
    await page.touchscreen.tap(beside.x, beside.y);
    await sleep(400);
    const afterBeside = await state(page);
    check('a tap beside the attack button does not strike', afterBeside.strikes === 0,
          `strikes: ${afterBeside.strikes}`);

    // Taps on the button until the first enemy falls: each strikes once (a touch must not also
    // count as a mouse click), and the enemy loses what the strikes dealt.
    let taps = 0;
    let lost = '';
    let hpWrong = '';
    let now = afterBeside;
    while (now.battle.enemy === 0 && now.battle.enemyHp > 0 && taps < MAX_TAPS) {
      await waitUntilTapsStrike(page);
      const was = (await state(page)).strikes;
      await page.touchscreen.tap(button.x, button.y);
      taps++;
      const struck = await page.waitForFunction((n) => window.rrGame.state.strikes > n,
                                                { timeout: 3_000, polling: 20 }, was)
        .then(() => true, () => false);
      now = await state(page);
      if (!struck && !lost) lost = `tap ${taps} did not strike`;
      const b = now.battle;
      if (b.enemy === 0 && b.enemyHp !== Math.max(0, b.enemyMaxHp - now.damage) && !hpWrong) {
        hpWrong = `after tap ${taps}: ${b.enemyHp} of ${b.enemyMaxHp} hit points, ` +
                  `${now.damage} damage dealt`;
      }
    }
    await sleep(400);  // a second strike from one tap would show by now
    now = await state(page);
    check('touch taps on the attack button strike once each',
          !lost && taps > 0 && now.strikes === taps,
          lost || `${taps} taps, ${now.strikes} strikes`);
    check('the enemy loses the hit points the strikes dealt', !hpWrong && now.damage > 0,
          hpWrong || `${now.damage} damage`);

    // The fallen enemy makes way for the next, who arrives at full hit points.
    const next = await page.waitForFunction(() => {
      const b = window.rrGame.state.battle;
      return b && b.enemy === 1 && b.ready;
    }, { timeout: 10_000, polling: 50 }).then(() => true, () => false);
    const second = await state(page);
    check(`the first enemy falls to the taps (${taps}) and the next walks in`,
          next && second.battle.enemyHp === second.battle.enemyMaxHp,
          JSON.stringify(second));

    // The fight goes on against the second enemy.
    let secondStruck = 0;
    for (let i = 0; i < SECOND_TAPS && next; i++) {
      await waitUntilTapsStrike(page).catch(() => {});
      const was = (await state(page)).strikes;
      await page.touchscreen.tap(button.x, button.y);
      secondStruck += await page.waitForFunction((n) => window.rrGame.state.strikes > n,
                                                 { timeout: 3_000, polling: 20 }, was)
        .then(() => 1, () => 0);
    }
    const fought = await state(page);
    const fightWrites = await page.evaluate(() => window.rrGame.perf.persisted) - writesAtTapStart;
    check('the second enemy takes the strikes too',
          secondStruck === SECOND_TAPS && fought.battle.enemy === 1 &&
          fought.battle.enemyHp < fought.battle.enemyMaxHp,
          `${secondStruck} of ${SECOND_TAPS} taps struck; ${JSON.stringify(fought.battle)}`);

    const audioAfter = await page.evaluate(
      () => window.Module.SDL2 && window.Module.SDL2.audioContext &&
            window.Module.SDL2.audioContext.state);
    // Headless Chromium may start audio without a gesture whatever the policy flag says, so
    // the state before the taps is reported, not required.
    figures.audioBeforeFirstTap = audioBefore;
    check('sound plays after the first tap', audioAfter === 'running',
          `before: ${audioBefore}, after: ${audioAfter}`);

    // Frames during the fight: the walk to the next enemy alone is 2.25 s of game time, which
    // takes at least 23 frames (a frame counts at most 0.1 s), and they still run at its end.
    const during = await page.evaluate(() => ({ ms: window.rrGame.perf.frameMs.slice(),
                                                gaps: window.rrGame.perf.frameGapMs.slice(),
                                                frames: window.rrGame.perf.frames }));
    await sleep(300);
    const later = await page.evaluate(() => window.rrGame.perf.frames);
    const fightFrames = during.frames - tapStart;
    check('frames keep running through the fight', fightFrames >= 23 && later > during.frames,
          `${fightFrames} frames in the fight, then ${later - during.frames} more`);
    figures.fightFrames = fightFrames;
    figures.strikes = fought.strikes;
    figures.frameTime = summarise(during.ms.slice(-fightFrames));
    figures.frameInterval = summarise(during.gaps.slice(-(fightFrames - 1)));

    // The keyboard: Space strikes once a press, and a key held down (the browser repeating it)
    // strikes once, not once a repeat. Presses stop when the enemy falls.
    let spacePresses = 0;
    let spaceStrikes = 0;
    for (let i = 0; i < 2; i++) {
      if (!(await waitUntilTapsStrike(page).then(() => true, () => false))) break;
      const was = (await state(page)).strikes;
      await page.keyboard.press('Space');
      spacePresses++;
      spaceStrikes += await page.waitForFunction((n) => window.rrGame.state.strikes > n,
                                                 { timeout: 3_000, polling: 20 }, was)
        .then(() => 1, () => 0);
    }
    let heldStrikes = null;
    if (await waitUntilTapsStrike(page).then(() => true, () => false)) {
      const was = (await state(page)).strikes;
      await page.keyboard.down('Space');
      for (let i = 0; i < 5; i++) {
        await sleep(60);
        await page.keyboard.down('Space');  // a repeat, as a held key sends
      }
      await page.keyboard.up('Space');
      await sleep(400);
      heldStrikes = (await state(page)).strikes - was;
    }
    check('Space strikes once a press in the page, and a held key strikes once',
          spacePresses > 0 && spaceStrikes === spacePresses && heldStrikes === 1,
          `${spacePresses} presses, ${spaceStrikes} strikes; held: ${heldStrikes}`);

    // Rotation: the canvas follows a landscape viewport and comes back.
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
    await sleep(400);
    const turned = await page.evaluate(() => [document.getElementById('canvas').width,
                                              document.getElementById('canvas').height]);
    await page.setViewport(PHONE);
    await sleep(400);
    const back = await page.evaluate(() => [document.getElementById('canvas').width,
                                            document.getElementById('canvas').height]);
    check('the canvas follows rotation',
          turned[0] === PHONE.height * 3 && turned[1] === PHONE.width * 3 &&
          back[0] === PHONE.width * 3 && back[1] === PHONE.height * 3,
          `landscape ${turned}, portrait again ${back}`);

    await pageBasics(page, port);

    // Hidden: no frames run; visible again: they do.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible',
                                                           configurable: true });
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await sleep(100);
    const hiddenAt = await page.evaluate(() => window.rrGame.perf.frames);
    await sleep(600);
    const hiddenLater = await page.evaluate(() => window.rrGame.perf.frames);
    await setHidden(false);
    await sleep(400);
    const shownLater = await page.evaluate(() => window.rrGame.perf.frames);
    check('the game pauses while the page is hidden and resumes when shown',
          hiddenLater === hiddenAt && shownLater > hiddenLater,
          `frames: hidden ${hiddenAt} -> ${hiddenLater}, shown -> ${shownLater}`);

    // What only the test reads (the strike count) stays in memory: the fight wrote nothing to
    // the browser's storage, and no file of the save folder holds the test's count.
    await page.waitForFunction(() => !window.rrGame.persisting(), { timeout: 10_000 })
      .catch(() => {});
    const files = await page.evaluate(() => window.rrGame.saveFiles());
    const leaked = Object.entries(files)
      .filter(([name, text]) => name.startsWith(BRIDGE_FILE) || /Strikes/.test(text))
      .map(([name]) => name);
    check('the test keeps nothing in the save folder and the strikes write nothing',
          leaked.length === 0 && fightWrites === 0 && fought.strikes > 0,
          `strike counts in ${leaked.join(', ') || 'no file'}; ${fightWrites} IndexedDB writes ` +
          `during ${fought.strikes} strikes`);

    // The list sample: a finger dragged up the list scrolls it without picking the row it began
    // on, and a tap on a row picks it.
    await page.goto(`http://127.0.0.1:${port}/${DEV}list_example`,
                    { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'the list sample');
    await page.waitForFunction(() => window.rrGame.state && window.rrGame.state.list,
                               { timeout: 10_000, polling: 50 });
    const touch = await page.target().createCDPSession();
    const from = onScreen(540, 1500, CENTRE);
    const to = onScreen(540, 700, CENTRE);
    await touch.send('Input.dispatchTouchEvent',
                     { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y }] });
    for (let i = 1; i <= 12; i++) {
      const y = from.y + (to.y - from.y) * i / 12;
      await touch.send('Input.dispatchTouchEvent',
                       { type: 'touchMove', touchPoints: [{ x: from.x, y }] });
      await sleep(16);
    }
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(800);
    const dragged = (await state(page)).list;
    check('a touch drag scrolls the list and picks no row',
          dragged.offset >= 500 && dragged.offset <= dragged.max && dragged.picked === -1,
          JSON.stringify(dragged));
    // A tap on a list still coasting stops it instead of picking a row, as on a phone: wait
    // until it rests (a loaded machine slows the game's clock, so the coast lasts longer).
    for (let last = null, end = Date.now() + 5_000; Date.now() < end;) {
      const offset = (await state(page)).list.offset;
      if (offset === last) break;
      last = offset;
      await sleep(300);
    }
    // A row in the middle of the list's window, where the bridge says it is (rows have gaps).
    const rowButton = ((await state(page)).buttons || []).find(
      (b) => b.path.startsWith('Canvas/List/Content/') && b.y > 0.35 && b.y < 0.65);
    const row = rowButton ? { x: rowButton.x * PHONE.width, y: rowButton.y * PHONE.height }
                          : onScreen(540, 1000, CENTRE);
    await page.touchscreen.tap(row.x, row.y);
    const picked = await page.waitForFunction(() => window.rrGame.state.list.picked >= 0,
                                              { timeout: 3_000, polling: 20 })
      .then(() => true, () => false);
    check('a touch tap on a row picks it', picked, JSON.stringify((await state(page)).list));

    // A new player, by touch: the title sends them to the prologue; the tutorial fight is won
    // with taps on the attack button; the lost fight and the game-over story lead into "main".
    // There the menu's panels open and close, and a quest chosen from the list is played to its
    // result. Buttons are tapped where the bridge says they are (shares of the game's area).
    await page.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'a new player');
    // The page the player plays on: this one, until another takes the save over.
    let player = page;
    const reached = (scene, timeout) => player.waitForFunction(
      (name) => window.rrGame.state && window.rrGame.state.scene === name,
      { timeout, polling: 100 }, scene).then(() => true, () => false);
    const buttonAt = (s, name) => (s && s.buttons || []).find((b) => b.path === name);
    const tapAt = (b) => player.touchscreen.tap(b.x * PHONE.width, b.y * PHONE.height);
    // Taps the button at `name` once it can be tapped; false if it never can in `timeout` ms.
    const tapButton = async (name, timeout = 15_000) => {
      const end = Date.now() + timeout;
      while (Date.now() < end) {
        const b = buttonAt(await state(player), name);
        if (b) {
          await tapAt(b);
          return true;
        }
        await sleep(100);
      }
      return false;
    };
    // Taps the attack button at a finger's pace while `scene` lasts; true once it has ended.
    const fightThrough = async (scene, timeout) => {
      const end = Date.now() + timeout;
      while (Date.now() < end) {
        const s = await state(player);
        if (s.scene !== scene) return true;
        const attack = buttonAt(s, 'Canvas/AttackButton');
        if (attack && s.battle && s.battle.ready && s.battle.timer < 0.9) await tapAt(attack);
        await sleep(150);
      }
      return false;
    };
    const storedSave = async () => {
      const prefs = (await player.evaluate(() => window.rrGame.saveFiles()))['preferences.json'];
      try {
        return JSON.parse(JSON.parse(prefs).SaveData);
      } catch {
        return null;
      }
    };
    check('a new player goes from the title to the prologue', await reached('opening0', 30_000),
          JSON.stringify((await state(page)).scene));
    const tutorialWon = await fightThrough('opening0', 180_000);
    check('the tutorial fight is won by touch and the second scene follows',
          tutorialWon && (await state(page)).scene === 'opening1',
          JSON.stringify((await state(page)).scene));
    const intoMain = await reached('main', 150_000);
    const tutorialSave = await storedSave();
    check('the lost fight and the game-over story lead into "main" with the tutorial finished',
          intoMain && tutorialSave && tutorialSave.finishedTutorial === true,
          JSON.stringify({ scene: (await state(page)).scene, save: tutorialSave }));

    // Two pages at once (a tab and the home-screen app): the second says the game is open
    // elsewhere and starts nothing until the player takes over; then the first stops writing
    // and says so, and the rest is played on the otherPage.
    await page.waitForFunction(() => !window.rrGame.persisting(), { timeout: 10_000 })
      .catch(() => {});
    const otherPage = await browser.newPage();
    otherPage.on('console', (m) => consoleLines.push(`second page ${m.type()}: ${m.text()}`));
    await otherPage.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    await otherPage.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    const offered = await otherPage.waitForFunction(
      () => window.rrGame && window.rrGame.save.state === 'elsewhere' &&
            !document.getElementById('elsewhere').hidden,
      { timeout: 20_000, polling: 50 }).then(() => true, () => false);
    await sleep(500);
    const waiting = await otherPage.evaluate(() => ({ frames: window.rrGame.perf.frames,
                                                   save: window.rrGame.save.state }));
    const firstHolds = await page.evaluate(() => window.rrGame.save.state);
    check('a second page says the game is open elsewhere and starts nothing until asked',
          offered && waiting.frames === 0 && firstHolds === 'held',
          JSON.stringify({ offered, waiting, firstHolds }));
    const writesBefore = await page.evaluate(() => window.rrGame.perf.persisted);
    await otherPage.tap('#take-over');
    await waitForGame(otherPage, 'the page that took over');
    const tookOver = await otherPage.evaluate(() => window.rrGame.save);
    const lostShown = await page.waitForFunction(
      () => window.rrGame.save.state === 'lost' && !document.getElementById('lost').hidden,
      { timeout: 10_000, polling: 50 }).then(() => true, () => false);
    // The first page's game is stopped: a save it still tried would be refused, not written.
    const oldWrite = await page.evaluate(() => {
      const FS = window.Module.FS;
      FS.writeFile('/save/from-the-old-page.tmp', 'old');
      FS.rename('/save/from-the-old-page.tmp', '/save/from-the-old-page');
      return new Promise((r) => setTimeout(r, 500)).then(() => window.rrGame.perf.persisted);
    });
    check('the page that took over holds the save and the other stops writing and says so',
          tookOver.state === 'held' && tookOver.tookOver && lostShown &&
          oldWrite === writesBefore,
          JSON.stringify({ tookOver, lostShown, writesBefore, oldWrite }));
    player = otherPage;
    const inMain = await reached('main', 60_000);
    const takeOverNotice = inMain ? await readNotice(otherPage, 10_000) : null;
    check('the page that took over goes on from the same save, into "main", and says so',
          inMain && /引き継ぎ/.test(takeOverNotice || ''),
          JSON.stringify({ scene: (await state(otherPage)).scene, takeOverNotice }));
    const panels = [
      ['Canvas/Menu/AbilityButton', 'Canvas/AbilityList/CloseButton'],
      ['Canvas/Menu/StatusButton', 'Canvas/Status/CloseButton'],
      ['Canvas/Menu/SoundConfigButton', 'Canvas/SoundConfig/CloseButton'],
    ];
    const panelResults = [];
    for (const [open, close] of panels) {
      // The close button can be tapped only once the panel is shown; the menu's button again
      // once the menu has come back.
      const opened = await tapButton(open);
      const closed = opened && await tapButton(close);
      const back = closed && await player.waitForFunction(
        (name) => (window.rrGame.state.buttons || []).some((b) => b.path === name),
        { timeout: 5_000, polling: 50 }, open).then(() => true, () => false);
      panelResults.push({ open, opened, closed, back });
    }
    check('each menu button opens its panel by touch and its close button brings the menu back',
          panelResults.every((r) => r.back), JSON.stringify(panelResults));
    // The settings panel by touch: its rows store the player's options at once. The page's
    // navigator.vibrate is watched from here on, with vibration switched off and on again.
    await player.evaluate(() => {
      window.rrVibrations = [];
      Object.defineProperty(navigator, 'vibrate', {
        configurable: true,
        value: (pattern) => { window.rrVibrations.push(pattern); return true; },
      });
    });
    const storedPrefs = async () => {
      try {
        return JSON.parse((await player.evaluate(() => window.rrGame.saveFiles()))['preferences.json']);
      } catch {
        return {};
      }
    };
    const waitForPref = async (key, value) => {
      const end = Date.now() + 5_000;
      while (Date.now() < end) {
        if ((await storedPrefs())[key] === value) return true;
        await sleep(100);
      }
      return false;
    };
    const settingsTaps = [];
    if (await tapButton('Canvas/Menu/SoundConfigButton')) {
      for (const [row, key, value] of [['HoldToStrikeRow', 'HoldToStrike', 'True'],
                                       ['ReduceMotionRow', 'ReduceMotion', 'True'],
                                       ['VibrationRow', 'Vibration', 'False'],
                                       ['VibrationRow', 'Vibration', 'True'],
                                       ['HoldToStrikeRow', 'HoldToStrike', 'False'],
                                       ['ReduceMotionRow', 'ReduceMotion', 'False']]) {
        const tapped = await tapButton(`Canvas/SoundConfig/${row}/Switch`);
        settingsTaps.push({ row, tapped, stored: tapped && await waitForPref(key, value) });
      }
      await tapButton('Canvas/SoundConfig/CloseButton');
      await player.waitForFunction(
        () => (window.rrGame.state.buttons || []).some((b) => b.path === 'Canvas/Menu/QuestButton'),
        { timeout: 5_000, polling: 50 }).catch(() => {});
    }
    check('the settings panel\'s rows, tapped, store each option at once',
          settingsTaps.length === 6 && settingsTaps.every((t) => t.stored),
          JSON.stringify(settingsTaps));

    // The keyboard in the menu: the first arrow shows the focus, the next moves it; Enter opens
    // the focused button's panel and Escape closes it, the focus back on its button.
    const focusIs = (name) => player.waitForFunction(
      (n) => window.rrGame.state && window.rrGame.state.focus === n,
      { timeout: 5_000, polling: 50 }, name).then(() => true, () => false);
    const keySteps = [];
    await player.keyboard.press('ArrowDown');
    keySteps.push(['shown', await focusIs('Canvas/Menu/QuestButton')]);
    await player.keyboard.press('ArrowRight');
    keySteps.push(['moved right', await focusIs('Canvas/Menu/AbilityButton')]);
    await player.keyboard.press('Enter');
    keySteps.push(['opened', await focusIs('Canvas/AbilityList/List/Content/Row0') ||
                              await focusIs('Canvas/AbilityList/CloseButton')]);
    await player.keyboard.press('Escape');
    keySteps.push(['closed', await focusIs('Canvas/Menu/AbilityButton')]);
    check('keys move the focus in the page, Enter opens a panel and Escape closes it',
          keySteps.every(([, ok]) => ok), JSON.stringify(keySteps));

    // A gamepad in the page (the browser's, faked here): the d-pad moves the focus, A opens the
    // focused button's panel and B closes it, as the arrows, Enter and Escape do.
    await player.evaluate(() => {
      const pad = { connected: true, axes: [0, 0, 0, 0],
                    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      window.rrTestPad = pad;
      Object.defineProperty(navigator, 'getGamepads', { value: () => [pad], configurable: true });
    });
    const padPress = async (button) => {
      await player.evaluate((b) => { window.rrTestPad.buttons[b].pressed = true; }, button);
      await sleep(150);
      await player.evaluate((b) => { window.rrTestPad.buttons[b].pressed = false; }, button);
      await sleep(150);
    };
    const padSteps = [];
    await padPress(14);  // the d-pad's left
    padSteps.push(['moved left', await focusIs('Canvas/Menu/QuestButton')]);
    await padPress(15);  // and right again
    padSteps.push(['moved right', await focusIs('Canvas/Menu/AbilityButton')]);
    await padPress(0);  // A
    padSteps.push(['opened', await focusIs('Canvas/AbilityList/List/Content/Row0') ||
                              await focusIs('Canvas/AbilityList/CloseButton')]);
    await padPress(1);  // B
    padSteps.push(['closed', await focusIs('Canvas/Menu/AbilityButton')]);
    check('a gamepad moves the focus in the page, A opens a panel and B closes it',
          padSteps.every(([, ok]) => ok), JSON.stringify(padSteps));
    const before = await storedSave();
    const chose = (await tapButton('Canvas/Menu/QuestButton')) && await (async () => {
      const end = Date.now() + 10_000;
      while (Date.now() < end) {
        const row = ((await state(player)).buttons || []).find(
          (b) => b.path.startsWith('Canvas/QuestList/') && !b.path.endsWith('CloseButton'));
        if (row) {
          await tapAt(row);
          return true;
        }
        await sleep(100);
      }
      return false;
    })();
    const inBattle = chose && await reached('battle', 10_000);
    const played = inBattle && await fightThrough('battle', 180_000);
    const after = await storedSave();
    const outcome = after && before &&
      (after.clearedQuestIdList.length > before.clearedQuestIdList.length ||
       after.rebirthCount > before.rebirthCount);
    // Vibration is on: the fight's hits buzz through navigator.vibrate (a hit taken 40 ms, a
    // heavy blow 90 ms), and nothing else calls it.
    const vibrations = await player.evaluate(() => window.rrVibrations);
    check('with vibration on, a hit in the fight calls navigator.vibrate',
          played && vibrations.length > 0 && vibrations.every((v) => v === 40 || v === 90),
          JSON.stringify(vibrations));
    check('a quest chosen in "main" by touch is played to its result and "main" follows',
          played && (await state(player)).scene === 'main' && outcome,
          JSON.stringify({ chose, inBattle, played, scene: (await state(player)).scene,
                           before: before && before.clearedQuestIdList,
                           after: after && after.clearedQuestIdList }));

    // The quest's save reaches the browser's storage, and the first page's attempt does not:
    // after a reload (of the page that holds the save) the game finds the clears again.
    await player.waitForFunction(() => !window.rrGame.persisting(), { timeout: 10_000 })
      .catch(() => {});
    const writes = await player.evaluate(() => ({ done: window.rrGame.perf.persisted,
                                                  errors: window.rrGame.perf.persistErrors }));
    check('the save folder is written to the browser\'s storage',
          writes.done > 0 && writes.errors === 0, JSON.stringify(writes));
    await player.reload({ waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(player, 'after reload');
    const restored = await storedSave();
    const restoredFiles = await player.evaluate(() => Object.keys(window.rrGame.saveFiles()));
    check('a reload finds the save again, with the clears of the page that took over',
          after && restored && JSON.stringify(restored) === JSON.stringify(after) &&
          !restoredFiles.includes('from-the-old-page') && await reached('main', 30_000),
          JSON.stringify({ after, restored, restoredFiles }));
    // The launch stores the save it read: the first save of this page, which asks.
    await player.waitForFunction(
      () => !['asking', null].includes(window.rrGame.save.persistent),
      { timeout: 15_000, polling: 100 }).catch(() => {});
    const persistAnswer = await player.evaluate(() => window.rrGame.save.persistent);
    figures.persistentStorage = persistAnswer;
    check('the page asks for persistent storage at the first save and keeps the answer',
          ['granted', 'denied'].includes(persistAnswer), String(persistAnswer));
    const shot2 = await player.screenshot({ type: 'png' });
    if (figuresFile) fs.writeFileSync(figuresFile.replace(/\.json$/, '') + '-reload.png', shot2);
    const playerSave = restored;
    // The first page's own button takes the save back: it reloads holding the save, from the
    // same save, and the other page now stops.
    // (Brought to the front: a page left behind a while is frozen by the browser.)
    await page.bringToFront();
    await Promise.all([page.waitForNavigation({ timeout: 30_000 }).catch(() => {}),
                       page.tap('#continue-here')]);
    await waitForGame(page, 'the first page, taking the save back');
    const takenBack = await page.evaluate(() => window.rrGame.save);
    const otherLost = await otherPage.waitForFunction(
      () => window.rrGame.save.state === 'lost', { timeout: 10_000, polling: 50 })
      .then(() => true, () => false);
    player = page;
    const backInMain = await reached('main', 30_000);
    if (backInMain) await readNotice(page, 10_000);
    check('the page that lost the save takes it back with its button and goes on from it',
          takenBack.state === 'held' && takenBack.tookOver && otherLost && backInMain &&
          JSON.stringify(await storedSave()) === JSON.stringify(restored),
          JSON.stringify({ takenBack, otherLost }));
    await otherPage.close();

    // A notched phone (Chromium emulates no safe area, so the page takes the insets from its
    // address): every button the battle offers keeps clear of the insets, although the attack
    // button, whose bottom edge lies closer to the screen's edge than the bottom inset, would
    // reach into it without them.
    const plainAttack = buttonAt(first, 'Canvas/AttackButton');
    await page.goto(`http://127.0.0.1:${port}/${DEV}${SCENE}&safe=${NOTCH.join(',')}`,
                    { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'a notched phone');
    // The bridge lists only the buttons a finger could tap now, and looks for them every few
    // frames: wait until it lists the attack button (not while the enemy strikes, say).
    await page.waitForFunction(
      () => ((window.rrGame.state && window.rrGame.state.buttons) || [])
        .some((b) => b.path === 'Canvas/AttackButton'),
      { timeout: 15_000, polling: 50 }).catch(() => {});
    const notched = await state(page);
    const given = await page.evaluate(() => window.rrGame.safeArea);
    const [top, , bottom] = NOTCH;
    const outside = (notched.buttons || []).filter((b) =>
      (b.y - b.h / 2) * PHONE.height < top - 0.5 ||
      (b.y + b.h / 2) * PHONE.height > PHONE.height - bottom + 0.5).map((b) => b.path);
    const notchedAttack = buttonAt(notched, 'Canvas/AttackButton');
    const bottomOf = (b) => (b.y + b.h / 2) * PHONE.height;
    check('on a notched phone the buttons keep clear of the safe area\'s insets',
          given && given.top === top && given.bottom === bottom && notchedAttack && plainAttack &&
          outside.length === 0 && bottomOf(plainAttack) > PHONE.height - bottom &&
          bottomOf(notchedAttack) <= PHONE.height - bottom + 0.5,
          JSON.stringify({ given, outside, plain: plainAttack, notched: notchedAttack }));
    const notchShot = await page.screenshot({ type: 'png' });
    if (figuresFile) {
      fs.writeFileSync(figuresFile.replace(/\.json$/, '') + '-notched.png', notchShot);
    }

    // Insets beyond any screen in the address are clamped to it: the attack button stays on the
    // screen, whole.
    await page.goto(`http://127.0.0.1:${port}/${DEV}${SCENE}&safe=100000,0,100000,0`,
                    { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'insets beyond the screen');
    await page.waitForFunction(
      () => ((window.rrGame.state && window.rrGame.state.buttons) || [])
        .some((b) => b.path === 'Canvas/AttackButton'),
      { timeout: 15_000, polling: 50 }).catch(() => {});
    const clamped = await page.evaluate(() => window.rrGame.safeArea);
    const hugeAttack = buttonAt(await state(page), 'Canvas/AttackButton');
    check('?safe= beyond the screen is clamped and the attack button stays on it',
          clamped && clamped.top <= PHONE.height / 4 && clamped.bottom <= PHONE.height / 4 &&
          hugeAttack && hugeAttack.y - hugeAttack.h / 2 >= 0 &&
          hugeAttack.y + hugeAttack.h / 2 <= 1 && hugeAttack.h > 0.05,
          JSON.stringify({ clamped, attack: hugeAttack }));

    // A scene the game does not know: the page says so, naming it.
    await page.goto(`http://127.0.0.1:${port}/${DEV}no_such_scene`,
                    { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    const refused = await page.waitForFunction(() => window.rrGame && window.rrGame.error,
                                               { timeout: LOAD_TIMEOUT_MS, polling: 50 })
      .then(() => page.evaluate(() => window.rrGame.error), () => null);
    check('an unknown scene in the address is an error naming it',
          typeof refused === 'string' && refused.includes('"no_such_scene"'), String(refused));

    // Without the developer switch the address starts only the title: the developer scenes that
    // store a prepared save or force a rebirth never touch the player's. With it, they play on
    // a save of their own, and the player's is still there afterwards.
    const linkResults = [];
    for (const link of ['?scene=debug_intro', '?scene=opening1', `${DEV}debug_intro`]) {
      await page.goto(`http://127.0.0.1:${port}/${link}`,
                      { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
      await waitForGame(page, link);
      await sleep(3_000);
      const seen = await state(page);
      await page.waitForFunction(() => !window.rrGame.persisting(), { timeout: 10_000 })
        .catch(() => {});
      linkResults.push({ link, scene: seen.scene, developer: await page.evaluate(
        () => window.rrGame.save.developer) });
    }
    await page.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'the player after the links');
    player = page;
    const saveAfterLinks = await storedSave();
    check('?scene= starts only the title without the developer switch, and no link changes ' +
          'the player\'s save',
          linkResults[0].scene !== 'debug_intro' && linkResults[1].scene !== 'opening1' &&
          !linkResults[0].developer && linkResults[2].developer &&
          JSON.stringify(saveAfterLinks) === JSON.stringify(playerSave),
          JSON.stringify({ linkResults, saveAfterLinks, playerSave }));

    await storageCases(browser, port, playerSave);
    await withoutLocks(browser, port);
    await holderCloses(browser, port);
    await englishCase(browser, port);

    // The network gone (the server stopped, and the browser told it is offline): the page still
    // starts the game from the worker's cache, and the player's save is found in the browser's
    // storage.
    await page.waitForFunction(() => !window.rrGame.persisting(), { timeout: 10_000 })
      .catch(() => {});
    server.kill();
    await new Promise((r) => (server.exitCode !== null ? r() : server.once('exit', r)));
    await page.setOfflineMode(true);
    const offlineStart = await page.goto(`http://127.0.0.1:${port}/`,
                                         { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS })
      .then(() => waitForGame(page, 'offline')).then(() => null, (e) => String(e));
    const offlineMain = !offlineStart && await reached('main', 30_000);
    const offlineSave = offlineStart ? null : await storedSave();
    check('offline, the game starts and finds the save',
          !offlineStart && offlineMain && JSON.stringify(offlineSave) === JSON.stringify(playerSave),
          offlineStart || JSON.stringify({ scene: (await state(page)).scene, offlineSave }));
    await page.setOfflineMode(false);

    await updateCase(browser, figures);
  } finally {
    await browser.close().catch(() => {});
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log('figures: ' + JSON.stringify(figures));
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
}

const guard = setTimeout(() => {
  console.log('not ok - the test finished within 20 minutes');
  console.log(`web-e2e: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, 1_200_000);
guard.unref();

main().catch((e) => {
  check('the test ran to the end', false, e && e.stack ? e.stack : String(e));
}).finally(() => {
  if (failed) console.log(['page console (last lines):', ...consoleLines.slice(-30)].join('\n  '));
  console.log(`web-e2e: ${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
  clearTimeout(guard);
});
