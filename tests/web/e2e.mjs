// End-to-end test of the web build: serves the built site on 127.0.0.1, opens it in headless
// Chromium as a phone (portrait, touch, devicePixelRatio 3), plays with real touch taps, and
// checks what a player would see: a frame that is not blank, taps that strike once each, a canvas
// that follows rotation, the game paused while hidden, sound unlocked by the first tap, and the
// save found again after a reload. Prints the figures (bytes downloaded, time to first frame,
// frame time) and closes with "web-e2e: N passed, M failed".
//
// Usage: node e2e.mjs SITE_DIR [--figures FILE]
// CHROMIUM names the browser (default: chromium on PATH, then /usr/bin/chromium).

import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const site = args[0];
const figuresFile = args.includes('--figures') ? args[args.indexOf('--figures') + 1] : null;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`usage: node e2e.mjs SITE_DIR [--figures FILE] (no index.html in "${site}")`);
  process.exit(2);
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TAPS = 5;
const LOAD_TIMEOUT_MS = 90_000;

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

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

// python3 -m http.server on a port the system picks; resolves with the server and its port.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                     '--directory', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
    const timer = setTimeout(() => reject(new Error('http.server did not start in 10 s')), 10_000);
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(String(chunk));
      if (m) {
        clearTimeout(timer);
        resolve({ server, port: Number(m[1]) });
      }
    });
    server.stderr.on('data', () => {});  // one access-log line per request
    server.on('exit', (code) => reject(new Error(`http.server exited with ${code}`)));
  });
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

async function main() {
  const { server, port } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-web-e2e-'));
  const launchArgs = [
    '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--no-first-run', '--disable-extensions',
    // As on a phone: no sound before the player's first gesture.
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox; players are never root.
  if (process.getuid && process.getuid() === 0) launchArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args: launchArgs,
    protocolTimeout: 60_000,
  });
  const figures = {};
  try {
    const page = await browser.newPage();
    page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
    await page.emulate({
      viewport: PHONE,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like ' +
                 'Gecko) Chrome/120.0 Mobile Safari/537.36',
    });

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

    const url = `http://127.0.0.1:${port}/`;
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

    const shot = await page.screenshot({ type: 'png' });
    if (figuresFile) fs.writeFileSync(figuresFile.replace(/\.json$/, '') + '-first.png', shot);
    const pic = await pictureStats(page, shot);
    check('the first frame is not blank', pic.colours >= 16 && pic.otherShare > 0.05,
          JSON.stringify(pic));

    // Sound is held back until the first gesture, then runs.
    const audioBefore = await page.evaluate(
      () => window.Module.SDL2 && window.Module.SDL2.audioContext &&
            window.Module.SDL2.audioContext.state);

    // Taps: each strikes once (a touch must not also count as a mouse click).
    const before = await page.evaluate(() => window.rrGame.state.hits);
    const tapStart = await page.evaluate(() => window.rrGame.perf.frames);
    for (let i = 0; i < TAPS; i++) {
      await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.8);
      await sleep(250);
    }
    await page.waitForFunction((n) => window.rrGame.state.hits >= n, { timeout: 10_000 },
                               before + TAPS).catch(() => {});
    await sleep(500);
    const after = await page.evaluate(() => window.rrGame.state.hits);
    check(`${TAPS} touch taps strike ${TAPS} times`, after - before === TAPS,
          `hits went from ${before} to ${after}`);
    const audioAfter = await page.evaluate(
      () => window.Module.SDL2 && window.Module.SDL2.audioContext &&
            window.Module.SDL2.audioContext.state);
    // Headless Chromium may start audio without a gesture whatever the policy flag says, so
    // the state before the taps is reported, not required.
    figures.audioBeforeFirstTap = audioBefore;
    check('sound plays after the first tap', audioAfter === 'running',
          `before: ${audioBefore}, after: ${audioAfter}`);

    // Frame time while the fight goes on (main-thread time of each frame).
    await sleep(2000);
    const during = await page.evaluate(() => ({ ms: window.rrGame.perf.frameMs.slice(),
                                                 frames: window.rrGame.perf.frames }));
    figures.frameTime = summarise(during.ms.slice(-(during.frames - tapStart)));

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

    // The save reaches IndexedDB, and a reload finds it.
    await page.waitForFunction(() => window.rrGame.perf.persisted > 0 &&
                                     !window.rrGame.persisting(), { timeout: 10_000 })
      .catch(() => {});
    const files = await page.evaluate(() => window.rrGame.saveFiles());
    const writes = await page.evaluate(() => ({ done: window.rrGame.perf.persisted,
                                                errors: window.rrGame.perf.persistErrors }));
    check('the save is written to the browser\'s storage',
          Object.keys(files).some((f) => f.endsWith('.json')) && writes.done > 0 &&
          writes.errors === 0,
          `files: ${Object.keys(files).join(', ') || 'none'}; IndexedDB writes ${writes.done}, ` +
          `failed ${writes.errors}`);
    await page.reload({ waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    await waitForGame(page, 'after reload');
    // The game reads back, through its own preference store, what it stored before the reload.
    const restored = await page.evaluate(() => window.rrGame.state.savedHits);
    check('a reload finds the save again', restored === String(after),
          `saved ${after}, found ${restored}`);
    const shot2 = await page.screenshot({ type: 'png' });
    if (figuresFile) fs.writeFileSync(figuresFile.replace(/\.json$/, '') + '-reload.png', shot2);
  } finally {
    await browser.close().catch(() => {});
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log('figures: ' + JSON.stringify(figures));
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
}

const guard = setTimeout(() => {
  console.log('not ok - the test finished within 5 minutes');
  console.log(`web-e2e: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, 300_000);
guard.unref();

main().catch((e) => {
  check('the test ran to the end', false, e && e.stack ? e.stack : String(e));
}).finally(() => {
  if (failed) console.log(['page console (last lines):', ...consoleLines.slice(-30)].join('\n  '));
  console.log(`web-e2e: ${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
  clearTimeout(guard);
});
