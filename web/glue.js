// The page's side of the web build: where the save lives, when it is written to the browser's
// storage, audio that browsers keep muted until a tap, pausing while the page is hidden, and
// `window.rrGame`, a read-only view for the end-to-end test and for measuring.
//
// Loaded before rebirth-road.js, which picks up the `Module` defined here. The program's script is
// minified: the page reaches its runtime only through Module (Module.FS, Module.SDL2), and every
// property it uses of those is named in web/closure-externs.js.
(function () {
  'use strict';

  // The preference file lives here (the game is started with --data-dir SAVE_DIR). The folder is
  // IndexedDB-backed: its files are read back from the browser's storage before the game starts
  // and written to it after every save.
  var SAVE_DIR = '/save';
  // Where the pack's game files are written (the font goes to /font/jp.ttf, where the web build
  // of the game looks for it).
  var ASSETS_DIR = '/assets';

  var canvas = document.getElementById('canvas');
  var statusLine = document.getElementById('status');
  var started = performance.now();

  var perf = {
    firstFrameMs: null,   // from navigation start to the end of the first game frame
    packMs: null,         // when the game's files were in place
    runtimeMs: null,      // when the program was compiled and ready, just before main()
    frames: 0,
    frameMs: [],          // main-thread time of the last frames, oldest first
    frameGapMs: [],       // from one frame's start to the next one's, for the same frames
    persisted: 0,         // completed writes of the save folder to IndexedDB
    persistErrors: 0,
    // When each step of the start ended, in ms from navigation start, for the first visit's
    // figures (tests/web/perf.mjs): the program's response, its compilation, the pack's
    // download and unpacking, the save read, the runtime ready, the first frame begun.
    phases: {},
  };
  function mark(name) {
    if (!(name in perf.phases)) perf.phases[name] = performance.now();
  }
  mark('glue');
  var FRAME_WINDOW = 600;
  var frameStart = 0;
  var lastFrameStart = 0;
  var lastMessage = '';
  var pendingBuzzMs = null;  // a buzz asked for in this frame, made just after it

  // The page's texts in the game's language: the game's tables (assets/Lang/<code>/), keyed by
  // the Japanese as the game's own texts are; empty for Japanese.
  var language = 'ja';
  var pageTexts = {};
  // Until the game has told its language the page's own script has chosen one as the game
  // does, and has its few words for the start (index.html); the game's choice then holds.
  var languageTold = false;
  function said(japanese) {
    var table = languageTold ? pageTexts : (window.rrEarlyTexts || {});
    return table[japanese] || japanese;
  }
  function languageTexts(code) {
    var table = {};
    if (code === 'ja') return table;
    try {
      var folder = ASSETS_DIR + '/Lang/' + code;
      Module.FS.readdir(folder).forEach(function (name) {
        if (!/\.json$/.test(name)) return;
        var texts = JSON.parse(Module.FS.readFile(folder + '/' + name, { encoding: 'utf8' })).texts;
        Object.keys(texts || {}).forEach(function (k) { table[k] = texts[k]; });
      });
    } catch (e) {
      console.error('rebirth-road: no texts of ' + code + ':', e);
    }
    return table;
  }

  // --- gamepads ----------------------------------------------------------------------------
  // The page's SDL has no joysticks; the browser's gamepads are read here once a frame and
  // handed to the game as the keys they stand for, as a desktop's controller is: the d-pad or
  // the left stick (on past half way, off under a quarter, so one push is one step) are the
  // arrows, A (the bottom face button) is Enter, B (the right one) is Escape.
  var PAD_KEYS = [
    { key: 'ArrowUp', keyCode: 38, button: 12, axis: 1, sign: -1 },
    { key: 'ArrowDown', keyCode: 40, button: 13, axis: 1, sign: 1 },
    { key: 'ArrowLeft', keyCode: 37, button: 14, axis: 0, sign: -1 },
    { key: 'ArrowRight', keyCode: 39, button: 15, axis: 0, sign: 1 },
    { key: 'Enter', keyCode: 13, button: 0 },
    { key: 'Escape', keyCode: 27, button: 1 },
  ];
  // By pad index: how many of its keys are held, and which (by key name). Most frames see no
  // pad at all, and cost only the browser's getGamepads().
  var padHeld = [];
  function sendKey(type, entry) {
    var event = new KeyboardEvent(type, { key: entry.key, code: entry.key, bubbles: true });
    // Legacy codes, which the runtime's keyboard reads first.
    Object.defineProperty(event, 'keyCode', { get: function () { return entry.keyCode; } });
    Object.defineProperty(event, 'which', { get: function () { return entry.keyCode; } });
    window.dispatchEvent(event);
  }
  function pollGamepads() {
    if (!navigator.getGamepads) return;
    var pads = navigator.getGamepads();
    // Past the list's end too: a pad gone from it lets go of what it held.
    for (var p = 0; p < Math.max(pads.length, padHeld.length); p++) {
      var pad = p < pads.length && pads[p] && pads[p].connected ? pads[p] : null;
      var state = padHeld[p];
      if (!pad && !(state && state.count)) continue;
      if (!state) state = padHeld[p] = { count: 0, keys: {} };
      for (var k = 0; k < PAD_KEYS.length; k++) {
        var entry = PAD_KEYS[k];
        var was = !!state.keys[entry.key];
        var held = false;
        if (pad) {
          var button = pad.buttons[entry.button];
          held = !!(button && (button.pressed || button.value > 0.5));
          if (!held && entry.axis !== undefined && pad.axes.length > entry.axis) {
            var push = pad.axes[entry.axis] * entry.sign;
            held = was ? push > 0.25 : push > 0.5;
          }
        }
        if (held !== was) {
          state.keys[entry.key] = held;
          state.count += held ? 1 : -1;
          sendKey(held ? 'keydown' : 'keyup', entry);
        }
      }
    }
  }

  function setStatus(text) {
    if (!statusLine) return;
    statusLine.textContent = said(text || '');
    statusLine.hidden = !text;
  }

  // --- the save ----------------------------------------------------------------------------
  // The save folder lives in memory while the game runs and is written to IndexedDB after every
  // save, one record a file in one transaction, which commits whole or not at all: a tab closed
  // or killed mid-write leaves the previous write intact. The records keep the layout of
  // emscripten's IDBFS (key: the path; value: timestamp, mode, contents), which the earlier
  // builds used, so a player's save carries over; but the page reads and writes them itself:
  // - one unreadable record (a damaged value, a kind of node the folder cannot hold) is set
  //   aside under a key of its own and the rest are used; it never stops later writes;
  // - one page holds the save at a time (a Web Lock, or a BroadcastChannel hand-over where
  //   there are no locks): a second page offers to take over, and the page that loses it stops
  //   writing and says so;
  // - each holder claims the save with a number one higher than the last, in the transaction
  //   that reads the save, and every write checks in its own transaction that the number is
  //   still its own, so a write of an older page can never land over a newer page's save, even
  //   where the browser has neither locks nor channels.
  var params = new URLSearchParams(window.location.search);
  // ?dev: the developer switch. It lets ?scene= start any scene and keeps that page's save in a
  // database of its own, so a developer scene (which may store a prepared save, or a rebirth)
  // never writes over the player's.
  var developer = params.has('dev');
  var DB_NAME = developer ? 'rebirth-road-developer' : SAVE_DIR;
  var DB_VERSION = 21;  // IDBFS's, so that an older build's page can still open the database
  var STORE = 'FILE_DATA';
  var LOCK = developer ? 'rebirth-road-developer-save' : 'rebirth-road-save';
  // Records outside the folder's paths, without a timestamp, so that IDBFS (an older build's
  // page) never lists them: the holder's number, and the records set aside.
  var OWNER_KEY = 'rebirth-road:owner';
  var ASIDE_PREFIX = 'rebirth-road:set-aside:';
  // Set by the "continue here" button of a page that lost the save: the reload takes it back.
  var TAKE_OVER_FLAG = 'rebirth-road-take-over';

  var save = {
    state: 'waiting',      // waiting, elsewhere (another page holds it), held, lost, unavailable
    token: null,           // this page's claim
    tookOver: false,       // whether this page took the save from another
    setAside: [],          // {key, why} of the records set aside at the start
    refused: 0,            // writes refused because another page holds the save
    persistent: null,      // navigator.storage.persist()'s answer: granted, denied, unsupported
    developer: developer,
  };
  var db = null;
  var written = {};        // path -> bytes (null for a folder) as last written to IndexedDB
  var pageNotices = [];    // [key, {placeholder: value}] for the game's notice list

  var syncing = false;
  var again = false;
  var scheduled = false;
  var retries = 0;
  var flushWaiters = [];

  function noticeTexts() {
    try {
      return JSON.parse(Module.FS.readFile(ASSETS_DIR + '/Web/Notices.json', { encoding: 'utf8' }));
    } catch (e) {
      console.error('rebirth-road: no notice texts:', e);
      return {};
    }
  }

  // Hands a notice to the game's list (the game takes them through rrGame.nextNotice).
  function tell(key, values) {
    pageNotices.push([key, values || {}]);
    if (perf.runtimeMs !== null && Module._rr_page_notices) Module._rr_page_notices();
  }

  function elements(id) { return document.getElementById(id); }
  function showPanel(id, shown) {
    var panel = elements(id);
    if (panel) panel.hidden = !shown;
  }

  function openDb() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DB_NAME, DB_VERSION);
      request.onupgradeneeded = function () {
        var created = request.result.objectStoreNames.contains(STORE)
          ? request.transaction.objectStore(STORE) : request.result.createObjectStore(STORE);
        if (!created.indexNames.contains('timestamp')) {
          created.createIndex('timestamp', 'timestamp', { unique: false });
        }
      };
      request.onsuccess = function () {
        var opened = request.result;
        // A newer build's page upgrading the database: let it; this page's writes then fail
        // and are retried on a new connection.
        opened.onversionchange = function () { opened.close(); db = null; };
        resolve(opened);
      };
      request.onerror = function () { reject(request.error); };
    });
  }

  function database() {
    return db ? Promise.resolve(db) : openDb().then(function (d) { db = d; return d; });
  }

  // The kind of node in a file mode, as the program's file system writes them (POSIX's bits),
  // here so that the save is read before the program's script has run.
  var S_IFMT = 61440;
  function modeIsDir(mode) { return (mode & S_IFMT) === 16384; }
  function modeIsFile(mode) { return (mode & S_IFMT) === 32768; }

  // Why a stored record cannot be a file or folder of the save; '' when it can.
  function damageOf(value) {
    if (!value || typeof value !== 'object') return 'not a record';
    if (typeof value.mode !== 'number') return 'no file mode';
    if (modeIsDir(value.mode)) return '';
    if (!modeIsFile(value.mode)) return 'node type not supported';
    if (!(value.contents instanceof Uint8Array)) return 'no contents';
    return '';
  }

  function inSaveDir(path) {
    return typeof path === 'string' && (path === SAVE_DIR || path.indexOf(SAVE_DIR + '/') === 0);
  }

  // Claims the save (the next number) and reads it, in one transaction; damaged records are
  // moved aside in the same one. Resolves with the usable records by path.
  function claimAndRead(d) {
    return new Promise(function (resolve, reject) {
      var tx = d.transaction([STORE], 'readwrite');
      var store = tx.objectStore(STORE);
      var found = {};
      var stamp = new Date();
      function setAside(key, value, why) {
        var asideKey = ASIDE_PREFIX + stamp.toISOString() + ':' + key;
        var record = { key: key, why: why, at: stamp, record: value };
        try {
          store.put(record, asideKey);
        } catch (e) {
          // A value that cannot be stored again (it did not even read back whole): keep the note.
          record.record = null;
          record.notKept = String(e);
          store.put(record, asideKey);
        }
        store.delete(key);
        save.setAside.push({ key: key, why: why });
      }
      var owner = store.get(OWNER_KEY);
      owner.onsuccess = function () {
        var last = owner.result && typeof owner.result.token === 'number' ? owner.result.token : 0;
        save.token = last + 1;
        store.put({ token: save.token, since: stamp }, OWNER_KEY);
      };
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        keys.result.forEach(function (key) {
          if (!inSaveDir(key)) return;
          // Record by record, so that one that cannot be read does not hide the others.
          var get = store.get(key);
          get.onsuccess = function () {
            var why = damageOf(get.result);
            if (why) setAside(key, get.result, why);
            else found[key] = get.result;
          };
          get.onerror = function (event) {
            event.preventDefault();  // the transaction goes on without it
            setAside(key, null, String(get.error));
          };
        });
      };
      tx.oncomplete = function () { resolve(found); };
      tx.onabort = function () { reject(tx.error || new Error('the save\'s transaction was aborted')); };
    });
  }

  function install(found) {
    var FS = Module.FS;
    Object.keys(found).sort().forEach(function (path) {
      var value = found[path];
      if (modeIsDir(value.mode)) {
        FS.mkdirTree(path);
        written[path] = null;
      } else {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, value.contents, { canOwn: false });
        written[path] = new Uint8Array(value.contents);
      }
    });
  }

  // The session's rolling record grows with every tap: it lives for the visit (rrGame.downloadRecord
  // hands it over) and is never stored, or each save would write megabytes to the browser's storage.
  var SESSION_RECORD = /^session(\.previous)?\.rrrec$/;

  // Every file and folder of the save folder as it is now, the session's record left out.
  function localFiles() {
    var FS = Module.FS;
    var files = {};
    (function walk(dir) {
      files[dir] = null;
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        if (dir === SAVE_DIR && SESSION_RECORD.test(name)) return;
        var path = dir + '/' + name;
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) walk(path);
        else if (FS.isFile(mode)) files[path] = FS.readFile(path);
      });
    })(SAVE_DIR);
    return files;
  }

  function sameBytes(a, b) {
    if (a === b) return true;
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // Writes what changed since the last write, if this page still holds the save.
  function writeOut(d, files) {
    return new Promise(function (resolve, reject) {
      var tx = d.transaction([STORE], 'readwrite');
      var store = tx.objectStore(STORE);
      var taken = false;
      var now = new Date();
      var owner = store.get(OWNER_KEY);
      owner.onsuccess = function () {
        if (!owner.result || owner.result.token !== save.token) {
          taken = true;
          tx.abort();
          return;
        }
        Object.keys(files).forEach(function (path) {
          var bytes = files[path];
          if (path in written && sameBytes(written[path], bytes)) return;
          store.put(bytes === null ? { timestamp: now, mode: 16877 }
                                   : { timestamp: now, mode: 33188, contents: bytes }, path);
        });
        Object.keys(written).forEach(function (path) {
          if (!(path in files)) store.delete(path);
        });
      };
      tx.oncomplete = function () { written = files; resolve(); };
      tx.onabort = function () {
        if (taken) {
          var e = new Error('another page holds the save');
          e.taken = true;
          reject(e);
        } else {
          reject(tx.error || new Error('the write was aborted'));
        }
      };
    });
  }

  // Writes the folder out once the current frame is over: a save renames twice (the old file
  // to the backup, then the new one into place), and only between frames is the folder whole.
  function persist() {
    if (save.state !== 'held' || scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      persistNow();
    }, 0);
  }

  function settled() {
    if (scheduled || syncing || again) return;
    flushWaiters.splice(0).forEach(function (resolve) { resolve(); });
  }

  function unchanged(files) {
    return Object.keys(files).every(function (path) {
      return path in written && sameBytes(written[path], files[path]);
    }) && Object.keys(written).every(function (path) { return path in files; });
  }

  function persistNow() {
    if (save.state !== 'held') { again = false; settled(); return; }
    if (syncing) { again = true; return; }
    var files = localFiles();
    // Hiding the page asks too; a folder as it was last written costs no transaction.
    if (unchanged(files)) { settled(); return; }
    syncing = true;
    database().then(function (d) { return writeOut(d, files); }).then(function () {
      syncing = false;
      retries = 0;
      perf.persisted++;
      askPersistent();
    }, function (err) {
      syncing = false;
      if (err && err.taken) {
        save.refused++;
        lose();
      } else {
        perf.persistErrors++;
        db = null;
        console.error('rebirth-road: could not write the save to IndexedDB:', err);
        // Retried a few times (storage can be briefly busy); the files stay in memory meanwhile.
        if (retries++ < 3) again = true;
      }
    }).then(function () {
      if (again) { again = false; persist(); }
      settled();
    });
  }

  // Resolves once every save made so far is written (or cannot be).
  function flushSave() {
    return new Promise(function (resolve) {
      flushWaiters.push(resolve);
      persist();
      settled();
    });
  }

  // The browser may evict a site's storage under pressure unless it is persistent: asked at
  // the first save, when the player has something to lose.
  function askPersistent() {
    if (save.persistent !== null) return;
    if (!navigator.storage || typeof navigator.storage.persist !== 'function') {
      save.persistent = 'unsupported';
      return;
    }
    save.persistent = 'asking';
    navigator.storage.persist().then(function (granted) {
      save.persistent = granted ? 'granted' : 'denied';
    }, function () { save.persistent = 'denied'; });
  }

  // --- one page at a time ---------------------------------------------------------------------
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
  var heardHolder = false;
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data === 'who' && save.state === 'held') channel.postMessage('here');
      else if (event.data === 'here') heardHolder = true;
      else if (event.data === 'taken' && save.state === 'held') lose();
    };
  }

  // Resolves true once this page holds the lock, false when another page holds it (unless
  // `steal`). The lock is held until the page closes or another page takes it.
  function lockSave(steal) {
    return new Promise(function (resolve) {
      navigator.locks.request(LOCK, steal ? { steal: true } : { ifAvailable: true },
                              function (lock) {
        if (!lock) {
          resolve(false);
          return null;
        }
        resolve(true);
        return new Promise(function () {});
      }).catch(function (e) {
        if (e && e.name === 'AbortError') lose();
        else resolve(false);
      });
    });
  }

  // Waits in the lock's queue: resolves once the page holding it closes. `signal` leaves the
  // queue (the player took the save over instead).
  function queueForLock(signal) {
    return new Promise(function (resolve) {
      navigator.locks.request(LOCK, { signal: signal }, function () {
        resolve();
        return new Promise(function () {});
      }).catch(function (e) {
        if (!signal.aborted && e && e.name === 'AbortError') lose();
      });
    });
  }

  // Without locks: asks the other pages whether one holds the save.
  function holderAnswers() {
    if (!channel) return Promise.resolve(false);
    heardHolder = false;
    channel.postMessage('who');
    return new Promise(function (resolve) {
      setTimeout(function () { resolve(heardHolder); }, 300);
    });
  }

  // Shows that the game is open elsewhere; resolves when the player takes it over.
  function offerTakeOver() {
    save.state = 'elsewhere';
    setStatus('');
    showPanel('elsewhere', true);
    return new Promise(function (resolve) {
      elements('take-over').addEventListener('click', function () {
        showPanel('elsewhere', false);
        setStatus('読み込み中…');
        resolve();
      }, { once: true });
    });
  }

  // Resolves once this page may hold the save: at once when no other page has it, after the
  // player's tap on "play here" when one has, or when that page closes.
  function holdSave() {
    var steal = false;
    try {
      steal = sessionStorage.getItem(TAKE_OVER_FLAG) === '1';
      sessionStorage.removeItem(TAKE_OVER_FLAG);
    } catch (e) { /* no session storage: ask */ }
    var take = function () { save.tookOver = true; };
    if (navigator.locks && typeof navigator.locks.request === 'function') {
      return lockSave(steal).then(function (held) {
        if (held) {
          if (steal) take();
          return null;
        }
        var queue = typeof AbortController === 'function' ? new AbortController() : null;
        var freed = queue ? queueForLock(queue.signal).then(function () { return 'freed'; })
                          : new Promise(function () {});
        return Promise.race([freed, offerTakeOver()]).then(function (how) {
          if (how === 'freed') {
            showPanel('elsewhere', false);
            setStatus('読み込み中…');
            return null;
          }
          if (queue) queue.abort();
          take();
          return lockSave(true);
        });
      });
    }
    if (steal) { take(); return Promise.resolve(); }
    return holderAnswers().then(function (someone) {
      if (someone) return offerTakeOver().then(take);
      return null;
    });
  }
  var saveHeld = holdSave();
  // Read from the browser's storage while the program still downloads and compiles; its
  // files go into the program's file system once that exists (mountSave).
  var saveFound = saveHeld.then(database).then(claimAndRead);
  saveFound.catch(function () {});  // handled in mountSave

  // This page no longer holds the save: nothing more is written, the game stops, and the
  // player is told, with the way to continue here (a reload that takes the save back).
  function lose() {
    if (save.state === 'lost') return;
    save.state = 'lost';
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    var ctx = audioContext();
    if (ctx && ctx.state === 'running') ctx.suspend();
    tell('lost');
    showPanel('lost', true);
  }
  var continueHere = elements('continue-here');
  if (continueHere) {
    continueHere.addEventListener('click', function () {
      try { sessionStorage.setItem(TAKE_OVER_FLAG, '1'); } catch (e) { /* asks again */ }
      window.location.reload();
    });
  }

  function mountSave() {
    var FS = Module.FS;
    FS.mkdir(SAVE_DIR);
    // A save is complete once the store renames its new file into place; that is the moment to
    // write the folder out. Wrapping FS.rename catches every save, whoever makes it.
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (inSaveDir(to)) persist();
      return result;
    };
    Module.addRunDependency('rr-save');
    Promise.all([saveFound, memoryReady]).then(function (read) {
      var found = read[0];
      install(found);
      // Taken by another page while this one was still reading: it stays lost.
      if (save.state === 'lost') return;
      save.state = 'held';
      if (channel) channel.postMessage('taken');
      if (save.tookOver) tell('takenOver');
      if (save.setAside.length) {
        tell('setAside', { files: save.setAside.map(function (a) {
          return a.key.substring(SAVE_DIR.length + 1);
        }).join(said('、')) });
        console.warn('rebirth-road: set aside unreadable save records:', save.setAside);
      }
    }).catch(function (err) {
      // Storage the browser does not give (private mode on some browsers): the game still
      // runs; its saves last until the page closes.
      save.state = 'unavailable';
      console.error('rebirth-road: could not read the save from IndexedDB:', err);
      tell('noStorage');
    }).then(function () {
      mark('saveRead');
      Module.removeRunDependency('rr-save');
    });
  }

  // --- the game's files ---------------------------------------------------------------------
  // One gzip-compressed pack (web/pack_assets.py), fetched as soon as the page runs, alongside
  // the program, and inflated by the browser. Its files are written into the program's file
  // system before the game starts.
  var PACK = 'rebirth-road.data';
  var PACK_MAGIC = 'RRPACK1\n';

  function inflate(bytes) {
    // A server may already have undone the compression (one that serves .data with a gzip
    // Content-Encoding of its own); gzip data starts with 1f 8b.
    if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return Promise.resolve(bytes);
    if (typeof DecompressionStream === 'undefined') {
      return Promise.reject(new Error('this browser cannot inflate gzip (no DecompressionStream)'));
    }
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  // The downloads index.html began; a page without its first script cannot start.
  var early = window.rrStart || (function () {
    var none = Promise.reject(new Error('the page began no download (index.html has no rrStart)'));
    return { compiled: none, pack: none, phases: {} };
  })();
  var packLoad = early.pack.then(function (response) {
    if (!response.ok) throw new Error(PACK + ': HTTP ' + response.status);
    return response.arrayBuffer();
  }).then(function (b) { return inflate(new Uint8Array(b)); })
    .then(function (bytes) { mark('packFetched'); return bytes; });

  // Resolves once the program's memory exists. The file system refuses a file before then
  // (it asks whether the file's bytes lie in that memory), so the pack and the save go in only
  // once the program is instantiated, however early their downloads come in.
  var memoryHasArrived;
  var memoryReady = new Promise(function (resolve) { memoryHasArrived = resolve; });

  function unpack(bytes) {
    var magic = new TextDecoder().decode(bytes.subarray(0, PACK_MAGIC.length));
    if (magic !== PACK_MAGIC) throw new Error(PACK + ' is not a pack of this game');
    var at = PACK_MAGIC.length;
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var indexLength = view.getUint32(at, true);
    at += 4;
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(at, at + indexLength)));
    at += indexLength;
    var made = {};
    index.forEach(function (entry) {
      var path = entry[0];
      var size = entry[1];
      if (at + size > bytes.length) throw new Error(PACK + ' ends inside ' + path);
      var folder = path.substring(0, path.lastIndexOf('/'));
      if (!made[folder]) {
        Module.FS.mkdirTree(folder);
        made[folder] = true;
      }
      // The file keeps its part of the pack (read only, kept for the page's life): no copy.
      Module.FS.writeFile(path, bytes.subarray(at, at + size), { canOwn: true });
      at += size;
    });
  }

  var packInPlace = Promise.all([packLoad, memoryReady]).then(function (loaded) {
    unpack(loaded[0]);
    perf.packMs = performance.now();
    mark('packed');
  });
  packInPlace.catch(function () {});  // handled in loadPack

  function loadPack() {
    Module.addRunDependency('rr-pack');
    packInPlace.then(function () {
      Module.removeRunDependency('rr-pack');
    }).catch(function (e) {
      console.error('rebirth-road: could not load the game\'s files:', e);
      Module.onAbort('the game\'s files: ' + (e && e.message ? e.message : e));
    });
  }

  // --- the program ------------------------------------------------------------------------
  // Fetched and compiled by the page's first script (index.html), while the browser is still
  // loading and parsing the rest and the program's script: that script then only instantiates
  // the compiled module (Module.instantiateWasm below).
  var wasmCompile = early.compiled.then(function (module) {
    Object.keys(early.phases).forEach(function (name) { perf.phases[name] = early.phases[name]; });
    return module;
  });

  function instantiateWasm(imports, receiveInstance) {
    mark('script');
    wasmCompile.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        mark('instantiated');
        receiveInstance(instance, module);
        memoryHasArrived();
      });
    }).catch(function (e) {
      console.error('rebirth-road: could not load the program:', e);
      Module.onAbort('the program: ' + (e && e.message ? e.message : e));
    });
    return {};  // the exports arrive through receiveInstance
  }

  // --- audio -------------------------------------------------------------------------------
  // Browsers start audio suspended until a user gesture. SDL resumes on touchstart, which
  // mobile browsers do not count as one; touchend, pointerup, click and keys do.
  var hidden = document.visibilityState === 'hidden';

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function resumeAudio() {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !hidden && save.state !== 'lost') ctx.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // --- hidden pages ------------------------------------------------------------------------
  // A hidden page stops its frames and its sound; the game's clock caps the gap when it comes
  // back, so no game time passes while hidden. The save is written out as the page goes.
  document.addEventListener('visibilitychange', function () {
    hidden = document.visibilityState === 'hidden';
    var ctx = audioContext();
    if (hidden) {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      lastFrameStart = 0;  // the pause is no frame interval
      if (ctx && ctx.state === 'running') ctx.suspend();
      persist();
    } else if (save.state !== 'lost') {
      if (Module.resumeMainLoop) Module.resumeMainLoop();
      resumeAudio();
    }
  });
  window.addEventListener('pagehide', persist);

  // --- offline and updates ---------------------------------------------------------------------
  // The service worker (sw.js) keeps this build's files, so the next visit starts without the
  // network. Registered once the game has drawn its first frame and the page has loaded, so
  // that it does not compete with the first visit's downloads and finds them in the HTTP cache
  // (it takes a copy only where its hash is this build's). A page from file://, or over plain
  // http from a host other than localhost, has no workers.
  // At every start the page asks whether a new build is out; once its worker has installed, a
  // short banner offers it, outside fights only, and a tap (the save written out first) lets
  // the new worker take over and reloads the page.
  var offline = { supported: 'serviceWorker' in navigator, error: null, update: null };
  var loaded = false;
  var registering = false;
  var registration = null;
  var updating = false;

  function workerWaiting(r) {
    if (!r || !r.waiting || !navigator.serviceWorker.controller) return;
    offline.update = 'ready';
    showUpdate();
  }

  function watchForUpdates(r) {
    registration = r;
    workerWaiting(r);
    r.addEventListener('updatefound', function () {
      var worker = r.installing;
      if (!worker) return;
      offline.update = 'installing';
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') workerWaiting(r);
        else if (worker.state === 'activated' && offline.update === 'installing') {
          offline.update = null;  // the first visit's worker: nothing to offer
        }
        else if (worker.state === 'redundant' && offline.update === 'installing') {
          offline.update = 'failed';
        }
      });
    });
  }

  function registerWorker() {
    if (!offline.supported || registering || !loaded || perf.frames === 0) return;
    registering = true;
    navigator.serviceWorker.getRegistration().then(function (existing) {
      return navigator.serviceWorker.register('sw.js').then(function (r) {
        watchForUpdates(r);
        // A first visit's worker has just been fetched; a later visit's may be out of date.
        // Offline the check fails, and the next start asks again.
        if (existing) return r.update().catch(function () {});
        return null;
      });
    }).catch(function (e) {
      offline.error = String(e && e.message ? e.message : e);
      console.warn('rebirth-road: no offline copy:', offline.error);
    });
  }
  window.addEventListener('load', function () {
    loaded = true;
    registerWorker();
  });

  // Not in a fight (a battle controller in the scene), nor before the game reports a scene.
  function calm() {
    var s = window.rrGame && window.rrGame.state;
    return !!s && !s.battle;
  }

  function showUpdate() {
    showPanel('update', offline.update === 'ready' && !updating && calm() &&
                        save.state !== 'lost');
  }

  var updateButton = elements('update');
  if (updateButton) {
    updateButton.addEventListener('click', function () {
      if (updating || !registration || !registration.waiting) return;
      updating = true;
      showPanel('update', false);
      flushSave().then(function () {
        registration.waiting.postMessage('take-over');
      });
    });
  }
  if (offline.supported) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (updating) window.location.reload();
    });
  }

  // --- the safe area --------------------------------------------------------------------------
  // The screen's safe area, from the CSS insets (index.html's probe element; the page asks for
  // the whole screen with viewport-fit=cover), passed to the game in the canvas's pixels before
  // main() and again when they change (rotation), so that widgets anchored to an edge keep clear
  // of notches and rounded corners. `?safe=TOP,RIGHT,BOTTOM,LEFT` (CSS pixels) sets them instead,
  // for browsers that have no notch to emulate (the browser test).
  var safeProbe = document.getElementById('safe-area-probe');
  var safeGiven = (function () {
    var text = params.get('safe');
    if (text === null) return null;
    var insets = text.split(',').map(Number);
    if (insets.length !== 4 || !insets.every(function (v) { return isFinite(v) && v >= 0; })) {
      console.error('rebirth-road: ?safe= takes four distances in CSS pixels, ' +
                    'TOP,RIGHT,BOTTOM,LEFT, not "' + text + '"; the screen\'s own are used');
      return null;
    }
    return insets;
  })();
  var safeShown = '';
  // No inset takes more than this share of the screen's side it lies along: the game keeps at
  // least half of each side, whatever the address or the browser says.
  var MAX_INSET_SHARE = 0.25;

  function safeInsets() {
    var css = safeGiven;
    if (!css && safeProbe) {
      var style = window.getComputedStyle(safeProbe);
      css = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
        .map(function (v) { return parseFloat(v) || 0; });
    }
    if (!css) css = [0, 0, 0, 0];
    var h = window.innerHeight * MAX_INSET_SHARE;
    var w = window.innerWidth * MAX_INSET_SHARE;
    return [Math.min(css[0], h), Math.min(css[1], w), Math.min(css[2], h), Math.min(css[3], w)];
  }

  function passSafeArea() {
    // The program's exports exist as the script runs, but work only once it is initialised.
    if (perf.runtimeMs === null) return;
    var css = safeInsets();
    var dpr = window.devicePixelRatio || 1;
    var key = css.join(',') + '@' + dpr;
    if (key === safeShown) return;
    Module._rr_set_safe_area(css[0] * dpr, css[1] * dpr, css[2] * dpr, css[3] * dpr);
    safeShown = key;
    window.rrGame.safeArea = { top: css[0], right: css[1], bottom: css[2], left: css[3] };
  }
  window.addEventListener('resize', passSafeArea);
  window.addEventListener('orientationchange', passSafeArea);

  // --- the command line --------------------------------------------------------------------
  // The page starts the game where it always starts: its title. `?dev&scene=NAME` (the
  // developer switch, whose save is a database of its own) starts in that scene (`--scene
  // NAME`), e.g. ?dev&scene=debug_battle; the game checks the name, and one it does not know
  // ends the run with a message naming it, which the page shows as its error. Without the
  // switch ?scene= is ignored: a link must never play a developer scene on the player's save.
  function startArguments() {
    var args = ['--data-dir', SAVE_DIR, '--assets', ASSETS_DIR];
    var scene = params.get('scene');
    if (scene !== null && developer) args.push('--scene', scene);
    else if (scene !== null) {
      console.warn('rebirth-road: ?scene= is for developers (add ?dev, which keeps a save of ' +
                   'its own); the game starts at its title');
    }
    return args;
  }

  // --- the module --------------------------------------------------------------------------
  var Module = window.Module = {
    canvas: canvas,
    arguments: startArguments(),
    instantiateWasm: instantiateWasm,
    preRun: [loadPack, mountSave],
    onRuntimeInitialized: function () {
      perf.runtimeMs = performance.now();
      mark('runtime');
      passSafeArea();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      if (/^rebirth-road: /.test(text)) lastMessage = text;
    },
    // The game ended (an error it reported, or the back key in a developer scene).
    onExit: function (code) {
      if (code !== 0) {
        setStatus('エラーが発生しました。再読み込みしてください。');
        window.rrGame.error = 'exit ' + code + (lastMessage ? ': ' + lastMessage : '');
      }
    },
    // No setStatus: the runtime would put off main() by a timer for it, and lay out the line.
    monitorRunDependencies: function () {},
    onAbort: function (what) {
      setStatus('エラーが発生しました。再読み込みしてください。');
      window.rrGame.error = String(what);
    },
    preMainLoop: function () {
      frameStart = performance.now();
      pollGamepads();
      mark('firstFrameBegun');
      if (lastFrameStart) {
        perf.frameGapMs.push(frameStart - lastFrameStart);
        if (perf.frameGapMs.length > FRAME_WINDOW) perf.frameGapMs.shift();
      }
      lastFrameStart = frameStart;
    },
    postMainLoop: function () {
      var end = performance.now();
      var first = perf.frames === 0;
      if (first) {
        perf.firstFrameMs = end;
        setStatus('');
      }
      perf.frames++;
      if (first) {
        registerWorker();
        // Lost before the game ran: nothing to pause until now.
        if (save.state === 'lost' && Module.pauseMainLoop) Module.pauseMainLoop();
      }
      perf.frameMs.push(end - frameStart);
      if (perf.frameMs.length > FRAME_WINDOW) perf.frameMs.shift();
      // A new build waiting is offered once a fight is over: looked at twice a second.
      if (offline.update === 'ready' && perf.frames % 30 === 0) showUpdate();
    },
  };

  window.rrGame = {
    perf: perf,
    offline: offline,
    saveDir: SAVE_DIR,
    error: null,
    loadStartMs: started,
    // The safe-area insets last given to the game, in CSS pixels.
    safeArea: null,
    // The files of the save folder as text, by name, as the game last wrote them.
    saveFiles: function () {
      var files = {};
      if (!Module.FS) return files;
      Module.FS.readdir(SAVE_DIR).forEach(function (name) {
        var path = SAVE_DIR + '/' + name;
        if (Module.FS.isFile(Module.FS.stat(path).mode)) {
          files[name] = Module.FS.readFile(path, { encoding: 'utf8' });
        }
      });
      return files;
    },
    persisting: function () { return scheduled || syncing || again; },
    // Hands the session's rolling record (it replays this visit: --replay FILE) over as a
    // download, for a bug report. False when the game keeps none.
    downloadRecord: function () {
      if (!Module._rr_session_record || !Module._rr_session_record()) return false;
      var bytes = Module.FS.readFile(SAVE_DIR + '/session.rrrec');
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = 'rebirth-road-session.rrrec';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
      return true;
    },
    // The game's buzz (a hit taken, a heavy blow), where the browser can vibrate.
    canVibrate: function () { return typeof navigator.vibrate === 'function'; },
    // The browser's vibrate costs a tap's frame 1.5 to 3 ms on a slow phone: it is called just
    // after the frame, once, with the frame's last buzz (a buzz replaces the one before it).
    vibrate: function (ms) {
      if (typeof navigator.vibrate !== 'function') return;
      if (pendingBuzzMs === null) {
        setTimeout(function () {
          var buzz = pendingBuzzMs;
          pendingBuzzMs = null;
          navigator.vibrate(buzz);
        }, 0);
      }
      pendingBuzzMs = ms;
    },
    // Who holds the save, what was set aside, writes refused, the answer to persist().
    save: save,
    // Resolves once every save made so far is written to IndexedDB (or cannot be).
    flushSave: flushSave,
    // What the game reports of itself now (the scene and what a player sees of it), from the
    // game's own JSON, asked for at each read; null before the first frame.
    get state() {
      if (perf.frames === 0 || !Module._rr_state) return null;
      Module._rr_state();  // sets stateText
      return this.stateText ? JSON.parse(this.stateText) : null;
    },
    // The game's language, told by the game from its first frame and whenever it changes.
    onLanguage: function (code) {
      languageTold = true;
      if (code === language) return;
      language = code;
      pageTexts = languageTexts(language);
      if (window.rrPageLanguage) window.rrPageLanguage(language, pageTexts);
    },
    stateText: null,
    // The game's bridge takes the page's notices one by one, as the player's texts.
    nextNotice: function () {
      var next = pageNotices.shift();
      if (!next) return null;
      var text = noticeTexts()[next[0]];
      if (typeof text !== 'string') return 'rebirth-road: ' + next[0];
      text = said(text);
      Object.keys(next[1]).forEach(function (name) {
        text = text.split('{' + name + '}').join(next[1][name]);
      });
      return text;
    },
    // What the game's preference store found as it opened the save folder: the file was
    // unusable and the backup used (`fromBackup`), or neither was usable (a new game). `told`:
    // the game has a notice of it already.
    onStoreOpened: function (problem, fromBackup, told) {
      if (problem && !told) tell(fromBackup ? 'recovered' : 'freshStart');
    },
  };

  // A start that draws within a moment shows no loading line: laying out its Japanese text (a
  // font found for it) cost a slowed phone some 40 ms ahead of the first frame.
  setTimeout(function () {
    if (perf.frames === 0 && !window.rrGame.error && save.state !== 'elsewhere') {
      setStatus('読み込み中…');
    }
  }, 500);
})();
